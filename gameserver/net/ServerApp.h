#pragma once
// The whole server wired together: storage, accounts, procedures, matches and
// the one port serving HTTP and the realtime socket on a small thread pool.

#include <memory>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "gameserver/api/AccountService.h"
#include "gameserver/api/HttpApi.h"
#include "gameserver/api/NotificationService.h"
#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/match/MatchHub.h"
#include "gameserver/net/ChannelEnvelopes.h"
#include "gameserver/net/EnvelopeRouter.h"
#include "gameserver/net/SessionRegistry.h"
#include "gameserver/net/SocketServices.h"
#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/rpc/PhoneAccountPolicy.h"
#include "gameserver/rpc/ProcedureTable.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/social/FriendService.h"
#include "gameserver/social/Leaderboards.h"
#include "gameserver/social/SocialApi.h"
#include "gameserver/store/Store.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

class Listener;
class ClusterNode;

class ServerApp {
public:
    // Opens the database and binds the port; throws with a clear message.
    explicit ServerApp(ServerConfig config);
    ~ServerApp();

    unsigned short Port() const;
    // Serves on the thread pool plus the calling thread until Stop.
    void Run();
    // Stops accepting, closes every socket with a reason, then stops serving
    // a moment later. Thread-safe; called from the signal handler's callback.
    void Stop();

    boost::asio::io_context& Io() { return io_; }
    SessionRegistry& Sessions() { return registry_; }
    Store& Database() { return *store_; }

private:
    ServerConfig config_;
    ServerUtcClock clock_;
    boost::asio::io_context io_;
    std::unique_ptr<Store> store_;
    MatchEconomy economy_;
    std::unique_ptr<SmsSender> sms_;
    PhoneAccountPolicy phonePolicy_;
    SessionRegistry registry_;
    MatchHub hub_;
    ProcedureTable procedures_;
    GameServices game_;
    AccountService accounts_;
    NotificationService notifications_;
    FriendService friends_;
    ChannelService channels_;
    Leaderboards leaderboards_;
    SocialApi social_;
    TableService tables_;
    HttpApi api_;
    HandlerPool handlers_;  // destroyed before what its jobs use
    ChannelEnvelopes channelEnvelopes_;
    EnvelopeRouter router_;
    SocketServices sockets_;
    std::unique_ptr<ClusterNode> cluster_;  // with a Redis setting only
    std::shared_ptr<Listener> listener_;
    boost::asio::steady_timer shutdownTimer_;
    boost::asio::steady_timer tableSweep_;

    void SweepTablesLater();
    void RefundUnfinished();
};

}  // namespace hokm::server
