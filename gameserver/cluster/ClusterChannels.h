#pragma once
// Chat channels across the cluster: each channel's joined sockets on every node (a Redis
// hash by session, for the presences a join lists), the nodes that have any (for the relay),
// and each message handed to those nodes, which pass it to their own joined sockets.

#include <mutex>
#include <string>
#include <unordered_map>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/social/ChannelRelay.h"

namespace hokm::server {

class ChannelService;

class ClusterChannels : public ChannelRelay {
public:
    ClusterChannels(ClusterBus& bus, ChannelService& channels);

    void Joined(const std::string& channelId, const ChannelMember& member) override;
    void Left(const std::string& channelId, const std::string& sessionId) override;
    std::vector<ChannelMember> MembersElsewhere(const std::string& channelId) override;
    void Relay(const std::string& channelId, const std::string& envelope) override;

private:
    void Reap(const std::string& node);

    ClusterBus& bus_;
    ChannelService& channels_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> joined_;  // local sockets by channel
};

}  // namespace hokm::server
