#pragma once
// The realtime socket of the game-server library (Qt WebSockets): connect
// with a session, close, and the events the server pushes (match state,
// match presence, matchmaker matched, notifications, channel messages),
// all delivered on the main thread; requests (send match state, matchmaker
// add and remove, join and leave a match, procedure calls) are Tasks.
// Anything the server sends that cannot be read is logged and dropped.

#include <QObject>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/platform/Completion.h"
#include "client/platform/GameServerSession.h"
#include "client/platform/GameServerTypes.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"

class QWebSocket;

namespace hokm::client {

class GameServerSocket : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultRequestTimeoutSeconds = 15.0;
    static constexpr double kCloseTimeoutSeconds = 5.0;
    // Larger messages from the server are refused (the server's own limit is 64 KiB).
    static constexpr quint64 kMaxIncomingMessageBytes = 1024 * 1024;

    // baseUrl: ws://host:port/ws
    GameServerSocket(hokm::Scheduler& scheduler, QUrl baseUrl,
                     double requestTimeoutSeconds = kDefaultRequestTimeoutSeconds, QObject* parent = nullptr);
    ~GameServerSocket() override;

    // Opens the socket with the session; completes once connected. Fails on
    // a refused handshake, a network failure or after timeoutSeconds (game
    // clock). Completes at once when already connected.
    Task<> Connect(SessionPtr session, bool appearOnline, double timeoutSeconds, std::string langTag);
    // Closes with the normal close code; completes once closed.
    Task<> Close();
    // Starts the close and writes it to the network at once (the app quits).
    void CloseNow();
    bool IsConnected() const;

    // Completes when the socket has taken the message.
    Task<> SendMatchState(std::string matchId, std::int64_t opCode, std::string data);
    Task<MatchmakerTicket> AddMatchmaker(std::string query, int minCount, int maxCount,
                                         std::map<std::string, std::string> stringProperties,
                                         std::map<std::string, double> numericProperties);
    Task<> RemoveMatchmaker(std::string ticket);
    Task<JoinedMatch> JoinMatch(std::string matchId);
    Task<> LeaveMatch(std::string matchId);
    Task<std::string> Rpc(std::string id, std::optional<std::string> payload);
    // Chat channels: type 1 room (target its name), 2 direct (the other
    // user's id), 3 group (its id). Fails with the server's refusal.
    Task<ChatChannel> JoinChat(int type, std::string target, bool persistence, bool hidden);
    Task<> LeaveChat(std::string channelId);
    // Writes content (a JSON object's text) to a joined channel; completes
    // once the server has taken it (its echo arrives as channelMessage).
    Task<> WriteChatMessage(std::string channelId, std::string content);

signals:
    void connected();
    // Once per close of a connected socket, with the close reason.
    void closed(const QString& reason);
    void matchState(const hokm::client::MatchData& data);
    void matchPresence(const hokm::client::MatchPresenceEvent& event);
    void matchmakerMatched(const hokm::client::MatchmakerMatched& matched);
    void notificationReceived(const hokm::client::ApiNotification& notification);
    void channelMessage(const hokm::client::ChannelMessage& message);

private:
    struct Pending {
        Completion<nlohmann::json> answer;
        hokm::TimerId timeout = 0;
    };

    Task<nlohmann::json> Request(std::string key, nlohmann::json body);
    bool SendEnvelope(const nlohmann::json& envelope);
    void OnTextMessage(const QString& text);
    void OnBinaryMessage(const QByteArray& bytes);
    void OnConnected();
    void OnDisconnected();
    void OnError();
    void Route(const std::string& key, const nlohmann::json& body);
    void Answer(const std::string& cid, const nlohmann::json& envelope);
    void FailPending(const std::string& why);
    void FinishConnect(std::exception_ptr error);
    std::string Redacted(const QString& text) const;

    hokm::Scheduler& scheduler_;
    QUrl baseUrl_;
    double requestTimeout_;
    std::unique_ptr<QWebSocket> socket_;
    bool open_ = false;  // connected and not yet reported closed
    std::optional<Completion<Done>> connecting_;
    hokm::TimerId connectTimeout_ = 0;
    std::optional<Completion<Done>> closing_;
    hokm::TimerId closeTimeout_ = 0;
    std::map<std::string, Pending> pending_;
    std::uint64_t nextCid_ = 1;
    std::string token_;  // of the current connection, kept out of every message
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
