#pragma once
// The match directory: which node runs each match (a Redis hash, and a set per node). A
// match stays on the node that made it; an envelope for it that reaches another node is
// forwarded to the match's node with the sender's presence, and the answers come back to
// the sender's socket. When a node is gone, the survivor that reaps it ends its matches:
// each is handed to `endMatch` (the entry fees go back) and leaves the directory.

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/cluster/ClusterSessions.h"
#include "gameserver/match/MatchCluster.h"

namespace hokm::server {

class MatchHub;

class ClusterMatches : public MatchCluster {
public:
    using EndMatch = std::function<void(const std::string& matchId)>;

    ClusterMatches(ClusterBus& bus, ClusterSessions& sessions, MatchHub& hub, EndMatch endMatch);

    void MatchCreated(const std::string& matchId) override;
    void MatchRemoved(const std::string& matchId) override;
    bool Forward(const Presence& who, const std::string& matchId, const std::string& key, const nlohmann::json& body,
                 const std::string& cid) override;
    // A socket of this node closed: the nodes it reached through forwarding let it go too.
    void LocalSessionClosed(const Presence& who);

private:
    std::string OwnerOf(const std::string& matchId);
    void Reap(const std::string& node);

    ClusterBus& bus_;
    ClusterSessions& sessions_;
    MatchHub& hub_;
    EndMatch endMatch_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> owners_;            // match -> node, as looked up
    std::unordered_map<std::string, std::set<std::string>> reached_;  // local session -> nodes forwarded to
};

}  // namespace hokm::server
