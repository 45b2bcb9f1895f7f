#pragma once
// Presence across the cluster: which nodes hold each user's sockets (a Redis hash per
// user, written when a node's first socket of the user opens and its last one closes),
// and envelopes to sessions and users on other nodes through their node channels.

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/match/RemoteSessions.h"

namespace hokm::server {

class LocalSessions;

class ClusterSessions : public RemoteSessions {
public:
    ClusterSessions(ClusterBus& bus, LocalSessions& registry);

    void SessionOpened(const Presence& who) override;
    void SessionClosed(const Presence& who) override;
    void SendToSession(const std::string& sessionId, const std::string& envelope) override;
    void SendToUser(const std::string& userId, const std::string& envelope) override;
    void CloseUser(const std::string& userId, const std::string& reason) override;
    bool OnlineElsewhere(const std::string& userId) override;

    // Where a session of another node lives, learned from what it sent or from its ticket.
    void Learn(const std::string& sessionId, const std::string& node);
    void Forget(const std::string& sessionId);
    // Called when a socket of this node closes, after presence is updated.
    std::function<void(const Presence&)> onLocalClose;

private:
    std::vector<std::string> NodesOf(const std::string& userId);
    void ForgetNode(const std::string& node);
    void Reap(const std::string& node);

    ClusterBus& bus_;
    LocalSessions& registry_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> localSockets_;       // by user
    std::unordered_map<std::string, std::string> remote_;     // session -> node
};

}  // namespace hokm::server
