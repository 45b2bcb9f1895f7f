/*
 * Loads the friends from the server and spreads them over two models, one for friends and sent
 * requests and one for received requests; a third holds recently online players or a search
 * result. Rows call back into the panel to open chats, show profiles or confirm a removal.
 * Initialize loads the friends before the recent players, because the latter are filtered by
 * friendIDs_. Profiles are fetched in bulk and then read from the client's cache. The friend count
 * saved by the loading is what Search later checks against the limit.
 */
#include "client/social/FriendsPanel.h"

#include <algorithm>

#include "client/account/UserProfile.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "client/social/ChatItem.h"
#include "client/social/DirectChannels.h"
#include "client/social/FriendChatPanel.h"
#include "client/social/FriendItem.h"
#include "client/social/PlayerText.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {

const QString FriendsPanel::kFriendsFull = QStringLiteral("friends.full");
const QString FriendsPanel::kNotFound = QStringLiteral("friends.notFound");
const QString FriendsPanel::kListFailed = QStringLiteral("friends.listFailed");

namespace {

// Compared with the state of an ApiFriend. An entry with another state gets no row, though its id
// still enters friendIDs_.
enum FriendState { kFriends = 0, kRequestSent = 1, kRequestReceived = 2 };

// The player code of "09", the two letters a coded mobile number begins with.
QString CodedPhonePrefix() { return Init::PhoneToString(QStringLiteral("09")); }

}  // namespace

