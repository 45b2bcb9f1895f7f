#pragma once
// The cluster matchmaker's lease: one node at a time groups the shared tickets. Taking or
// renewing it is one step in Redis (a script), so a lease that expires meanwhile is never
// renewed for another holder; and a pass commits its groups in one step too, only while it
// still holds the lease and every ticket of them still waits: a pass that outlived its lease,
// or raced a player's cancel, takes nothing.

#include <string>
#include <vector>

#include "gameserver/cluster/RedisConnection.h"

namespace hokm::server {

class MatchmakerLease {
public:
    MatchmakerLease(std::string key, std::string holder, int leaseMs);

    // Takes the lease when it is free, renews it when this node holds it; false when another does.
    bool Hold(RedisConnection& redis) const;
    // Removes the tickets from the hash at once, if this node holds the lease and all of them are
    // there; otherwise removes nothing and answers false.
    bool Take(RedisConnection& redis, const std::string& hash, const std::vector<std::string>& tickets) const;

private:
    std::string key_;
    std::string holder_;
    std::string leaseMs_;
};

}  // namespace hokm::server
