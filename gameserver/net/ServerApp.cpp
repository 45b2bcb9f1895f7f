#include "gameserver/net/ServerApp.h"

#include <boost/asio/ip/address.hpp>

#include "gameserver/cluster/ClusterNode.h"
#include "gameserver/net/Listener.h"
#include "platform/Log.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/sms/OutboxSmsSender.h"
#include "gameserver/store/OpenStore.h"

namespace hokm::server {

namespace net = boost::asio;

ServerApp::ServerApp(ServerConfig config)
    : config_(std::move(config)),
      clock_(config_.testClockMs),
      io_(config_.ThreadCount()),
      store_(OpenStore(config_)),
      sms_(std::make_unique<OutboxSmsSender>(OutboxSmsSender::PathIn(config_.dataDir), clock_)),
      phonePolicy_(*store_, clock_),
      hub_(io_, registry_, *store_, config_.match),
      game_{*store_, config_, clock_, &hub_},
      accounts_(*store_, config_, clock_, registry_),
      notifications_(*store_, registry_, clock_),
      friends_(*store_, accounts_, notifications_, clock_, config_.social),
      channels_(*store_, notifications_, registry_, clock_, config_.social),
      leaderboards_(*store_, clock_),
      social_(friends_, channels_, leaderboards_),
      api_(accounts_, notifications_, procedures_, config_.serverKey, &social_),
      channelEnvelopes_(registry_, channels_),
      router_(registry_, procedures_, &hub_, &channelEnvelopes_),
      sockets_{config_, accounts_, api_, registry_, router_, &hub_, &channels_},
      shutdownTimer_(io_) {
    game_.sms = sms_.get();
    accounts_.SetPolicy(&phonePolicy_);
    RegisterGameProcedures(procedures_, game_);
    if (!config_.cluster.redis.empty()) {
        cluster_ = std::make_unique<ClusterNode>(
            config_.cluster,
            ClusterNode::Parts{registry_, hub_, channels_,
                               [](const std::string& matchId) {
                                   Log::Warning("cluster: match " + matchId + " ended with its node");
                               },
                               config_.match.matchmakerMaxWaitMs});
    }
    boost::system::error_code ec;
    const auto address = net::ip::make_address(config_.listenAddress, ec);
    if (ec) throw std::runtime_error("listen address \"" + config_.listenAddress + "\" is not an IP address");
    listener_ = std::make_shared<Listener>(io_, net::ip::tcp::endpoint(address, static_cast<unsigned short>(
                                                                                    config_.listenPort)),
                                           sockets_);
}

ServerApp::~ServerApp() {
    io_.stop();
    cluster_.reset();
}

unsigned short ServerApp::Port() const { return listener_->Port(); }

void ServerApp::Run() {
    if (cluster_) cluster_->Start();
    listener_->Run();
    std::vector<std::thread> pool;
    for (int i = 1; i < config_.ThreadCount(); ++i) pool.emplace_back([this] { io_.run(); });
    io_.run();
    for (auto& thread : pool) thread.join();
}

void ServerApp::Stop() {
    listener_->Stop();
    registry_.CloseAll("server shutting down");
    if (cluster_) cluster_->Stop();
    // Time for the close frames to go out; the process exits either way.
    shutdownTimer_.expires_after(std::chrono::milliseconds(300));
    shutdownTimer_.async_wait([this](const boost::system::error_code&) { io_.stop(); });
}

}  // namespace hokm::server
