/*
 * Adds visibility and an unread marker to a RoomChannel, which does the joining, history, sending
 * and leaving. Both join methods differ only in the client call they hand to the room. Destruction
 * leaves the room as well.
 */
#include "client/social/ChatPanel.h"

#include "client/server/HokmClient.h"
#include "client/social/ChatLog.h"
#include "client/social/RoomChannel.h"

namespace hokm::client {

ChatPanel::ChatPanel(hokm::Scheduler& scheduler, HokmClient* client, MenuPanels panels, QObject* parent)
    : QObject(parent), client_(client), room_(new RoomChannel(scheduler, client, std::move(panels), this)) {
    connect(room_, &RoomChannel::joinedChanged, this, &ChatPanel::joinedChanged);
    // ChatLog emits lineAdded for live messages only, so loading history does not light the
    // marker.
    connect(room_->log(), &ChatLog::lineAdded, this, [this] {
        if (!shown_) SetChatNotif(true);
    });
}

ChatPanel::~ChatPanel() { Leave(); }

bool ChatPanel::joined() const { return room_->joined(); }
ChatLog* ChatPanel::log() const { return room_->log(); }

void ChatPanel::ShowHide(bool show) {
    // Runs before the unchanged check, so showing an already visible panel still puts the marker
    // out.
    if (show) SetChatNotif(false);
    if (shown_ == show) return;
    shown_ = show;
    emit shownChanged();
}

Task<bool> ChatPanel::Join(QString room) {
    // The callback captures this copy and the room name by value, so it does not depend on the
    // panel itself.
    HokmClient* client = client_;
    Task<bool> join = room_->Join([client, room] { return client->JoinTableChat(room.toStdString(), false); });
    const bool joined = co_await join;
    co_return joined;
}

Task<bool> ChatPanel::JoinGroup(QString groupId) {
    HokmClient* client = client_;
    Task<bool> join = room_->Join([client, groupId] { return client->JoinGroupChat(groupId.toStdString()); });
    const bool joined = co_await join;
    co_return joined;
}

Task<bool> ChatPanel::GetHistory() { return room_->GetHistory(); }

void ChatPanel::OnBTN_SendChat() { room_->SendInput(); }

void ChatPanel::Leave() { room_->Leave(); }

void ChatPanel::SetChatNotif(bool lit) {
    if (chatNotif_ == lit) return;
    chatNotif_ = lit;
    emit chatNotifChanged();
}

}  // namespace hokm::client
