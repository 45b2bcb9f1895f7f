/*
 * Builds every service, binds the port and runs the server's threads. Members refer to one
 * another, so their declaration order in the class is the order of construction, and pointers to
 * members declared later are filled in by the constructor body. Run blocks until the io_context
 * stops; Stop begins that by closing the listener and the sockets, then stops the context after a
 * short delay.
 */
#include "gameserver/net/ServerApp.h"

#include <boost/asio/ip/address.hpp>

#include "gameserver/cluster/ClusterNode.h"
#include "gameserver/net/Listener.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/sms/OutboxSmsSender.h"
#include "gameserver/store/OpenStore.h"
#include "platform/Log.h"

namespace hokm::server {

namespace net = boost::asio;

ServerApp::ServerApp(ServerConfig config)
    : config_(std::move(config)),
      clock_(config_.testClockMs),
      io_(config_.ThreadCount()),
      store_(OpenStore(config_)),
      economy_(*store_, config_, clock_),
      sms_(std::make_unique<OutboxSmsSender>(OutboxSmsSender::PathIn(config_.dataDir), clock_)),
      phonePolicy_(*store_, clock_),
      hub_(io_, registry_, economy_, config_.MatchSettingsWithStakes()),
      game_{*store_, config_, clock_, &hub_},
      accounts_(*store_, config_, clock_, registry_),
      notifications_(*store_, registry_, clock_),
      friends_(*store_, accounts_, notifications_, clock_, config_.social),
      channels_(*store_, notifications_, registry_, clock_, config_.social),
      leaderboards_(*store_, clock_),
      social_(friends_, channels_, leaderboards_),
      tables_(*store_, config_, clock_, notifications_, registry_, economy_, &hub_, &channels_),
      api_(accounts_, notifications_, procedures_, config_.serverKey, &social_),
      handlers_(config_.ThreadCount()),
      channelEnvelopes_(registry_, channels_),
      router_(registry_, procedures_, &hub_, &channelEnvelopes_),
      sockets_{config_, accounts_, api_, registry_, router_, handlers_, &hub_, &channels_},
      shutdownTimer_(io_),
      tableSweep_(io_) {
    // These complete the wiring before any procedure can run; tables_ is declared after game_, so
    // its address is set here rather than in the initializer.
    game_.sms = sms_.get();
    game_.tables = &tables_;
    accounts_.SetPolicy(&phonePolicy_);
    RegisterGameProcedures(procedures_, game_);
    // Runs before the port is bound, so no player of this process can have a match among those
    // refunded.
    if (config_.cluster.redis.empty()) {
        // Matches do not outlive the process: the fees of those a stop or crash cut short go back.
        RefundUnfinished();
    } else {
        // In a cluster the other nodes' matches live on: only those of a gone node end, each
        // refunded by the survivor that reaps it, and every unfinished one when no node is left.
        cluster_ = std::make_unique<ClusterNode>(
            config_.cluster,
            ClusterNode::Parts{registry_, hub_, channels_,
                               [this](const std::string& matchId) {
                                   Log::Warning("cluster: match " + matchId + " ended with its node; refunding it");
                                   economy_.Refund(matchId);
                               },
                               [this] { RefundUnfinished(); }, config_.match.matchmakerMaxWaitMs, &tables_});
    }
    boost::system::error_code ec;
    const auto address = net::ip::make_address(config_.listenAddress, ec);
    if (ec) throw std::runtime_error("listen address \"" + config_.listenAddress + "\" is not an IP address");
    // Comes last, so the port is bound only when everything behind it exists; accepting waits for
    // Run.
    listener_ = std::make_shared<Listener>(io_, net::ip::tcp::endpoint(address, static_cast<unsigned short>(
                                                                                    config_.listenPort)),
                                           sockets_);
}

ServerApp::~ServerApp() {
    io_.stop();
    // Destroyed ahead of all other members, because its callbacks use economy_ and its parts refer
    // to the registry, hub, channels and tables.
    cluster_.reset();
}

unsigned short ServerApp::Port() const { return listener_->Port(); }

void ServerApp::RefundUnfinished() {
    // Nothing is logged when there was nothing to refund.
    if (const std::size_t refunded = economy_.RefundUnfinished())
        Log::Info("refunded the entry fees of " + std::to_string(refunded) + " seats in unfinished matches");
}

void ServerApp::SweepTablesLater() {
    tableSweep_.expires_after(std::chrono::milliseconds(config_.tables.sweepIntervalMs));
    tableSweep_.async_wait([this](const boost::system::error_code& ec) {
        if (ec) return;
        tables_.Sweep();
        // The timer is set again only after a sweep has returned, so sweeps never overlap and the
        // interval counts from the end of one to the start of the next. A cancelled wait returns
        // above and ends the chain.
        SweepTablesLater();
    });
}

void ServerApp::Run() {
    if (cluster_) cluster_->Start();
    listener_->Run();
    SweepTablesLater();
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread serves too: with a ThreadCount of 4, three
    // threads are added, and with 1 none.
    for (int i = 1; i < config_.ThreadCount(); ++i) pool.emplace_back([this] { io_.run(); });
    io_.run();
    for (auto& thread : pool) thread.join();
}

void ServerApp::Stop() {
    listener_->Stop();
    registry_.CloseAll("server shutting down");
    tableSweep_.cancel();
    if (cluster_) cluster_->Stop();
    // Time for the close frames to go out; the process exits either way.
    shutdownTimer_.expires_after(std::chrono::milliseconds(300));
    // Stopping the context makes io_.run() return on every thread, after which Run can join the
    // pool and return.
    shutdownTimer_.async_wait([this](const boost::system::error_code&) { io_.stop(); });
}

}  // namespace hokm::server
