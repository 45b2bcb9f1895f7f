/*
 * Tracks which nodes a user is connected to and routes envelopes to sessions and users on other
 * nodes. Presence lives in Redis, a hash per user and a set per node, and localSockets_ decides
 * when this node's entry changes. User messages go to the live nodes in that hash. Session
 * messages use remote_ instead, a local map filled by Learn when an envelope is forwarded here and
 * cleared by Forget or when the node is gone.
 */
#include "gameserver/cluster/ClusterSessions.h"

#include "gameserver/match/LocalSessions.h"
#include "platform/Log.h"

namespace hokm::server {

namespace {

// Redis being away costs the cluster's reach, never this node's own work.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // Logged and swallowed, so callers go on with whatever default they set before the call.
        Log::Error(std::string("cluster ") + what + ": " + e.what());
    }
}

}  // namespace

ClusterSessions::ClusterSessions(ClusterBus& bus, LocalSessions& registry) : bus_(bus), registry_(registry) {
    bus_.On('S', 2, [this](const ClusterBus::Fields& f) { registry_.DeliverLocal(f[0], f[1]); });
    bus_.On('U', 2, [this](const ClusterBus::Fields& f) { registry_.SendToLocalUser(f[0], f[1]); });
    bus_.On('C', 2, [this](const ClusterBus::Fields& f) { registry_.CloseLocalUser(f[0], f[1]); });
    bus_.OnNodeGone([this](const std::string& node) { ForgetNode(node); });
    bus_.OnReap([this](const std::string& node) { Reap(node); });
}

void ClusterSessions::SessionOpened(const Presence& who) {
    Guarded("presence", [&] {
        std::lock_guard lock(mutex_);
        // Only the first socket writes. For a user with two sockets here, opening counts 1 and
        // writes, then 2 and returns; closing counts 1 and returns, then 0 and removes the entry.
        if (++localSockets_[who.userId] > 1) return;
        bus_.Redis().Pipeline({{"HSET", bus_.Key("presence:" + who.userId), bus_.Id(), "1"},
                               {"SADD", bus_.Key("node-users:" + bus_.Id()), who.userId}});
    });
}

void ClusterSessions::SessionClosed(const Presence& who) {
    Guarded("presence", [&] {
        // Held across the Redis write, as in SessionOpened, so that a close and a reopening of the
        // same user reach Redis in the order they were counted.
        std::lock_guard lock(mutex_);
        const auto it = localSockets_.find(who.userId);
        if (it == localSockets_.end() || --it->second > 0) return;
        localSockets_.erase(it);
        bus_.Redis().Pipeline({{"HDEL", bus_.Key("presence:" + who.userId), bus_.Id()},
                               {"SREM", bus_.Key("node-users:" + bus_.Id()), who.userId}});
    });
    // The returns above leave just the lambda, so this runs for every closed socket, not only the
    // user's last, and also when Redis fails.
    if (onLocalClose) onLocalClose(who);
}

void ClusterSessions::Learn(const std::string& sessionId, const std::string& node) {
    // A session of this node needs no route; with one, SendToSession would publish to the node's
    // own channel.
    if (node == bus_.Id()) return;
    std::lock_guard lock(mutex_);
    remote_[sessionId] = node;
}

void ClusterSessions::Forget(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    remote_.erase(sessionId);
}

void ClusterSessions::ForgetNode(const std::string& node) {
    std::lock_guard lock(mutex_);
    std::erase_if(remote_, [&](const auto& entry) { return entry.second == node; });
}

void ClusterSessions::SendToSession(const std::string& sessionId, const std::string& envelope) {
    std::string node;
    {
        std::lock_guard lock(mutex_);
        const auto it = remote_.find(sessionId);
        // A session that was never learned or is already forgotten has no known node, and its
        // envelope is dropped.
        if (it == remote_.end()) return;
        node = it->second;
    }
    Guarded("send", [&] { bus_.Publish(node, 'S', {sessionId, envelope}); });
}

std::vector<std::string> ClusterSessions::NodesOf(const std::string& userId) {
    std::vector<std::string> nodes;
    // This node is left out, and so are nodes whose entries have not been reaped yet. Redis errors
    // pass to the callers, which wrap the call in Guarded.
    for (auto& node : bus_.Redis().Command({"HKEYS", bus_.Key("presence:" + userId)}).Strings())
        if (node != bus_.Id() && bus_.IsLive(node)) nodes.push_back(std::move(node));
    return nodes;
}

void ClusterSessions::SendToUser(const std::string& userId, const std::string& envelope) {
    Guarded("send", [&] {
        for (const auto& node : NodesOf(userId)) bus_.Publish(node, 'U', {userId, envelope});
    });
}

void ClusterSessions::CloseUser(const std::string& userId, const std::string& reason) {
    Guarded("close", [&] {
        for (const auto& node : NodesOf(userId)) bus_.Publish(node, 'C', {userId, reason});
    });
}

bool ClusterSessions::OnlineElsewhere(const std::string& userId) {
    // Stays false when Redis cannot be asked, so an unknown answer counts as offline.
    bool online = false;
    Guarded("presence", [&] { online = !NodesOf(userId).empty(); });
    return online;
}

void ClusterSessions::Reap(const std::string& node) {
    const std::string users = bus_.Key("node-users:" + node);
    std::vector<std::vector<std::string>> drops;
    for (const auto& user : bus_.Redis().Command({"SMEMBERS", users}).Strings())
        drops.push_back({"HDEL", bus_.Key("presence:" + user), node});
    // Deleted after the presence entries it lists, since without the set a repeated reaping could
    // not find them.
    drops.push_back({"DEL", users});
    bus_.Redis().Pipeline(drops);
}

}  // namespace hokm::server
