/*
 * Keeps the match directory in Redis and passes envelopes to the node that runs the match. Forward
 * looks up the owner, publishes an F message and notes in reached_ which nodes the session has
 * touched. The owner learns where the session lives and gives the envelope to its hub as if the
 * sender were local. When the socket closes, LocalSessionClosed sends X to each node noted, which
 * closes the session in the hub and then forgets its route.
 */
#include "gameserver/cluster/ClusterMatches.h"

#include "gameserver/match/MatchHub.h"
#include "platform/Log.h"

namespace hokm::server {

namespace {
constexpr std::size_t kOwnerCacheLimit = 100000;
}  // namespace

ClusterMatches::ClusterMatches(ClusterBus& bus, ClusterSessions& sessions, MatchHub& hub, EndMatch endMatch)
    : bus_(bus), sessions_(sessions), hub_(hub), endMatch_(std::move(endMatch)) {
    // Forwarded: origin node, user id, session id, user name, envelope.
    bus_.On('F', 5, [this](const ClusterBus::Fields& f) {
        // Learned before the envelope is handled, so that an answer sent during the handling
        // already finds its way back to the origin node.
        sessions_.Learn(f[2], f[0]);
        const auto envelope = nlohmann::json::parse(f[4], nullptr, false);
        if (envelope.is_object()) hub_.HandleEnvelope(Presence{f[1], f[2], f[3]}, envelope);
    });
    // A forwarding session closed: user id, session id, user name.
    bus_.On('X', 3, [this](const ClusterBus::Fields& f) {
        hub_.SessionClosed(Presence{f[0], f[1], f[2]});
        sessions_.Forget(f[1]);
    });
    bus_.OnReap([this](const std::string& node) { Reap(node); });
    // ClusterSessions calls this when a local socket closes; it is the single slot for that
    // callback.
    sessions_.onLocalClose = [this](const Presence& who) { LocalSessionClosed(who); };
}

void ClusterMatches::MatchCreated(const std::string& matchId) {
    try {
        bus_.Redis().Pipeline({{"HSET", bus_.Key("matches"), matchId, bus_.Id()},
                               {"SADD", bus_.Key("node-matches:" + bus_.Id()), matchId}});
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster directory: ") + e.what());
    }
}

void ClusterMatches::MatchRemoved(const std::string& matchId) {
    try {
        bus_.Redis().Pipeline({{"HDEL", bus_.Key("matches"), matchId},
                               {"SREM", bus_.Key("node-matches:" + bus_.Id()), matchId}});
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster directory: ") + e.what());
    }
}

std::string ClusterMatches::OwnerOf(const std::string& matchId) {
    {
        std::lock_guard lock(mutex_);
        const auto it = owners_.find(matchId);
        if (it != owners_.end()) return it->second;
    }
    std::string owner = bus_.Redis().Command({"HGET", bus_.Key("matches"), matchId}).text;
    // An unknown match is not cached, so one that is created later can still be found.
    if (owner.empty()) return owner;
    std::lock_guard lock(mutex_);
    // A match keeps its owner, so a cached entry needs no refresh. At the limit the whole cache is
    // emptied and refills from Redis.
    if (owners_.size() >= kOwnerCacheLimit) owners_.clear();
    owners_[matchId] = owner;
    return owner;
}

bool ClusterMatches::Forward(const Presence& who, const std::string& matchId, const std::string& key,
                             const nlohmann::json& body, const std::string& cid) {
    if (matchId.empty()) return false;
    try {
        const std::string owner = OwnerOf(matchId);
        // False tells the caller that nothing was forwarded: the match is unknown, runs on this
        // node, or belongs to a node that is not live.
        if (owner.empty() || owner == bus_.Id() || !bus_.IsLive(owner)) return false;
        nlohmann::json envelope = {{key, body}};
        if (!cid.empty()) envelope["cid"] = cid;
        bus_.Publish(owner, 'F', {bus_.Id(), who.userId, who.sessionId, who.username, envelope.dump()});
        // Noted after the F message is queued. The outbox keeps its order, so an X sent for this
        // entry follows that F.
        std::lock_guard lock(mutex_);
        reached_[who.sessionId].insert(owner);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster forward: ") + e.what());
        return false;
    }
}

void ClusterMatches::LocalSessionClosed(const Presence& who) {
    std::set<std::string> nodes;
    {
        std::lock_guard lock(mutex_);
        const auto it = reached_.find(who.sessionId);
        if (it == reached_.end()) return;
        // Taken out under the lock and published after it, so a second close of the same session
        // finds nothing and sends nothing.
        nodes = std::move(it->second);
        reached_.erase(it);
    }
    for (const auto& node : nodes) {
        try {
            bus_.Publish(node, 'X', {who.userId, who.sessionId, who.username});
        } catch (const std::exception& e) {
            Log::Error(std::string("cluster forward: ") + e.what());
        }
    }
}

void ClusterMatches::Reap(const std::string& node) {
    const std::string set = bus_.Key("node-matches:" + node);
    for (const auto& matchId : bus_.Redis().Command({"SMEMBERS", set}).Strings()) {
        // The store closes each entry once, whoever asks and however often.
        endMatch_(matchId);
        // Each match leaves the directory only after endMatch_ returns. If that throws on the
        // third of five matches, the first two are done and the other three remain in the set for
        // another reaping.
        bus_.Redis().Pipeline({{"HDEL", bus_.Key("matches"), matchId}, {"SREM", set, matchId}});
    }
}

}  // namespace hokm::server