FriendsPanel::FriendsPanel(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      listParent_(new ObjectListModel(this)),
      reqsListParent_(new ObjectListModel(this)),
      searchResListParent_(new ObjectListModel(this)) {
    // A row that is removed or cleared while lit sends no chatDotChanged of its own, so a changed
    // count must also trigger the recomputation.
    connect(listParent_, &ObjectListModel::countChanged, this, &FriendsPanel::UpdateFriendsChatDot);
}

// Recomputed from the rows of the friends list, so the marker goes out only when the last lit one
// does. Rows in the other two lists do not count, even though MakeRow connects theirs as well.
void FriendsPanel::UpdateFriendsChatDot() {
    bool lit = false;
    for (FriendItem* row : listParent_->itemsAs<FriendItem>()) lit = lit || row->chatDot();
    if (friendsChatDot_ == lit) return;
    friendsChatDot_ = lit;
    emit friendsChatDotChanged();
}

FriendsPanel::~FriendsPanel() = default;

// The user's own ID is brought up to date on every call, while the lists are loaded once.
Task<> FriendsPanel::Initialize() {
    if (services_.client) {
        const QString mine = services_.client->myProfile()->username();
        if (myIDTxt_ != PlayerText::ShownId(mine)) {
            myIDTxt_ = PlayerText::ShownId(mine);
            emit myIDTxtChanged();
        }
    }
    if (inited_ || !services_.client) co_return;
    // Set before the first await, so a second call during the loading does not load everything
    // again.
    inited_ = true;
    emit initedChanged();
    Task<> friends = GetFriends();
    co_await friends;
    Task<> recent = SetFindFriendsList();
    co_await recent;
}

void FriendsPanel::Refresh() {
    if (!services_.client) return;
    services_.scheduler->Spawn(GetFriends(), lifetime_.Watch());
}

// Needs a client. The result refers either to the argument or to the cache entry, so it is valid
// only as long as that one is; callers use it at once and do not keep it.
const ApiUser& FriendsPanel::CachedOr(const ApiUser& user) const {
    const auto& cache = services_.client->receivedProfiles();
    auto it = cache.find(user.id);
    return it == cache.end() ? user : it->second;
}

FriendItem* FriendsPanel::MakeRow(ObjectListModel& list, const ApiUser& user, bool isReq) {
    auto* row = new FriendItem(*this, list);
    connect(row, &FriendItem::chatDotChanged, this, &FriendsPanel::UpdateFriendsChatDot);
    // Connected and appended before Set, because Set may light the chat dot, which the panel must
    // hear, and move the row to the top, which needs it in the list.
    list.Append(row);
    row->Set(user, isReq);
    return row;
}

Task<> FriendsPanel::GetFriends() {
    HokmClient& client = *services_.client;
    services_.panels.ShowHideLoading(true);
    std::vector<ApiFriend> entries;
    bool loaded = false;
    try {
        Task<std::vector<ApiFriend>> listing = client.ListFriends();
        entries = co_await listing;
        std::vector<std::string> ids;
        for (const ApiFriend& entry : entries) ids.push_back(entry.user.id);
        Task<std::vector<ApiUser>> profiles = client.GetProfiles(std::move(ids));
        // The returned profiles are not used here: the rows take theirs from the client's cache
        // through CachedOr, which falls back to the user data in the entry.
        co_await profiles;
        loaded = true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the friend list could not be read: ") + e.what());
    }
    services_.panels.ShowHideLoading(false);
    if (!loaded) {
        services_.panels.ShowMessage(LocalizationManager::Text(kListFailed));
        co_return;
    }
    // Cleared only after both calls have succeeded, so a failed reload leaves the old rows and
    // counts on screen.
    listParent_->Clear();
    reqsListParent_->Clear();
    friendIDs_.clear();
    int friends = 0;
    int requests = 0;
    for (const ApiFriend& entry : entries) {
        friendIDs_ << QString::fromStdString(entry.user.id);
        const ApiUser& profile = CachedOr(entry.user);
        if (entry.state == kFriends || entry.state == kRequestSent) {
            FriendItem* row = MakeRow(*listParent_, profile, false);
            // Comes after MakeRow has run Set, and moves the row above those added so far.
            if (entry.state == kRequestSent) row->SetPending();
            // Sent requests count as friends: three friends and two sent requests give
            // friendsCount_ 5 and the text "5/50".
            ++friends;
        } else if (entry.state == kRequestReceived) {
            MakeRow(*reqsListParent_, profile, true);
            ++requests;
        }
    }
    if (friendsCount_ != friends) {
        friendsCount_ = friends;
        emit friendsCountChanged();
    }
    if (reqCount_ != requests) {
        reqCount_ = requests;
        emit reqCountChanged();
    }
    SetCountTxt(friendsCount_);
    client.prefs().SetProtectedInt(kFriendsCountKey, friendsCount_);
    // Loading can light this dot but does not put it out; opening the requests tab does.
    if (reqCount_ >= 1) SetRequestsNotifDot(true);
}

void FriendsPanel::SetCountTxt(int count) {
    const QString text = QString::number(count) + QStringLiteral("/50");
    if (countTxt_ == text) return;
    countTxt_ = text;
    emit countTxtChanged();
}

void FriendsPanel::SetRequestsNotifDot(bool lit) {
    if (requestsNotifDot_ == lit) return;
    requestsNotifDot_ = lit;
    emit requestsNotifDotChanged();
}

void FriendsPanel::OnBTN_SelectTab(int id) {
    // The tabs are 0 for friends, 1 for requests and 2, which leaves the count text as it was.
    // Other ids are ignored without a sound.
    if (id < 0 || id > 2) return;
    if (currentTab_ != id) {
        currentTab_ = id;
        emit currentTabChanged();
    }
    if (id == 1) {
        SetCountTxt(reqCount_);
        SetRequestsNotifDot(false);
    } else if (id == 0) {
        SetCountTxt(friendsCount_);
    }
    if (services_.sound) services_.sound->PlayBtnSfx();
}

Task<> FriendsPanel::SetFindFriendsList() {
    HokmClient& client = *services_.client;
    // A copy, so the list stays the same across the await below.
    const std::vector<std::string> recent = client.lastOninePlayers;
    if (recent.empty()) co_return;
    const std::string me = client.SessionUserId();
    std::vector<std::string> shown;
    // The limit applies to the entries looked at, not to those kept: if the user and one friend
    // are among them, two fewer rows appear.
    for (std::size_t i = 0; i < recent.size() && i < static_cast<std::size_t>(kRecentlyOnlineShown); ++i) {
        if (recent[i] != me && !friendIDs_.contains(QString::fromStdString(recent[i]))) shown.push_back(recent[i]);
    }
    try {
        Task<std::vector<ApiUser>> profiles = client.GetProfiles(shown);
        co_await profiles;
    } catch (const std::exception& e) {
        Log::Info(std::string("the recently online players could not be read: ") + e.what());
        co_return;
    }
    const auto& cache = client.receivedProfiles();
    for (const std::string& id : shown) {
        auto it = cache.find(id);
        // An id whose profile did not reach the cache gets no row.
        if (it == cache.end()) continue;
        MakeRow(*searchResListParent_, it->second, false)->SetSearchResItem();
    }
}

void FriendsPanel::OnBTN_Search(const QString& input) {
    if (!services_.client) return;
    services_.scheduler->Spawn(Search(input), lifetime_.Watch());
}

Task<> FriendsPanel::Search(QString input) {
    HokmClient& client = *services_.client;
    // Uses the count saved by the last successful GetFriends, so no server call is needed to
    // refuse. With nothing saved the default 0 applies.
    if (client.prefs().GetProtectedInt(kFriendsCountKey, 0) >= kFriendLimit) {
        services_.panels.ShowMessage(LocalizationManager::Text(kFriendsFull));
        co_return;
    }
    QString text = input.trimmed();
    // Measured after trimming, so spaces do not help a short input reach the minimum.
    if (text.size() < kShortestSearch) {
        services_.panels.ShowMessage(LocalizationManager::Text(kNotFound));
        co_return;
    }
    services_.panels.ShowHideLoading(true);
    // Done before the prefix comparison, so a code typed in small letters is treated like one in
    // capitals.
    text = text.toUpper();
    // A coded mobile number has 11 characters: the two for "09" and nine more. Other input is
    // looked up as text, without conversion.
    if (text.size() == 11 && text.startsWith(CodedPhonePrefix())) text = InputToPhone(text);
    std::optional<ApiUser> found;
    try {
        Task<std::optional<ApiUser>> lookup = client.GetProfileForSearchRes(text.toStdString());
        found = co_await lookup;
    } catch (const std::exception& e) {
        // A failed lookup is only logged; the not-found message is kept for a lookup that
        // succeeded without a match.
        Log::Info(std::string("the friend search failed: ") + e.what());
        services_.panels.ShowHideLoading(false);
        co_return;
    }
    services_.panels.ShowHideLoading(false);
    if (!found) {
        services_.panels.ShowMessage(LocalizationManager::Text(kNotFound));
        co_return;
    }
    // The earlier rows, including the recently online players, go only when there is a result to
    // replace them.
    searchResListParent_->Clear();
    MakeRow(*searchResListParent_, *found, false)->SetSearchResItem();
    if (!searchResult_) {
        searchResult_ = true;
        emit searchResultChanged();
    }
}

// Turns a code back into a phone number: the position of a letter in kPlayerCodeLetters is its
// digit. The first two characters are taken as "09", so letters at positions 3, 0 and 7 after them
// give "09307". A character outside the alphabet adds nothing, which makes the result shorter.
QString FriendsPanel::InputToPhone(const QString& input) {
    const std::string_view letters(Init::kPlayerCodeLetters);
    QString phone = QStringLiteral("09");
    for (int i = 2; i < input.size() && i <= 10; ++i) {
        const QChar c = input[i];
        // The range check comes before the cast, which would otherwise cut a non-ASCII character
        // down to a byte that might match a letter.
        const std::size_t digit =
            c.unicode() < 128 ? letters.find(static_cast<char>(c.unicode())) : std::string_view::npos;
        if (digit != std::string_view::npos) phone += QChar('0' + static_cast<int>(digit));
    }
    return phone;
}

void FriendsPanel::ShowDeleteConfirm(FriendItem* item, const std::string& id, const QString& name, int avatar) {
    // The id is kept beside the row, so the removal itself does not depend on the row;
    // ConfirmDelete touches the row only if it is set.
    deleteObj_ = item;
    deleteUserId_ = id;
    if (deleteNameTxt_ != name) {
        deleteNameTxt_ = name;
        emit deleteNameTxtChanged();
    }
    if (deleteAvatar_ != avatar) {
        deleteAvatar_ = avatar;
        emit deleteAvatarChanged();
    }
    SetDeletePanel(true);
}

void FriendsPanel::SetDeletePanel(bool shown) {
    if (deletePanel_ == shown) return;
    deletePanel_ = shown;
    emit deletePanelChanged();
}

void FriendsPanel::OnBTN_ConfirmDelete() {
    if (!deletePanel_ || !services_.client) return;
    services_.scheduler->Spawn(ConfirmDelete(), lifetime_.Watch());
}

Task<> FriendsPanel::ConfirmDelete() {
    try {
        Task<> removal = services_.client->DeleteFriend(deleteUserId_);
        co_await removal;
    } catch (const std::exception& e) {
        Log::Info(std::string("the friend could not be removed: ") + e.what());
        // The dialog stays open after a failure, so the user can confirm again or cancel.
        co_return;
    }
    if (deleteObj_) deleteObj_->Destroy();
    SetDeletePanel(false);
}

void FriendsPanel::OnBTN_CancelDelete() {
    if (!deletePanel_) return;
    if (services_.sound) services_.sound->PlayCloseSfx();
    SetDeletePanel(false);
}

FriendChatPanel* FriendsPanel::ChatPanelFor(const ApiUser& user) {
    // A reference to the map's slot: an unknown id inserts a null pointer, which the next line
    // fills in place. Later calls for the same friend return the same panel, with its history and
    // any unsent text.
    FriendChatPanel*& chat = chatPanels_[user.id];
    if (!chat) chat = new FriendChatPanel(*services_.scheduler, services_.client, services_.sound, services_.panels, this);
    return chat;
}

void FriendsPanel::OpenChat(FriendChatPanel* chat, const ApiUser& user) {
    if (activeChat_ != chat) {
        activeChat_ = chat;
        emit activeChatChanged();
    }
    // Runs even when this chat is already the active one, because it may have been hidden since
    // and Set shows it again.
    services_.scheduler->Spawn(chat->Set(user), lifetime_.Watch());
}

void FriendsPanel::ShowProfile(const ApiUser& user) {
    // CachedOr needs a client, so without one the row's own data is passed on.
    if (services_.showProfile) services_.showProfile(services_.client ? CachedOr(user) : user);
}

// Tells whether someone has written a real message behind the waiting chat notifications. Those
// whose chat holds nothing but the placeholder as the other side's newest message, or nothing from
// the other side, are deleted on the server and then in the client's list.
Task<bool> FriendsPanel::CheckForNewMessageFromChatNotifs() {
    HokmClient* client = services_.client;
    if (!client) co_return false;
    // Copied because the loop awaits and also erases from the client's list, either of which could
    // invalidate a direct iteration.
    const std::vector<ApiNotification> waiting = client->chatNotifs();
    const std::string me = client->SessionUserId();
    bool unread = false;
    for (const ApiNotification& notification : waiting) {
        const std::string sender = notification.sender_id;
        bool wrote = false;
        try {
            Task<std::string> channel = DirectChannels::Ensure(*client, sender);
            const std::string channelId = co_await channel;
            Task<std::vector<ChannelMessage>> reading = client->GetChatHistory(channelId);
            const std::vector<ChannelMessage> history = co_await reading;
            // Newest first: the first message of someone else is their newest.
            for (const ChannelMessage& m : history) {
                if (m.sender_id == me) continue;
                // With the user's own "hi" newest and the friend's placeholder below it, "hi" is
                // skipped and wrote stays false. Had the friend's newest been "hello", wrote would
                // be true and the notification would stay.
                wrote = ChatItem::MsgOf(m.content) != QLatin1String(HokmClient::kChatPlaceholder);
                break;
            }
        } catch (const std::exception& e) {
            // Undecided: the notification waits for the next check.
            Log::Info(std::string("an unread chat could not be checked: ") + e.what());
            continue;
        }
        if (wrote) {
            unread = true;
            continue;
        }
        // Looked up again after the awaits, since opening the chat may have removed the entry
        // meanwhile. The search goes by sender, so two notifications from one player are handled
        // one per pass.
        auto& notifs = client->chatNotifs();
        auto it = std::find_if(notifs.begin(), notifs.end(),
                               [&sender](const ApiNotification& n) { return n.sender_id == sender; });
        if (it == notifs.end()) continue;
        // Copied out because the iterator may not survive the next await.
        const std::string id = it->id;
        try {
            Task<> deletion = client->DeleteServerNotification({id});
            co_await deletion;
        } catch (const std::exception& e) {
            Log::Info(std::string("a read chat notification could not be deleted: ") + e.what());
            // The local entry stays when the server refuses, so the next check tries again.
            continue;
        }
        auto& after = client->chatNotifs();
        // Removed by id rather than position, as the list may have shifted during the deletion; if
        // the entry is already gone, nothing is erased.
        after.erase(std::remove_if(after.begin(), after.end(), [&id](const ApiNotification& n) { return n.id == id; }),
                    after.end());
        client->NotifsChanged();
    }
    co_return unread;
}

}  // namespace hokm::client
