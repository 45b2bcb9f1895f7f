/*
 * Keeps one chat channel joined and ties it to a ChatLog that subscribes, loads the history and
 * sends. The id in channel_ is the membership: an empty id means not joined. The join step is
 * stored, so that a socket that closes and comes back can run the same join again.
 */
#include "client/social/RoomChannel.h"

#include "client/localization/LocalizationManager.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/social/ChatLog.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

RoomChannel::RoomChannel(hokm::Scheduler& scheduler, HokmClient* client, MenuPanels panels, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      client_(client),
      log_(new ChatLog(scheduler, client, std::move(panels), this)) {
    if (!client_) return;
    connect(client_, &HokmClient::socketConnectedChanged, this, [this] {
        if (!client_->socketConnected()) {
            // Remembers a close that happened while joined; without a membership, a reconnect has
            // nothing to restore.
            lost_ = lost_ || joined();
        } else if (lost_) {
            lost_ = false;
            scheduler_.Spawn(Rejoin(), lifetime_.Watch());
        }
    });
}

RoomChannel::~RoomChannel() { Leave(); }

Task<bool> RoomChannel::Join(JoinStep join) {
    if (!client_) co_return false;
    // Taken by value, so Rejoin can pass join_ itself: the copy exists before join_ is
    // overwritten.
    join_ = std::move(join);
    try {
        Task<ChatChannel> joining = join_();
        channel_ = co_await joining;
    } catch (const std::exception& e) {
        Log::Info(std::string("the chat channel could not be joined: ") + e.what());
        co_return false;
    }
    emit joinedChanged();
    // Subscribed first: nothing written while the history loads is missed.
    log_->Subscribe(channel_.id);
    Task<bool> history = log_->GetHistory(channel_.id);
    const bool loaded = co_await history;
    // False here means that the history did not load; the channel is joined and subscribed all the
    // same.
    co_return loaded;
}

Task<bool> RoomChannel::GetHistory() {
    if (!joined()) co_return false;
    Task<bool> load = log_->GetHistory(channel_.id);
    const bool loaded = co_await load;
    co_return loaded;
}

Task<> RoomChannel::Rejoin() {
    if (!join_ || !joined()) co_return;
    Task<bool> join = Join(join_);
    co_await join;
}

void RoomChannel::Leave() {
    // Ends a rejoin still under way first, so that it cannot set channel_ again after the leave.
    lifetime_.Reset();
    lost_ = false;
    if (!joined()) return;
    log_->Unsubscribe();
    // Cleared before the signal, so listeners already see joined() as false; the id is kept for
    // the server call.
    const std::string id = std::exchange(channel_, {}).id;
    emit joinedChanged();
    // Given no lifetime, unlike the send below, because the destructor also leaves and the request
    // must go on after it.
    if (client_) StartWithoutWaiting(scheduler_, client_->LeaveChannel(id), "leaving a chat channel");
}

void RoomChannel::SendInput() {
    std::optional<QString> text = log_->TakeInput();
    if (!text) return;
    if (!joined()) {
        log_->ShowNotice(LocalizationManager::Text(ChatLog::kNotSent));
        // Puts the taken text back, so the user does not have to type it again.
        log_->setChatinput(*text);
        return;
    }
    StartWithoutWaiting(scheduler_, log_->Send(channel_.id, *text), "sending a chat message", lifetime_.Watch());
}

}  // namespace hokm::client
