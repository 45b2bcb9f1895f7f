#pragma once
// One node of a cluster of hokm-servers on one PostgreSQL and one Redis: presence and
// envelopes across nodes, the match directory with forwarding, the shared matchmaker, chat
// channels and custom tables, and the end of a gone node's matches and tables. A node that restarts joins under a
// new id; the one it replaces is reaped like any node that went away.

#include <functional>
#include <memory>
#include <string>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/cluster/ClusterChannels.h"
#include "gameserver/cluster/ClusterMatches.h"
#include "gameserver/cluster/ClusterSessions.h"
#include "gameserver/cluster/ClusterTables.h"
#include "gameserver/cluster/ClusterTickets.h"

namespace hokm::server {

class ChannelService;
class MatchHub;
class LocalSessions;
class TableService;

class ClusterNode {
public:
    struct Parts {
        LocalSessions& registry;
        MatchHub& hub;
        ChannelService& channels;
        ClusterMatches::EndMatch endMatch;  // a gone node's match: give its entry fees back
        // Joining a cluster with no other live node: no match is running anywhere, so every
        // unfinished one (say, of nodes Redis forgot) gives its fees back.
        std::function<void()> endEveryMatch;
        int matchmakerMaxWaitMs = 8000;
        TableService* tables = nullptr;  // where custom tables are kept
    };

    // Connects to Redis (throws when it cannot) and wires the parts to the cluster.
    ClusterNode(const ClusterSettings& settings, Parts parts);
    ~ClusterNode();
    ClusterNode(const ClusterNode&) = delete;
    ClusterNode& operator=(const ClusterNode&) = delete;

    const std::string& Id() const { return bus_.Id(); }
    // Joins: marks this node live, reaps nodes already gone, starts listening.
    void Start();
    // Leaves at once: this node's matches end now.
    void Stop();

private:
    static std::string NewId();

    ClusterBus bus_;
    ClusterSessions sessions_;
    ClusterMatches matches_;
    ClusterTickets tickets_;
    ClusterChannels channels_;
    std::unique_ptr<ClusterTables> tables_;
    Parts parts_;
};

}  // namespace hokm::server
