#pragma once
// The sockets this node holds, as a cluster reaches them: what another node sent here is
// delivered to these only, and the way to the other nodes' sockets is set before serving.

#include <string>

#include "gameserver/match/RemoteSessions.h"

namespace hokm::server {

class LocalSessions {
public:
    virtual ~LocalSessions() = default;
    virtual void SetRemote(RemoteSessions* remote) = 0;
    virtual bool DeliverLocal(const std::string& sessionId, std::string envelopeJson) = 0;
    virtual void SendToLocalUser(const std::string& userId, const std::string& envelopeJson) = 0;
    virtual void CloseLocalUser(const std::string& userId, const std::string& reason) = 0;
};

}  // namespace hokm::server
