#include "gameserver/cluster/ClusterNode.h"

#include "gameserver/match/MatchHub.h"
#include "gameserver/match/LocalSessions.h"
#include "gameserver/social/ChannelService.h"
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
}

ClusterNode::~ClusterNode() {
    Stop();
    parts_.channels.SetRelay(nullptr);
    parts_.hub.JoinCluster(nullptr, nullptr);
    parts_.registry.SetRemote(nullptr);
}

void ClusterNode::Start() {
    bus_.Start();
    if (bus_.LiveNodes() == 1 && parts_.endEveryMatch) parts_.endEveryMatch();
}

void ClusterNode::Stop() { bus_.Stop(); }

}  // namespace hokm::server
