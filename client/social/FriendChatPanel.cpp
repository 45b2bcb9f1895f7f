/*
 * Runs one friend's chat through three separate states: shown, filled and joined. Opening fills
 * the panel with the friend's profile, the channel id from DirectChannels and the history loaded
 * by the ChatLog. A sent message is taken from the log's input, joins the channel if that has not
 * happened yet, and goes out through the log. joined_ and the log's subscription change together:
 * joining sets both, while hiding, destruction or a closed socket ends both.
 */
#include "client/social/FriendChatPanel.h"

#include "client/platform/GameServerError.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/shell/SoundManager.h"
#include "client/social/ChatLog.h"
#include "client/social/DirectChannels.h"
#include "client/social/PlayerText.h"
#include "client/table/Assign.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

// The members are initialized in declaration order, so panels_ copies the parameter before log_
// moves from it. Declaring log_ first would give panels_ a moved-from value.
FriendChatPanel::FriendChatPanel(hokm::Scheduler& scheduler, HokmClient* client, SoundManager* sound,
                                 MenuPanels panels, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      client_(client),
      sound_(sound),
      panels_(panels),
      log_(new ChatLog(scheduler, client, std::move(panels), this)) {
    if (client_) {
        // A closed socket has left every channel: the next message joins again.
        connect(client_, &HokmClient::socketConnectedChanged, this, [this] {
            if (!client_->socketConnected() && joined_) {
                log_->Unsubscribe();
                SetJoined(false);
            }
        });
    }
}

FriendChatPanel::~FriendChatPanel() { Leave(); }

void FriendChatPanel::ShowFriend(const ApiUser& user) {
    const PlayerProfile player = PlayerText::ProfileOf(user);
    if (Assign(nametxt_, player.displayName)) emit nametxtChanged();
    if (Assign(lvlTxt_, QString::number(player.Level()))) emit lvlTxtChanged();
    if (Assign(coinTxt_, player.Coins())) emit coinTxtChanged();
    if (Assign(avatar_, player.AvatarIndex())) emit avatarChanged();
    if (Assign(vip_, player.Vip())) emit vipChanged();
}

Task<> FriendChatPanel::Set(ApiUser friendUser) {
    SetShown(true);
    if (isSet_ || !client_) co_return;
    // hasFriend_ is separate from isSet_: when a first attempt fails, the next opening retries the
    // channel and history but keeps the profile already taken.
    if (!hasFriend_) {
        profile_ = std::move(friendUser);
        hasFriend_ = true;
        ShowFriend(profile_);
    }
    try {
        Task<std::string> channel = DirectChannels::Ensure(*client_, profile_.id);
        channelId_ = co_await channel;
    } catch (const std::exception& e) {
        Log::Info(std::string("the direct chat could not be opened: ") + e.what());
        co_return;
    }
    Task<bool> history = GetHistory();
    // A history that did not load leaves isSet_ false, so the next opening tries again.
    isSet_ = co_await history;
}

Task<bool> FriendChatPanel::GetHistory() {
    if (std::optional<std::string> stored = DirectChannels::Stored(client_->prefs(), profile_.id))
        channelId_ = *stored;
    if (channelId_.empty()) co_return false;
    Task<bool> load = log_->GetHistory(channelId_);
    const bool loaded = co_await load;
    co_return loaded;
}

Task<bool> FriendChatPanel::JoinChatChannel() {
    if (joined_) co_return true;
    if (!client_) co_return false;
    panels_.ShowHideLoading(true);
    ChatChannel channel;
    try {
        Task<ChatChannel> join = client_->JoinFriendChat(profile_.id, false);
        channel = co_await join;
    } catch (...) {
        // The loading indicator has to come down on failure too. The exception then goes on to
        // SendChat, which gives it to the log together with the text.
        panels_.ShowHideLoading(false);
        throw;
    }
    panels_.ShowHideLoading(false);
    channelId_ = channel.id;
    DirectChannels::Store(client_->prefs(), profile_.id, channel.id);
    log_->Subscribe(channel.id);
    SetJoined(true);
    co_return true;
}

void FriendChatPanel::OnBTN_SendChat() {
    std::optional<QString> text = log_->TakeInput();
    if (!text || !hasFriend_) return;
    scheduler_.Spawn(SendChat(*text), lifetime_.Watch());
}

Task<> FriendChatPanel::SendChat(QString text) {
    bool joined = false;
    try {
        Task<bool> join = JoinChatChannel();
        joined = co_await join;
    } catch (const std::exception& e) {
        log_->Refused(e, text);
        co_return;
    }
    if (!joined) co_return;
    // Hiding during the join found joined_ still false, so that Leave did nothing and the channel
    // must be left here. The text goes back into the input unless the user has typed something new
    // meanwhile.
    if (!shown_) {  // closed while joining
        Leave();
        if (log_->chatinput().isEmpty()) log_->setChatinput(text);
        co_return;
    }
    Task<bool> send = log_->Send(channelId_, text);
    co_await send;
}

void FriendChatPanel::OnBTN_Close() {
    if (sound_) sound_->PlayCloseSfx();
    SetShown(false);
}

void FriendChatPanel::SetShown(bool shown) {
    // Hiding an already hidden panel stops here, without a signal or another leave.
    if (!Assign(shown_, shown)) return;
    emit shownChanged();
    if (!shown) Leave();
}

void FriendChatPanel::Leave() {
    if (!joined_) return;
    // Cleared first, so a second call, such as the destructor's after a close, returns at once.
    // The server call is not awaited because a destructor cannot wait.
    SetJoined(false);
    log_->Unsubscribe();
    if (client_) StartWithoutWaiting(scheduler_, client_->LeaveChannel(channelId_), "leaving the direct chat");
}

void FriendChatPanel::SetJoined(bool joined) {
    if (Assign(joined_, joined)) emit joinedChanged();
}

}  // namespace hokm::client
