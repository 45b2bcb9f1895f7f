#pragma once
// The sockets other nodes of a cluster hold, as the registry reaches them: presence,
// and envelopes for sessions and users that are not here. A node alone has none.

#include <string>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

class RemoteSessions {
public:
    virtual ~RemoteSessions() = default;
    // A socket of this node opened or closed.
    virtual void SessionOpened(const Presence& who) = 0;
    virtual void SessionClosed(const Presence& who) = 0;
    // To a session this node does not hold; dropped when no node is known to hold it.
    virtual void SendToSession(const std::string& sessionId, const std::string& envelope) = 0;
    // To the user's sockets on the other nodes.
    virtual void SendToUser(const std::string& userId, const std::string& envelope) = 0;
    virtual void CloseUser(const std::string& userId, const std::string& reason) = 0;
    virtual bool OnlineElsewhere(const std::string& userId) = 0;
};

}  // namespace hokm::server
