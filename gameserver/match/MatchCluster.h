#pragma once
// What a hub shares with the other nodes of a cluster: the matches it runs, and the way to
// a match another node runs. A node alone has none.

#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

class MatchCluster {
public:
    virtual ~MatchCluster() = default;
    virtual void MatchCreated(const std::string& matchId) = 0;
    virtual void MatchRemoved(const std::string& matchId) = 0;
    // For a match this node does not run: true when another live node runs it and the
    // envelope (key, body and cid) went there; its answers come back to the sender's socket.
    virtual bool Forward(const Presence& who, const std::string& matchId, const std::string& key,
                         const nlohmann::json& body, const std::string& cid) = 0;
};

}  // namespace hokm::server
