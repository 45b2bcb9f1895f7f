#pragma once
// A chat screen's membership of a room or group channel: joining it (then
// its history and its live messages), sending the input into it, leaving
// it. A closed socket leaves every channel on the server: once the socket
// is back, a joined channel is joined again and its history reloaded.

#include <QObject>
#include <functional>
#include <string>

#include "client/platform/GameServerTypes.h"
#include "client/shell/MenuPanels.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class ChatLog;
class HokmClient;

class RoomChannel : public QObject {
    Q_OBJECT
public:
    using JoinStep = std::function<Task<ChatChannel>()>;

    RoomChannel(hokm::Scheduler& scheduler, HokmClient* client, MenuPanels panels, QObject* parent = nullptr);
    ~RoomChannel() override;

    // Joins with the step, keeps the channel, subscribes and loads its
    // history; false when the join or the history failed.
    Task<bool> Join(JoinStep join);
    // Reloads the joined channel's history; false when not joined or failed.
    Task<bool> GetHistory();
    // Unsubscribes and starts leaving without waiting.
    void Leave();
    // Sends the log's input into the channel.
    void SendInput();

    bool joined() const { return !channel_.id.empty(); }
    ChatLog* log() const { return log_; }
    const ChatChannel& channel() const { return channel_; }

signals:
    void joinedChanged();

private:
    Task<> Rejoin();

    hokm::Scheduler& scheduler_;
    HokmClient* client_;
    ChatLog* log_;  // a child: it outlives the leave in the destructor
    JoinStep join_;
    ChatChannel channel_;
    bool lost_ = false;  // the socket closed while joined
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
