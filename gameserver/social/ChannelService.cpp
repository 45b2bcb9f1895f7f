/*
 * Runs chat channels: sockets join, write and leave, and stored messages can be listed page by
 * page. Membership is kept twice, as the members of each channel and the channel ids of each
 * session, and Join and DropMember change both together under mutex_. Write checks membership and
 * content, stores the message if the sender's membership is persistent, then sends it to local
 * sockets and through the relay to other nodes. Groups exist in memory only and must be opened
 * before anyone can join their channel.
 */
#include "gameserver/social/ChannelService.h"

#include <algorithm>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/TimeText.h"
#include "gameserver/api/Uuid.h"
#include "gameserver/social/FriendService.h"

namespace hokm::server {

namespace {

using Json = nlohmann::ordered_json;

// Limits the presences in a join answer, not the number of members.
constexpr std::size_t kListedPresences = 100;
// Number of rate checks between two cleanups of the limiters.
constexpr std::size_t kSweepEvery = 256;

Json PresenceJson(const Presence& p, bool persistence) {
    return {{"user_id", p.userId}, {"session_id", p.sessionId}, {"username", p.username}, {"persistence", persistence}};
}

void AddAddress(Json& json, const ChannelAddress& a) {
    json["room_name"] = a.RoomName();
    json["group_id"] = a.GroupId();
    json["user_id_one"] = a.UserIdOne();
    json["user_id_two"] = a.UserIdTwo();
}

// Used for both live envelopes and history, so clients get the same fields from each. Both times
// come from the creation time.
Json MessageJson(const ChannelMessageRecord& m, const ChannelAddress& a, bool persistent) {
    Json json = {{"channel_id", m.channelId},
                 {"message_id", m.id},
                 {"code", 0},
                 {"sender_id", m.senderId},
                 {"username", m.username},
                 {"content", m.content},
                 {"create_time", IsoSeconds(m.createTime)},
                 {"update_time", IsoSeconds(m.createTime)},
                 {"persistent", persistent}};
    AddAddress(json, a);
    return json;
}

double Seconds(std::int64_t ms) { return static_cast<double>(ms) / 1000.0; }

// "f123" lists after message 123 oldest first, "b123" before it newest first.
struct HistoryCursor {
    bool forward = false;
    std::int64_t seq = 0;
};

// "b123" gives backward from 123; "b", "x12" and "f1a" give nothing.
std::optional<HistoryCursor> ParseCursor(const std::string& text) {
    if (text.size() < 2 || text.size() > 20 || (text[0] != 'f' && text[0] != 'b') ||
        text.find_first_not_of("0123456789", 1) != std::string::npos)
        return std::nullopt;
    return HistoryCursor{text[0] == 'f', std::stoll(text.substr(1))};
}

std::string CursorText(bool forward, std::int64_t seq) { return (forward ? "f" : "b") + std::to_string(seq); }

}  // namespace

ChannelService::ChannelService(Store& store, NotificationService& notifications, EnvelopeSender& out,
                               const UtcClock& clock, const SocialSettings& settings)
    : store_(store), notifications_(notifications), out_(out), clock_(clock), settings_(settings) {}

ChannelAddress ChannelService::ParseId(const std::string& channelId) const {
    const auto address = ChannelAddress::Parse(channelId);
    if (!address) throw ApiError(ErrorCode::InvalidArgument, "Invalid channel id.");
    return *address;
}

// Friendship is stored per direction, and both directions must say friends; a one-sided state is
// not enough.
void ChannelService::CheckDirectAllowed(const std::string& userId, const std::string& otherId) {
    if (store_.FriendState(userId, otherId) != kFriends || store_.FriendState(otherId, userId) != kFriends)
        throw ApiError(ErrorCode::PermissionDenied, "Direct chat is open only between friends.");
}

// The caller must hold mutex_, since this reads groups_.
void ChannelService::CheckGroupMember(const std::string& groupId, const std::string& userId) const {
    const auto group = groups_.find(groupId);
    if (group == groups_.end()) throw ApiError(ErrorCode::NotFound, "Group not found: " + groupId);
    if (!group->second.count(userId)) throw ApiError(ErrorCode::PermissionDenied, "Not a member of this group.");
}

// Turns a join request into an address, or throws. Rooms are open to everyone, a direct channel
// needs an existing account that is a friend, and a group needs membership.
ChannelAddress ChannelService::Resolve(const Presence& who, const ChannelJoin& request) {
    // Checked before the cast below, so that the switch sees only the three known values.
    if (request.type < 1 || request.type > 3)
        throw ApiError(ErrorCode::InvalidArgument, "Channel type must be 1 (room), 2 (direct) or 3 (group).");
    if (!ChannelAddress::ValidLabel(request.target))
        throw ApiError(ErrorCode::InvalidArgument, "Channel target must be 1 to 64 bytes without control characters.");
    switch (static_cast<ChannelType>(request.type)) {
        case ChannelType::Room: return ChannelAddress::Room(request.target);
        case ChannelType::Direct:
            if (request.target == who.userId)
                throw ApiError(ErrorCode::InvalidArgument, "A direct channel needs another user.");
            if (!store_.FindAccount(request.target))
                throw ApiError(ErrorCode::NotFound, "User not found: " + request.target);
            CheckDirectAllowed(who.userId, request.target);
            return ChannelAddress::Direct(who.userId, request.target);
        case ChannelType::Group: {
            std::lock_guard lock(mutex_);
            CheckGroupMember(request.target, who.userId);
            return ChannelAddress::Group(request.target);
        }
    }
    throw ApiError(ErrorCode::InvalidArgument, "Unknown channel type.");
}

// Joins one socket to a channel and answers with the members present. Joining again is allowed: it
// replaces the persistence and hidden flags and sends no second notification.
Json ChannelService::Join(const Presence& who, const ChannelJoin& request) {
    const ChannelAddress address = Resolve(who, request);
    Json answer = {{"id", address.Id()}};
    bool freshJoin = false;
    bool otherJoined = false;
    {
        std::lock_guard lock(mutex_);
        // Resolve has released mutex_ since its own check, so a member removed in between must be
        // caught here.
        if (address.Type() == ChannelType::Group) CheckGroupMember(address.GroupId(), who.userId);  // may have changed
        auto& joined = bySession_[who.sessionId];
        // The limit applies to new channels only: a socket at its limit may still rejoin a channel
        // it is in.
        if (!joined.count(address.Id()) && joined.size() >= settings_.channelsPerSocket)
            throw ApiError(ErrorCode::InvalidArgument, "A socket joins at most " +
                                                           std::to_string(settings_.channelsPerSocket) + " channels.");
        freshJoin = joined.insert(address.Id()).second;
        auto it = channels_.find(address.Id());
        if (it == channels_.end()) it = channels_.emplace(address.Id(), Channel{address, {}}).first;
        auto& channel = it->second;
        // The joining socket is entered before the listing, so it finds itself among the presences
        // unless it is hidden.
        channel.members[who.sessionId] = {who, request.persistence, request.hidden};
        Json presences = Json::array();
        // Serves local members and those on other nodes alike, so the limit of 100 covers both
        // together. A hidden member is left out of the list but still counts as the other user
        // being there.
        auto list = [&](const Member& member) {
            if (member.who.userId != who.userId && address.Type() == ChannelType::Direct) otherJoined = true;
            if (!member.hidden && presences.size() < kListedPresences)
                presences.push_back(PresenceJson(member.who, member.persistence));
        };
        for (const auto& [session, member] : channel.members) list(member);
        // Without a relay only this node's members are listed.
        if (relay_) {
            relay_->Joined(address.Id(), channel.members.at(who.sessionId));
            for (const Member& member : relay_->MembersElsewhere(address.Id())) list(member);
        }
        answer["presences"] = presences;
    }
    answer["self"] = PresenceJson(who, request.persistence);
    AddAddress(answer, address);
    // Notifies only when the other user has no socket in the channel, here or on another node. It
    // runs after mutex_ is released, because it goes to the store.
    if (freshJoin && address.Type() == ChannelType::Direct && !otherJoined) NotifyDirectJoin(who, address);
    return answer;
}

void ChannelService::NotifyDirectJoin(const Presence& who, const ChannelAddress& address) {
    // One waiting notification per pair is enough: the other player has not opened it yet.
    const std::string& other = address.Other(who.userId);
    // The test and the send share one transaction, so they act on the same state of the
    // notifications.
    store_.Transaction([&] {
        if (store_.HasNotificationFrom(other, who.userId, kNotifyDirectChat)) return;
        notifications_.Send(other, who.username + " wants to chat", {{"username", who.username}}, kNotifyDirectChat,
                            who.userId, true);
    });
}

// Removes one session from one channel in both maps, and drops entries that become empty. The
// caller must hold mutex_. A channel or session that is not there is ignored.
void ChannelService::DropMember(const std::string& channelId, const std::string& sessionId) {
    const auto channel = channels_.find(channelId);
    if (channel != channels_.end()) {
        // The relay hears of a departure only if the session really was a member.
        if (channel->second.members.erase(sessionId) && relay_) relay_->Left(channelId, sessionId);
        if (channel->second.members.empty()) channels_.erase(channel);
    }
    const auto joined = bySession_.find(sessionId);
    if (joined != bySession_.end()) {
        joined->second.erase(channelId);
        if (joined->second.empty()) bySession_.erase(joined);
    }
}

void ChannelService::Leave(const Presence& who, const std::string& channelId) {
    // Called only to refuse a malformed id; leaving a channel that was not joined does nothing.
    ParseId(channelId);
    std::lock_guard lock(mutex_);
    DropMember(channelId, who.sessionId);
}

void ChannelService::SessionClosed(const Presence& who) {
    std::lock_guard lock(mutex_);
    const auto joined = bySession_.find(who.sessionId);
    if (joined == bySession_.end()) return;
    // A copy, because DropMember erases from this very set and removes it once it is empty.
    const std::set<std::string> ids = joined->second;
    for (const auto& id : ids) DropMember(id, who.sessionId);
}

// Allows or refuses one message per user and channel, so a user's sockets share one allowance in a
// channel.
void ChannelService::CheckRate(const std::string& userId, const std::string& channelId) {
    const double now = Seconds(clock_.NowMs());
    std::lock_guard lock(mutex_);
    if (++writesSinceSweep_ >= kSweepEvery) {
        writesSinceSweep_ = 0;
        // Keeps rates_ from growing with every pair that ever wrote; a dropped pair gets a new
        // limiter on its next message.
        std::erase_if(rates_, [&](const auto& entry) { return entry.second.Rested(now); });
    }
    // A valid channel id holds no control characters, so the newline separates the two parts
    // clearly. An existing limiter is kept, and the settings apply only to a new one.
    auto& limiter =
        rates_.try_emplace(userId + '\n' + channelId, settings_.chatMessagesPerSecond, settings_.chatBurst).first->second;
    if (!limiter.Allow(now))
        throw ApiError(ErrorCode::ResourceExhausted, "Too many chat messages; wait a moment before writing again.");
}

// Sends one message and returns the acknowledgement for the writer. The rate check comes last, so
// a message refused for its content or for lost friendship uses up no allowance.
Json ChannelService::Write(const Presence& who, const std::string& channelId, const std::string& content) {
    const ChannelAddress address = ParseId(channelId);
    bool persistence = false;
    std::shared_ptr<std::mutex> order;
    {
        std::lock_guard lock(mutex_);
        const auto channel = channels_.find(channelId);
        if (channel == channels_.end() || !channel->second.members.count(who.sessionId))
            throw ApiError(ErrorCode::PermissionDenied, "Join the channel before writing to it.");
        persistence = channel->second.members.at(who.sessionId).persistence;
        // The shared pointer keeps this mutex alive even if the last member leaves and the channel
        // is erased during the write.
        order = channel->second.order;
    }
    if (content.size() > settings_.chatMessageBytes)
        throw ApiError(ErrorCode::InvalidArgument,
                       "Message content must be at most " + std::to_string(settings_.chatMessageBytes) + " bytes.");
    // With exceptions switched off, bad JSON comes back as a discarded value. Arrays, strings and
    // numbers are valid JSON but are refused too.
    const auto parsed = nlohmann::json::parse(content, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw ApiError(ErrorCode::InvalidArgument, "Message content must be a JSON object.");
    // Asked again for every message, because a friendship can end while both users stay in the
    // channel.
    if (address.Type() == ChannelType::Direct) CheckDirectAllowed(address.UserIdOne(), address.UserIdTwo());
    CheckRate(who.userId, channelId);

    // Held through storing, sending and relaying, so two writers on this node cannot interleave
    // and sockets get messages in the order they were stored. mutex_ must be free here, as
    // LocalSessions takes it.
    std::lock_guard ordered(*order);
    ChannelMessageRecord message{0, NewUuid(), channelId, who.userId, who.username, content, clock_.NowMs()};
    // A message from a member without persistence is delivered live but never appears in History.
    if (persistence) store_.InsertChannelMessage(message);
    const std::string envelope = Json{{"channel_message", MessageJson(message, address, persistence)}}.dump();
    // The writer's own socket is in this list while it stays joined, so it gets the envelope as
    // well as the acknowledgement.
    for (const auto& session : LocalSessions(channelId)) out_.SendEnvelope(session, envelope);
    if (relay_) relay_->Relay(channelId, envelope);

    Json ack = {{"channel_id", channelId},
                {"message_id", message.id},
                {"code", 0},
                {"username", who.username},
                {"create_time", IsoSeconds(message.createTime)},
                {"update_time", IsoSeconds(message.createTime)},
                {"persistent", persistence}};
    AddAddress(ack, address);
    return ack;
}

// Lists one page of stored messages. Joining is not required: a room's history is open to any
// caller, a direct channel's to its two users and a group's to its members.
nlohmann::json ChannelService::History(const std::string& userId, const std::string& channelId, int limit,
                                       bool forward, const std::string& cursor) {
    const ChannelAddress address = ParseId(channelId);
    if (address.Type() == ChannelType::Direct && !address.Includes(userId))
        throw ApiError(ErrorCode::NotFound, "Channel not found.");
    if (address.Type() == ChannelType::Group) {
        std::lock_guard lock(mutex_);
        CheckGroupMember(address.GroupId(), userId);
    }
    if (limit < 1 || limit > 100) throw ApiError(ErrorCode::InvalidArgument, "limit must be between 1 and 100.");
    // Without a cursor the caller's direction counts; with one, the direction inside the cursor
    // replaces it.
    HistoryCursor from{forward, 0};
    if (!cursor.empty()) {
        const auto parsed = ParseCursor(cursor);
        if (!parsed) throw ApiError(ErrorCode::InvalidArgument, "cursor is invalid.");
        from = *parsed;
    }
    // One more than asked tells whether the listing goes on.
    auto messages = store_.ListChannelMessages(channelId, limit + 1, from.forward, from.seq);
    // With a limit of 20, the store is asked for 21: if 21 come back, the last is dropped and a
    // next page is offered.
    const bool more = static_cast<int>(messages.size()) > limit;
    if (more) messages.pop_back();
    nlohmann::json list = nlohmann::json::array();
    // Going through text turns the ordered JSON into the plain type returned here. Stored messages
    // are by nature persistent.
    for (const auto& m : messages) list.push_back(nlohmann::json::parse(MessageJson(m, address, true).dump()));
    nlohmann::json answer = {{"messages", list}};
    // Must follow the drop above, so the next page starts after the last message shown. With
    // cursor "f4", limit 2 and messages 5, 6 and 7 found, 7 is dropped and the cursors are "f6"
    // for next and "b5" for previous.
    if (more) answer["next_cursor"] = CursorText(from.forward, messages.back().seq);
    if (!cursor.empty() && !messages.empty()) answer["prev_cursor"] = CursorText(!from.forward, messages.front().seq);
    return answer;
}

// Opening a group that already exists replaces its member list; repeated ids collapse in the set.
void ChannelService::OpenGroup(const std::string& groupId, const std::vector<std::string>& memberIds) {
    if (!ChannelAddress::ValidLabel(groupId))
        throw ApiError(ErrorCode::InvalidArgument, "Group id must be 1 to 64 bytes without control characters.");
    std::lock_guard lock(mutex_);
    groups_[groupId] = std::set<std::string>(memberIds.begin(), memberIds.end());
}

void ChannelService::AddGroupMember(const std::string& groupId, const std::string& userId) {
    std::lock_guard lock(mutex_);
    const auto group = groups_.find(groupId);
    if (group == groups_.end()) throw ApiError(ErrorCode::NotFound, "Group not found: " + groupId);
    // Adding someone who is already a member changes nothing.
    group->second.insert(userId);
}

// Ends the membership and takes the user's sockets on this node out of the group's channel. An
// unknown group is ignored here, while adding to one is an error.
void ChannelService::RemoveGroupMember(const std::string& groupId, const std::string& userId) {
    std::lock_guard lock(mutex_);
    const auto group = groups_.find(groupId);
    if (group == groups_.end()) return;
    group->second.erase(userId);
    const std::string id = ChannelAddress::Group(groupId).Id();
    const auto channel = channels_.find(id);
    if (channel == channels_.end()) return;
    // Collected first, because DropMember erases from the member map and may erase the channel
    // itself. One user can have several sockets.
    std::vector<std::string> sessions;
    for (const auto& [session, member] : channel->second.members)
        if (member.who.userId == userId) sessions.push_back(session);
    for (const auto& session : sessions) DropMember(id, session);
}

// Forgets the group, empties its channel on this node and deletes its stored messages. The
// messages are deleted even if the group was not open.
void ChannelService::CloseGroup(const std::string& groupId) {
    const std::string id = ChannelAddress::Group(groupId).Id();
    {
        std::lock_guard lock(mutex_);
        groups_.erase(groupId);
        const auto channel = channels_.find(id);
        if (channel != channels_.end()) {
            std::vector<std::string> sessions;
            for (const auto& [session, member] : channel->second.members) sessions.push_back(session);
            for (const auto& session : sessions) DropMember(id, session);
        }
    }
    // Done after mutex_ is released, so the store call does not hold up other channels.
    store_.DeleteChannelMessages(id);
}

// Returns a copy of the session ids, so callers can send without holding mutex_; a session may
// leave before its envelope goes out.
std::vector<std::string> ChannelService::LocalSessions(const std::string& channelId) const {
    std::vector<std::string> sessions;
    std::lock_guard lock(mutex_);
    const auto channel = channels_.find(channelId);
    if (channel != channels_.end())
        for (const auto& [session, member] : channel->second.members) sessions.push_back(session);
    return sessions;
}

// Sends a finished envelope to this node's sockets only. It neither stores nor relays, so an
// envelope from another node is not passed on again.
void ChannelService::DeliverLocal(const std::string& channelId, const std::string& envelope) {
    for (const auto& session : LocalSessions(channelId)) out_.SendEnvelope(session, envelope);
}

// Counts sockets on this node, hidden ones included; a user with two sockets counts twice.
std::size_t ChannelService::JoinedSockets(const std::string& channelId) const {
    std::lock_guard lock(mutex_);
    const auto channel = channels_.find(channelId);
    return channel == channels_.end() ? 0 : channel->second.members.size();
}

}  // namespace hokm::server
