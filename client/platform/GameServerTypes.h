#pragma once
// The records the game-server library hands out: accounts, notifications,
// the realtime socket's match data, matchmaker and channel events. Each is
// read tolerantly: a key that is absent or of another type keeps the default.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::client {

// A player's account as every player can read it.
struct ApiUser {
    std::string id;
    std::string username;
    std::string display_name;
    std::string avatar_url;
    std::string lang_tag;
    std::string location;
    std::string timezone;
    bool online = false;
    std::string create_time;  // ISO 8601 UTC
    std::string update_time;

    static ApiUser FromJson(const nlohmann::json& j);
};

// The fields of an account update; an unset field keeps its stored value.
struct ApiAccountUpdate {
    std::optional<std::string> username;
    std::optional<std::string> display_name;
    std::optional<std::string> avatar_url;
    std::optional<std::string> lang_tag;
    std::optional<std::string> location;
    std::optional<std::string> timezone;

    nlohmann::json ToJson() const;
};

struct ApiNotification {
    std::string id;
    std::string subject;
    std::string content;  // JSON text
    std::int32_t code = 0;
    std::string sender_id;
    std::string create_time;
    bool persistent = false;

    static ApiNotification FromJson(const nlohmann::json& j);
};

struct ApiNotificationList {
    std::vector<ApiNotification> notifications;
    std::string cacheable_cursor;  // empty when no more follow
};

// A user's presence in a match or on the matchmaker.
struct RealtimePresence {
    std::string user_id;
    std::string session_id;
    std::string username;

    static RealtimePresence FromJson(const nlohmann::json& j);
};

// One match state message from the server.
struct MatchData {
    std::string match_id;
    std::int64_t op_code = 0;
    std::string data;  // the message bytes (UTF-8 JSON text)
    std::optional<RealtimePresence> presence;
};

struct MatchmakerUser {
    RealtimePresence presence;
    std::map<std::string, std::string> string_properties;
    std::map<std::string, double> numeric_properties;

    static MatchmakerUser FromJson(const nlohmann::json& j);
};

struct MatchmakerMatched {
    std::string ticket;
    std::string match_id;
    std::vector<MatchmakerUser> users;
    MatchmakerUser self;
};

struct MatchmakerTicket {
    std::string ticket;
};

// The answer to joining a match.
struct JoinedMatch {
    std::string match_id;
    bool authoritative = false;
    std::string label;
    std::int32_t size = 0;
    std::vector<RealtimePresence> presences;
    RealtimePresence self;
};

struct MatchPresenceEvent {
    std::string match_id;
    std::vector<RealtimePresence> joins;
    std::vector<RealtimePresence> leaves;
};

// A message on a chat channel (the object as the server sends it).
struct ChannelMessage {
    std::string channel_id;
    std::string message_id;
    std::int32_t code = 0;
    std::string sender_id;
    std::string username;
    std::string content;  // JSON text
    std::string create_time;
    nlohmann::json raw;  // every key the server sent

    static ChannelMessage FromJson(const nlohmann::json& j);
};

// One entry of the user's friend list: the other player and the state seen
// from the user's side (0 friends, 1 request sent, 2 request received, 3 blocked).
struct ApiFriend {
    ApiUser user;
    std::int32_t state = 3;
    std::string update_time;

    static ApiFriend FromJson(const nlohmann::json& j);
};

struct ApiFriendList {
    std::vector<ApiFriend> friends;
    std::string cursor;  // empty when no more follow
};

// A joined chat channel.
struct ChatChannel {
    std::string id;
    std::string room_name;
    std::string group_id;
    std::string user_id_one;
    std::string user_id_two;

    static ChatChannel FromJson(const nlohmann::json& j);
};

// A page of a channel's stored messages.
struct ChannelMessageList {
    std::vector<ChannelMessage> messages;
    std::string next_cursor;
    std::string prev_cursor;
};

// One player's record on a leaderboard; numbers travel as decimal text.
struct LeaderboardRecord {
    std::string leaderboard_id;
    std::string owner_id;
    std::string username;
    std::string score;
    std::string rank;
    std::string expiry_time;  // yyyy-MM-ddTHH:mm:ssZ

    static LeaderboardRecord FromJson(const nlohmann::json& j);
};

// A leaderboard read: the records in rank order and the asked owners' own.
struct LeaderboardRecordList {
    std::vector<LeaderboardRecord> records;
    std::vector<LeaderboardRecord> owner_records;
    std::string next_cursor;
    std::string rank_count;
};

}  // namespace hokm::client
