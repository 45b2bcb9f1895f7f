#pragma once
// Where the matchmaker's tickets wait: this node's own matchmaker, or the pool a cluster
// shares. Called on the hub's matchmaker loop only.

#include <cstdint>
#include <string>
#include <vector>

namespace hokm::server {

struct MatchmakerTicket;

class TicketPool {
public:
    virtual ~TicketPool() = default;
    // A user holds one ticket: a new one replaces the old.
    virtual void Add(MatchmakerTicket ticket) = 0;
    // Only the session that holds a ticket can remove it.
    virtual bool Remove(const std::string& sessionId, const std::string& ticket) = 0;
    virtual void RemoveSession(const std::string& sessionId) = 0;
    // The groups formed now whose match this node makes.
    virtual std::vector<std::vector<MatchmakerTicket>> Process(std::int64_t nowMs) = 0;
};

}  // namespace hokm::server
