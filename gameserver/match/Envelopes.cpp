/*
 * Builds realtime messages as ordered JSON, so keys go out in the order they are set here. Errors
 * and match data are wrapped by WithCid, which puts the request's cid, as read by CidOf, in front
 * of the named body.
 */
#include "gameserver/match/Envelopes.h"

namespace hokm::server::envelopes {

using OrderedJson = nlohmann::ordered_json;

// An integer cid comes back as text: 7 is answered as "7". A fractional number counts as no cid.
std::string CidOf(const nlohmann::json& envelope) {
    if (!envelope.is_object()) return {};
    const auto it = envelope.find("cid");
    if (it == envelope.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

OrderedJson PresenceJson(const Presence& p) {
    OrderedJson j;
    j["user_id"] = p.userId;
    j["session_id"] = p.sessionId;
    j["username"] = p.username;
    return j;
}

std::string WithCid(const std::string& cid, const char* key, OrderedJson body) {
    OrderedJson j;
    if (!cid.empty()) j["cid"] = cid;
    j[key] = std::move(body);
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw on it.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Error(const std::string& cid, RealtimeError code, std::string_view message) {
    OrderedJson error;
    error["code"] = static_cast<int>(code);
    error["message"] = message;
    return WithCid(cid, "error", std::move(error));
}

std::string Ack(const std::string& cid) {
    OrderedJson j;
    j["cid"] = cid;
    return j.dump();
}

std::string MatchData(const std::string& matchId, int opCode, const std::string& data, const Presence* sender) {
    OrderedJson body;
    body["match_id"] = matchId;
    body["op_code"] = opCode;
    // The payload is stored as a string, so JSON text in it is escaped and the receiver parses it
    // a second time.
    body["data"] = data;
    if (sender) body["presence"] = PresenceJson(*sender);
    return WithCid("", "match_data", std::move(body));
}

}  // namespace hokm::server::envelopes
