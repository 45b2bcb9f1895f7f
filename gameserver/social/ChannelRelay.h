#pragma once
// The sockets other nodes of a cluster have joined to a channel: their presences, and the
// relay of each message to them. A node alone has none.

#include <string>
#include <vector>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

struct ChannelMember {
    Presence who;
    bool persistence = true;
    bool hidden = false;
};

class ChannelRelay {
public:
    virtual ~ChannelRelay() = default;
    virtual void Joined(const std::string& channelId, const ChannelMember& member) = 0;
    virtual void Left(const std::string& channelId, const std::string& sessionId) = 0;
    // The members joined on other nodes.
    virtual std::vector<ChannelMember> MembersElsewhere(const std::string& channelId) = 0;
    // Hands a channel_message envelope to the other nodes that have members in the channel.
    virtual void Relay(const std::string& channelId, const std::string& envelope) = 0;
};

}  // namespace hokm::server
