#pragma once
// The connected sockets by session and by user: delivers envelopes from any
// thread (matches, notifications) and answers who is online. In a cluster, what is
// not here goes to the other nodes (RemoteSessions); the Local calls stay on this node.

#include <unordered_map>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>
#include <string>

#include "gameserver/api/SessionDirectory.h"
#include "gameserver/match/LocalSessions.h"
#include "gameserver/match/MatchTypes.h"
#include "gameserver/net/RealtimeSession.h"
#include "gameserver/match/RemoteSessions.h"

namespace hokm::server {

class SessionRegistry : public EnvelopeSender, public SessionDirectory, public LocalSessions {
public:
    void Add(const std::shared_ptr<RealtimeSession>& session);
    void Remove(const std::string& sessionId);
    std::size_t Count() const;

    void SendEnvelope(const std::string& sessionId, std::string envelopeJson) override;
    bool IsOnline(const std::string& userId) const override;
    void SendToUser(const std::string& userId, const std::string& envelopeJson) override;
    void CloseUser(const std::string& userId, const std::string& reason) override;
    void CloseAll(const std::string& reason);

    // Before serving: the cluster's other nodes.
    void SetRemote(RemoteSessions* remote) override { remote_ = remote; }
    // Only this node's sockets (what another node sent here).
    bool DeliverLocal(const std::string& sessionId, std::string envelopeJson) override;
    void SendToLocalUser(const std::string& userId, const std::string& envelopeJson) override;
    void CloseLocalUser(const std::string& userId, const std::string& reason) override;

private:
    std::vector<std::shared_ptr<RealtimeSession>> SessionsOf(const std::string& userId);

    mutable std::mutex mutex_;
    struct Entry {
        std::weak_ptr<RealtimeSession> session;
        Presence who;
    };
    RemoteSessions* remote_ = nullptr;
    std::unordered_map<std::string, Entry> sessions_;
    std::unordered_map<std::string, std::unordered_set<std::string>> byUser_;
};

}  // namespace hokm::server
