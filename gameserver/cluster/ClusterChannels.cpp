/*
 * Mirrors this node's channel memberships into Redis and carries chat messages to the other nodes.
 * Joined and Left keep a member hash and a node hash per channel, plus a set per node of what it
 * holds; joined_ counts local sockets, so the node hash changes just at a channel's first join and
 * last leave. Relay reads the node hash and publishes R messages, which the receiving node hands
 * to DeliverLocal. Reap walks a leaving or gone node's set to undo its entries.
 */
#include "gameserver/cluster/ClusterChannels.h"

#include "gameserver/social/ChannelService.h"
#include "platform/Log.h"

namespace hokm::server {

ClusterChannels::ClusterChannels(ClusterBus& bus, ChannelService& channels) : bus_(bus), channels_(channels) {
    bus_.On('R', 2, [this](const ClusterBus::Fields& f) { channels_.DeliverLocal(f[0], f[1]); });
    bus_.OnReap([this](const std::string& node) { Reap(node); });
}

void ClusterChannels::Joined(const std::string& channelId, const ChannelMember& m) {
    const std::string member = nlohmann::json{{"user_id", m.who.userId},
                                              {"session_id", m.who.sessionId},
                                              {"username", m.who.username},
                                              {"persistence", m.persistence},
                                              {"hidden", m.hidden},
                                              {"node", bus_.Id()}}
                                   .dump();
    try {
        // Held across the Redis write so that the count and the node hash change in the same
        // order. Otherwise a last leave could delete the node's entry just after a new first join
        // had set it.
        std::lock_guard lock(mutex_);
        std::vector<std::vector<std::string>> writes{
            {"HSET", bus_.Key("chan:" + channelId + ":members"), m.who.sessionId, member},
            {"SADD", bus_.Key("node-chans:" + bus_.Id()), channelId + '\n' + m.who.sessionId}};
        if (++joined_[channelId] == 1) writes.push_back({"HSET", bus_.Key("chan:" + channelId + ":nodes"), bus_.Id(), "1"});
        bus_.Redis().Pipeline(writes);
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster channels: ") + e.what());
    }
}

void ClusterChannels::Left(const std::string& channelId, const std::string& sessionId) {
    try {
        std::lock_guard lock(mutex_);
        std::vector<std::vector<std::string>> writes{
            {"HDEL", bus_.Key("chan:" + channelId + ":members"), sessionId},
            {"SREM", bus_.Key("node-chans:" + bus_.Id()), channelId + '\n' + sessionId}};
        const auto it = joined_.find(channelId);
        // With two local sockets the first leave brings the count to 1 and keeps the node listed;
        // the second brings it to 0 and unlists it.
        if (it != joined_.end() && --it->second <= 0) {
            joined_.erase(it);
            writes.push_back({"HDEL", bus_.Key("chan:" + channelId + ":nodes"), bus_.Id()});
        }
        bus_.Redis().Pipeline(writes);
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster channels: ") + e.what());
    }
}

std::vector<ChannelMember> ClusterChannels::MembersElsewhere(const std::string& channelId) {
    std::vector<ChannelMember> members;
    try {
        for (const auto& text : bus_.Redis().Command({"HVALS", bus_.Key("chan:" + channelId + ":members")}).Strings()) {
            // Parsing without exceptions yields a discarded value for bad text, which is not an
            // object and is skipped below.
            const auto j = nlohmann::json::parse(text, nullptr, false);
            // Entries of a gone node stay in the hash until it is reaped, so they are filtered
            // here by liveness.
            if (!j.is_object() || j.value("node", "") == bus_.Id() || !bus_.IsLive(j.value("node", ""))) continue;
            members.push_back({{j.value("user_id", ""), j.value("session_id", ""), j.value("username", "")},
                               j.value("persistence", true),
                               j.value("hidden", false)});
        }
    } catch (const std::exception& e) {
        // The members read before the failure are still returned, so the list may be partial.
        Log::Error(std::string("cluster channels: ") + e.what());
    }
    return members;
}

void ClusterChannels::Relay(const std::string& channelId, const std::string& envelope) {
    try {
        for (const auto& node : bus_.Redis().Command({"HKEYS", bus_.Key("chan:" + channelId + ":nodes")}).Strings())
            if (node != bus_.Id() && bus_.IsLive(node)) bus_.Publish(node, 'R', {channelId, envelope});
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster channels: ") + e.what());
    }
}

void ClusterChannels::Reap(const std::string& node) {
    const std::string set = bus_.Key("node-chans:" + node);
    std::vector<std::vector<std::string>> drops;
    for (const auto& entry : bus_.Redis().Command({"SMEMBERS", set}).Strings()) {
        // The set entry is the channel id, a newline and the session id. It is cut at the first
        // newline, so a channel id must not contain one.
        const auto cut = entry.find('\n');
        if (cut == std::string::npos) continue;
        const std::string channelId = entry.substr(0, cut);
        drops.push_back({"HDEL", bus_.Key("chan:" + channelId + ":members"), entry.substr(cut + 1)});
        drops.push_back({"HDEL", bus_.Key("chan:" + channelId + ":nodes"), node});
    }
    // The set is the only list of what to undo, so it goes after the entries it names. An
    // exception here reaches the bus, which keeps the node's mark for another try.
    drops.push_back({"DEL", set});
    bus_.Redis().Pipeline(drops);
}

}  // namespace hokm::server
