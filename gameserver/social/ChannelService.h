#pragma once
// Chat channels: rooms by name, direct channels between two friends, and group
// channels whose members the server names (a custom table's lobby). A socket joins
// a channel to write to it and to hear it; every message goes to every socket
// joined at that moment, the sender's own included, and is stored when the
// sender joined with persistence. Content is kept and relayed as the sender's
// text; it is only checked to be a JSON object within the size limit.

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/api/NotificationService.h"
#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/match/MatchTypes.h"
#include "gameserver/api/RateLimiter.h"
#include "gameserver/social/ChannelAddress.h"
#include "gameserver/social/ChannelRelay.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

struct ChannelJoin {
    int type = 0;        // 1 room, 2 direct, 3 group
    std::string target;  // the room name, the other user's id, or the group id
    bool persistence = true;
    bool hidden = false;  // not listed among the channel's presences
};

class ChannelService {
public:
    ChannelService(Store& store, NotificationService& notifications, EnvelopeSender& out, const UtcClock& clock,
                   const SocialSettings& settings);

    // Each throws ApiError: InvalidArgument, NotFound or PermissionDenied for what the caller may not do,
    // ResourceExhausted when the caller writes faster than the chat rate.
    nlohmann::ordered_json Join(const Presence& who, const ChannelJoin& request);
    void Leave(const Presence& who, const std::string& channelId);
    // Sends the message to every joined socket and returns the sender's acknowledgement.
    nlohmann::ordered_json Write(const Presence& who, const std::string& channelId, const std::string& content);
    void SessionClosed(const Presence& who);
    // Stored messages, newest first unless `forward`; the cursor (from an earlier answer) overrides the direction.
    nlohmann::json History(const std::string& userId, const std::string& channelId, int limit, bool forward,
                           const std::string& cursor);

    // Group channels: only members join them and read their history. Closing one removes its
    // joined sockets and its stored messages.
    void OpenGroup(const std::string& groupId, const std::vector<std::string>& memberIds);
    void AddGroupMember(const std::string& groupId, const std::string& userId);
    void RemoveGroupMember(const std::string& groupId, const std::string& userId);
    void CloseGroup(const std::string& groupId);

    std::size_t JoinedSockets(const std::string& channelId) const;

    // Before serving: the members other nodes of the cluster hold.
    void SetRelay(ChannelRelay* relay) { relay_ = relay; }
    // A message another node relayed: to this node's joined sockets.
    void DeliverLocal(const std::string& channelId, const std::string& envelope);

private:
    using Member = ChannelMember;
    struct Channel {
        ChannelAddress address;
        std::unordered_map<std::string, Member> members;  // by session id
        // Held from storing a message to handing it to every socket: all hear one order, the history's.
        std::shared_ptr<std::mutex> order = std::make_shared<std::mutex>();
    };

    ChannelAddress Resolve(const Presence& who, const ChannelJoin& request);
    ChannelAddress ParseId(const std::string& channelId) const;
    void CheckDirectAllowed(const std::string& userId, const std::string& otherId);
    void CheckGroupMember(const std::string& groupId, const std::string& userId) const;
    // Per user and channel: a flood of one conversation, while writing into several (the first
    // message of many direct channels at start-up) is left to the socket's own rate limit.
    void CheckRate(const std::string& userId, const std::string& channelId);
    void NotifyDirectJoin(const Presence& who, const ChannelAddress& address);
    // Removes one session from one channel; the lock is held.
    void DropMember(const std::string& channelId, const std::string& sessionId);
    std::vector<std::string> LocalSessions(const std::string& channelId) const;

    Store& store_;
    NotificationService& notifications_;
    EnvelopeSender& out_;
    const UtcClock& clock_;
    const SocialSettings& settings_;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Channel> channels_;                   // joined channels by id
    std::unordered_map<std::string, std::set<std::string>> bySession_;    // channel ids of each session
    std::unordered_map<std::string, std::set<std::string>> groups_;       // member user ids of each group
    std::unordered_map<std::string, RateLimiter> rates_;                  // by user and channel
    std::size_t writesSinceSweep_ = 0;
    ChannelRelay* relay_ = nullptr;
};

}  // namespace hokm::server
