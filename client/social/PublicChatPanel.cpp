/*
 * Shows and hides the public chat and passes its work on to a RoomChannel, which holds the
 * membership and the log. Show starts Showing without waiting for it: the first run joins the
 * room, later ones reload the history. Closing changes visibility and leaves the membership alone.
 */
#include "client/social/PublicChatPanel.h"

#include "client/server/HokmClient.h"
#include "client/shell/SoundManager.h"
#include "client/social/ChatLog.h"
#include "client/social/RoomChannel.h"
#include "platform/Scheduler.h"

namespace hokm::client {

PublicChatPanel::PublicChatPanel(hokm::Scheduler& scheduler, HokmClient* client, SoundManager* sound,
                                 MenuPanels panels, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      client_(client),
      sound_(sound),
      room_(new RoomChannel(scheduler, client, std::move(panels), this)) {
    connect(room_, &RoomChannel::joinedChanged, this, &PublicChatPanel::joinedChanged);
}

PublicChatPanel::~PublicChatPanel() { Leave(); }

bool PublicChatPanel::joined() const { return room_->joined(); }
ChatLog* PublicChatPanel::log() const { return room_->log(); }

void PublicChatPanel::Show() {
    if (sound_) sound_->PlayOpenSfx();
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
    scheduler_.Spawn(Showing(), lifetime_.Watch());
}

Task<> PublicChatPanel::Showing() {
    // A second Show while the join is still waiting ends here, so the room is not joined twice.
    // After a failed join joined() is still false, and the next Show tries again.
    if (joining_) co_return;
    if (room_->joined()) {
        Task<bool> reload = GetHistory();
        co_await reload;
        co_return;
    }
    joining_ = true;
    Task<bool> join = Join(QString::fromLatin1(kRoom));
    co_await join;
    joining_ = false;
}

Task<bool> PublicChatPanel::Join(QString room) {
    HokmClient* client = client_;
    // The step captures by value because the channel keeps it and runs it again after a reconnect,
    // when this coroutine has long ended.
    Task<bool> join = room_->Join([client, room] { return client->JoinTableChat(room.toStdString(), true); });
    const bool joined = co_await join;
    co_return joined;
}

Task<bool> PublicChatPanel::GetHistory() { return room_->GetHistory(); }

void PublicChatPanel::OnBTN_Close() {
    if (!shown_) return;
    if (sound_) sound_->PlayCloseSfx();
    shown_ = false;
    emit shownChanged();
}

void PublicChatPanel::OnBTN_SendChat() { room_->SendInput(); }

void PublicChatPanel::Leave() { room_->Leave(); }

}  // namespace hokm::client
