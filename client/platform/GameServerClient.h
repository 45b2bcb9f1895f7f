#pragma once
// The HTTP side of the game-server library: custom-id authentication (the
// server key as HTTP Basic), automatic session refresh, users by id,
// account update and deletion, notifications, and remote procedures by id
// with a text payload. Every call is a Task that resumes on the game clock's
// thread; a network failure, a timeout (game clock) or an error answer
// arrives as a GameServerError. Nothing here logs a key or a token.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/platform/Completion.h"
#include "client/platform/GameServerSession.h"
#include "client/platform/GameServerTypes.h"
#include "platform/RealClock.h"
#include "platform/Task.h"

class QNetworkAccessManager;
class QObject;

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class GameServerSocket;

struct GameServerAddress {
    std::string scheme = "http";
    std::string host;
    int port = 33080;
    std::string serverKey;
};

class GameServerClient {
public:
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    // A session is renewed before a call once it runs out within this much
    // (or within a fifth of its lifetime, whichever is less).
    static constexpr double kRefreshMarginSeconds = 300.0;

    GameServerClient(QNetworkAccessManager& network, hokm::Scheduler& scheduler, const hokm::RealClock& clock,
                     GameServerAddress address, bool autoRefreshSession,
                     double timeoutSeconds = kDefaultTimeoutSeconds);
    ~GameServerClient();
    GameServerClient(const GameServerClient&) = delete;
    GameServerClient& operator=(const GameServerClient&) = delete;

    const GameServerAddress& address() const { return address_; }

    // Signs in with a custom id; with create, a missing account is made
    // (the session's created() then says so).
    Task<SessionPtr> AuthenticateCustom(std::string id, bool create = true, std::string username = {});
    // Renews the session's tokens in place.
    Task<> SessionRefresh(SessionPtr session);

    Task<std::vector<ApiUser>> GetUsers(SessionPtr session, std::vector<std::string> ids);
    Task<> UpdateAccount(SessionPtr session, ApiAccountUpdate update);
    Task<> DeleteAccount(SessionPtr session);
    Task<ApiNotificationList> ListNotifications(SessionPtr session, int limit, std::string cursor = {});
    Task<> DeleteNotifications(SessionPtr session, std::vector<std::string> ids);
    // Sends each player a friend request (or accepts theirs).
    Task<> AddFriends(SessionPtr session, std::vector<std::string> ids);
    // Calls a procedure by id; no payload sends an empty body. Gives the
    // answer's payload text.
    Task<std::string> Rpc(SessionPtr session, std::string id, std::optional<std::string> payload);

    // Social: friends, users by user name, channel history, leaderboards.
    // Removes each friend, withdraws a request or declines a received one.
    Task<> DeleteFriends(SessionPtr session, std::vector<std::string> ids);
    // One page of the friend list (every state); cursor: where the last page ended.
    Task<ApiFriendList> ListFriends(SessionPtr session, int limit, std::string cursor = {});
    Task<std::vector<ApiUser>> GetUsersByUsername(SessionPtr session, std::vector<std::string> usernames);
    // A channel's stored messages; forward false: newest first.
    Task<ChannelMessageList> ListChannelMessages(SessionPtr session, std::string channelId, int limit, bool forward,
                                                 std::string cursor = {});
    // The board's records in rank order and the records of ownerIds.
    Task<LeaderboardRecordList> ListLeaderboardRecords(SessionPtr session, std::string leaderboardId,
                                                       std::vector<std::string> ownerIds, int limit,
                                                       std::string cursor = {});

    // A realtime socket on this server (not yet connected).
    std::unique_ptr<GameServerSocket> NewSocket(QObject* parent = nullptr) const;

    // Largest answer body taken from the server.
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

    // Calls in flight keep what they use alive, so the client may be dropped
    // (a new connection step) while they run.
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
    GameServerAddress address_;
};

}  // namespace hokm::client
