#pragma once
// The matchmaker's tickets shared by the cluster: every node writes its tickets to one Redis
// hash, and one node at a time (the holder of a short lease) groups them all with the same
// rules as a node alone. A group's match is made on the node that holds most of its members;
// the others reach it through the match directory.

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/cluster/ClusterSessions.h"
#include "gameserver/cluster/MatchmakerLease.h"
#include "gameserver/match/Matchmaker.h"

namespace hokm::server {

class MatchHub;

class ClusterTickets : public TicketPool {
public:
    ClusterTickets(ClusterBus& bus, ClusterSessions& sessions, MatchHub& hub, int maxWaitMs);

    void Add(MatchmakerTicket ticket) override;
    bool Remove(const std::string& sessionId, const std::string& ticket) override;
    void RemoveSession(const std::string& sessionId) override;
    std::vector<std::vector<MatchmakerTicket>> Process(std::int64_t nowMs) override;

private:
    static std::string MakerOf(const std::vector<MatchmakerTicket>& group,
                               const std::unordered_map<std::string, std::string>& nodeOf);
    std::string ToText(const MatchmakerTicket& t, const std::string& node) const;
    // Null for a ticket that cannot be read; sets node.
    std::optional<MatchmakerTicket> FromText(const std::string& text, std::string& node) const;

    ClusterBus& bus_;
    ClusterSessions& sessions_;
    MatchHub& hub_;
    int maxWaitMs_;
    MatchmakerLease lease_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::set<std::string>> local_;  // session -> its tickets
};

}  // namespace hokm::server
