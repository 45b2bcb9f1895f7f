/*
 * Presents one player as a row and turns its buttons into server calls, reaching the client,
 * scheduler and dialogs through the owning FriendsPanel. Set comes first and fills the row;
 * SetPending or SetSearchResItem then adjusts the buttons for the other kinds. The request buttons
 * spawn coroutines that call the server and end by taking the row out of its container, except
 * that a failed decline keeps it. Chat and request notifications live in the client's lists, which
 * the rows read and trim.
 */
#include "client/social/FriendItem.h"

#include "client/platform/ObjectListModel.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/social/FriendChatPanel.h"
#include "client/social/FriendsPanel.h"
#include "client/social/PlayerText.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

FriendItem::FriendItem(FriendsPanel& panel, ObjectListModel& container) : panel_(panel), container_(container) {}

QString FriendItem::userTxt() const { return PlayerText::ShownId(QString::fromStdString(thisUser_.username)); }
// Derived from thisUser_ at each read, like the getters below, so thisUserChanged is the one
// signal they need.
QString FriendItem::lvlTxt() const { return QString::number(PlayerText::ProfileOf(thisUser_).Level()); }
QString FriendItem::coinTxt() const { return PlayerText::ProfileOf(thisUser_).Coins(); }
int FriendItem::avatar() const { return PlayerText::ProfileOf(thisUser_).AvatarIndex(); }
bool FriendItem::vip() const { return PlayerText::ProfileOf(thisUser_).Vip(); }

// Takes the field and its signal together, so a flag cannot change without its notification, and
// setting the same value emits nothing.
void FriendItem::SetFlag(bool& field, bool value, void (FriendItem::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

void FriendItem::SetChatDot(bool lit) { SetFlag(chatDot_, lit, &FriendItem::chatDotChanged); }

void FriendItem::Set(const ApiUser& user, bool isReq) {
    thisUser_ = user;
    emit thisUserChanged();
    // CheckForNotif can light the dot but not put it out, so it is cleared first. The user is
    // already stored by then, because the check compares sender ids with it.
    SetChatDot(false);
    CheckForNotif();
    SetFlag(isRequest_, isReq, &FriendItem::isRequestChanged);
    if (isReq) {
        SetFlag(btnDel_, false, &FriendItem::btnDelChanged);
        SetFlag(btnChat_, false, &FriendItem::btnChatChanged);
        SetFlag(reqAccept_, true, &FriendItem::reqAcceptChanged);
        SetFlag(reqDecline_, true, &FriendItem::reqDeclineChanged);
    }
}

void FriendItem::CheckForNotif() {
    HokmClient* client = panel_.client();
    if (!client) return;
    for (const ApiNotification& n : client->chatNotifs()) {
        // One match is enough: three waiting messages from this player still light one dot and
        // move the row once.
        if (n.sender_id != thisUser_.id) continue;
        SetChatDot(true);
        container_.MoveToTop(this);
        return;
    }
}

void FriendItem::SetPending() {
    // The delete button is left as it was, so a pending row keeps it.
    SetFlag(pendingObj_, true, &FriendItem::pendingObjChanged);
    SetFlag(btnChat_, false, &FriendItem::btnChatChanged);
    container_.MoveToTop(this);
}

void FriendItem::SetSearchResItem() {
    SetFlag(btnSendReq_, true, &FriendItem::btnSendReqChanged);
    SetFlag(btnDel_, false, &FriendItem::btnDelChanged);
    SetFlag(btnChat_, false, &FriendItem::btnChatChanged);
}

void FriendItem::OnBTN_Chat() {
    FriendChatPanel* chat = panel_.ChatPanelFor(thisUser_);
    SetChatDot(false);
    panel_.OpenChat(chat, thisUser_);
    // Without this the dot would come back at the next refresh, since Set looks through the same
    // notifications again.
    RemoveChatNotif();
}

void FriendItem::OnBTN_Delete() {
    panel_.ShowDeleteConfirm(this, thisUser_.id, nametxt(), avatar());
}

void FriendItem::OnBTN_AcceptReq() { panel_.scheduler().Spawn(AcceptReq(), lifetime_.Watch()); }

Task<> FriendItem::AcceptReq() {
    RemoveReqNotif();
    try {
        // Accepting is the same call as sending a request. On failure the row still goes, and the
        // refresh rebuilds the lists from what the server reports.
        Task<> add = panel_.client()->AddFriend(thisUser_.id);
        co_await add;
    } catch (const std::exception& e) {
        Log::Info(std::string("accepting the friend request failed: ") + e.what());
    }
    panel_.Refresh();
    Destroy();
}

void FriendItem::OnBTN_DeclineReq() { panel_.scheduler().Spawn(DeclineReq(), lifetime_.Watch()); }

Task<> FriendItem::DeclineReq() {
    RemoveReqNotif();
    try {
        // Declining uses the call that also removes a friend. When it fails the row stays, so the
        // user can press again.
        Task<> decline = panel_.client()->DeleteFriend(thisUser_.id);
        co_await decline;
    } catch (const std::exception& e) {
        Log::Info(std::string("declining the friend request failed: ") + e.what());
        co_return;
    }
    Destroy();
}

void FriendItem::OnBTN_SendReq() { panel_.scheduler().Spawn(SendReq(), lifetime_.Watch()); }

Task<> FriendItem::SendReq() {
    panel_.panels().ShowHideLoading(true);
    try {
        Task<> add = panel_.client()->AddFriend(thisUser_.id);
        co_await add;
    } catch (const std::exception& e) {
        Log::Info(std::string("the friend request failed: ") + e.what());
    }
    panel_.panels().ShowHideLoading(false);
    // The refresh reloads the friend list, where a request the server lists as sent appears as a
    // pending row, while this row leaves the search results.
    panel_.Refresh();
    Destroy();
}

void FriendItem::OnBTN_ShowProfile() { panel_.ShowProfile(thisUser_); }

void FriendItem::RemoveChatNotif() {
    if (HokmClient* client = panel_.client()) RemoveNotifs(client->chatNotifs());
}

void FriendItem::RemoveReqNotif() {
    if (HokmClient* client = panel_.client()) RemoveNotifs(client->reqNotifs());
}

void FriendItem::RemoveNotifs(std::vector<ApiNotification>& list) {
    std::vector<std::string> ids;
    // Walks backwards so that erasing does not skip entries: erase returns the position after the
    // removed one, and the next --it steps to the one before it. For senders A, B, A and this
    // player A, index 2 is erased, index 1 is passed over, index 0 is erased, and B remains.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (it->sender_id != thisUser_.id) continue;
        ids.push_back(it->id);
        it = list.erase(it);
    }
    // With no match there is neither a change signal nor a server call. Past this point the client
    // is not null, because both callers took the list from it.
    if (ids.empty()) return;
    HokmClient* client = panel_.client();
    client->NotifsChanged();
    StartWithoutWaiting(panel_.scheduler(), client->DeleteServerNotification(std::move(ids)),
                        "deleting handled notifications");
}

void FriendItem::Destroy() { container_.Remove(this); }

}  // namespace hokm::client
