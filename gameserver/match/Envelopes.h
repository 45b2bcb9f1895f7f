#pragma once
// The realtime envelopes, as JSON text: the ones matches and the matchmaker send,
// and the error envelope every layer answers with.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gameserver/match/MatchTypes.h"
#include "gameserver/match/RealtimeError.h"

namespace hokm::server::envelopes {

// The request's "cid" when it is a string or a number, else empty.
std::string CidOf(const nlohmann::json& envelope);

nlohmann::ordered_json PresenceJson(const Presence& p);
std::string Error(const std::string& cid, RealtimeError code, std::string_view message);
// {"cid":...} alone: the request was done and has nothing to answer.
std::string Ack(const std::string& cid);
// Adds "cid" first when the request carried one.
std::string WithCid(const std::string& cid, const char* key, nlohmann::ordered_json body);
std::string MatchData(const std::string& matchId, int opCode, const std::string& data, const Presence* sender);

}  // namespace hokm::server::envelopes
