/*
 * Builds the cluster's parts around one bus, plugs them into the server's services, and unplugs
 * them at the end. The constructors register their handlers and hooks on the bus, so Start must
 * come after them. Stop halts the bus threads and reaps this node.
 */
#include "gameserver/cluster/ClusterNode.h"

#include "gameserver/match/MatchHub.h"
#include "gameserver/match/LocalSessions.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/tables/TableService.h"
#include "platform/Random.h"

namespace hokm::server {

std::string ClusterNode::NewId() { return "n" + CryptoRandom().AlphaNumeric(15); }

ClusterNode::ClusterNode(const ClusterSettings& settings, Parts parts)
    : bus_(settings, NewId()),
      sessions_(bus_, parts.registry),
      matches_(bus_, sessions_, parts.hub, parts.endMatch),
      tickets_(bus_, sessions_, parts.hub, parts.matchmakerMaxWaitMs),
      channels_(bus_, parts.channels),
      parts_(std::move(parts)) {
    parts_.registry.SetRemote(&sessions_);
    parts_.hub.JoinCluster(&matches_, &tickets_);
    parts_.channels.SetRelay(&channels_);
    if (parts_.tables) {
        tables_ = std::make_unique<ClusterTables>(bus_, *parts_.tables, parts_.channels);
        parts_.tables->JoinCluster(tables_.get());
    }
}

ClusterNode::~ClusterNode() {
    // The bus stops first, so no incoming message is being handled while the services are
    // unplugged.
    Stop();
    if (parts_.tables) parts_.tables->JoinCluster(nullptr);
    parts_.channels.SetRelay(nullptr);
    parts_.hub.JoinCluster(nullptr, nullptr);
    parts_.registry.SetRemote(nullptr);
}

void ClusterNode::Start() {
    bus_.Start();
    // Beat has already run inside Start, so a count of 1 means this node alone.
    const bool alone = bus_.LiveNodes() == 1;
    if (alone && parts_.endEveryMatch) parts_.endEveryMatch();
    if (alone && parts_.tables) parts_.tables->ForgetStoredTables();
    if (tables_) tables_->Start();
}

void ClusterNode::Stop() { bus_.Stop(); }

}  // namespace hokm::server
