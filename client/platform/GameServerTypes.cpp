/*
 * Reads the game server's JSON objects into plain structs and writes an account update back out as
 * JSON. Each reader starts from a default record and fills it key by key, so a partial object
 * gives a partly filled record. Nested records go through their own type's reader: a friend reads
 * its user that way, and a matchmaker entry its presence. The functions share no state.
 */
#include "client/platform/GameServerTypes.h"

#include "protocol/JsonFields.h"

namespace hokm::client {

using protocol::FieldOf;
using protocol::ReadField;

ApiUser ApiUser::FromJson(const nlohmann::json& j) {
    ApiUser u;
    ReadField(j, "id", u.id);
    ReadField(j, "username", u.username);
    ReadField(j, "display_name", u.display_name);
    ReadField(j, "avatar_url", u.avatar_url);
    ReadField(j, "lang_tag", u.lang_tag);
    ReadField(j, "location", u.location);
    ReadField(j, "timezone", u.timezone);
    ReadField(j, "online", u.online);
    ReadField(j, "create_time", u.create_time);
    ReadField(j, "update_time", u.update_time);
    return u;
}

// Only set fields become keys, so an untouched field differs from an emptied one: display_name set
// to "" with the rest unset gives {"display_name":""}. With nothing set the result is {}, not
// null, because j starts as an object.
nlohmann::json ApiAccountUpdate::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    auto put = [&j](const char* key, const std::optional<std::string>& value) {
        if (value) j[key] = *value;
    };
    put("username", username);
    put("display_name", display_name);
    put("avatar_url", avatar_url);
    put("lang_tag", lang_tag);
    put("location", location);
    put("timezone", timezone);
    return j;
}

ApiNotification ApiNotification::FromJson(const nlohmann::json& j) {
    ApiNotification n;
    ReadField(j, "id", n.id);
    ReadField(j, "subject", n.subject);
    ReadField(j, "content", n.content);
    ReadField(j, "code", n.code);
    ReadField(j, "sender_id", n.sender_id);
    ReadField(j, "create_time", n.create_time);
    ReadField(j, "persistent", n.persistent);
    return n;
}

RealtimePresence RealtimePresence::FromJson(const nlohmann::json& j) {
    RealtimePresence p;
    ReadField(j, "user_id", p.user_id);
    ReadField(j, "session_id", p.session_id);
    ReadField(j, "username", p.username);
    return p;
}

MatchmakerUser MatchmakerUser::FromJson(const nlohmann::json& j) {
    MatchmakerUser u;
    if (const auto* presence = FieldOf(j, "presence"); presence && presence->is_object())
        u.presence = RealtimePresence::FromJson(*presence);
    if (const auto* props = FieldOf(j, "string_properties"); props && props->is_object()) {
        // Values of another type are skipped one by one, since get would throw on them:
        // {"a":"x","b":3} keeps only a.
        for (const auto& [key, value] : props->items())
            if (value.is_string()) u.string_properties[key] = value.get<std::string>();
    }
    if (const auto* props = FieldOf(j, "numeric_properties"); props && props->is_object()) {
        // Whole numbers count too and are widened to double, so 3 is kept as 3.0, while the text
        // "3" is dropped.
        for (const auto& [key, value] : props->items())
            if (value.is_number()) u.numeric_properties[key] = value.get<double>();
    }
    return u;
}

ChannelMessage ChannelMessage::FromJson(const nlohmann::json& j) {
    ChannelMessage m;
    ReadField(j, "channel_id", m.channel_id);
    ReadField(j, "message_id", m.message_id);
    ReadField(j, "code", m.code);
    ReadField(j, "sender_id", m.sender_id);
    ReadField(j, "username", m.username);
    ReadField(j, "content", m.content);
    ReadField(j, "create_time", m.create_time);
    // The whole object is copied, so keys without a field of their own can still be read from raw.
    m.raw = j;
    return m;
}

ApiFriend ApiFriend::FromJson(const nlohmann::json& j) {
    ApiFriend f;
    if (const auto* user = FieldOf(j, "user"); user && user->is_object()) f.user = ApiUser::FromJson(*user);
    // Without a readable state the default 3 (blocked) stays, so an incomplete entry does not pass
    // for a friend, which is 0.
    ReadField(j, "state", f.state);
    ReadField(j, "update_time", f.update_time);
    return f;
}

ChatChannel ChatChannel::FromJson(const nlohmann::json& j) {
    ChatChannel c;
    ReadField(j, "id", c.id);
    ReadField(j, "room_name", c.room_name);
    ReadField(j, "group_id", c.group_id);
    ReadField(j, "user_id_one", c.user_id_one);
    ReadField(j, "user_id_two", c.user_id_two);
    return c;
}

LeaderboardRecord LeaderboardRecord::FromJson(const nlohmann::json& j) {
    LeaderboardRecord r;
    ReadField(j, "leaderboard_id", r.leaderboard_id);
    ReadField(j, "owner_id", r.owner_id);
    ReadField(j, "username", r.username);
    ReadField(j, "score", r.score);
    ReadField(j, "rank", r.rank);
    ReadField(j, "expiry_time", r.expiry_time);
    return r;
}

}  // namespace hokm::client
