#pragma once
// The realtime envelopes a match and the matchmaker send, as JSON text.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server::envelopes {

// Realtime error codes.
enum ErrorCode {
    kRuntimeError = 0,
    kUnrecognizedPayload = 1,
    kMissingPayload = 2,
    kBadInput = 3,
    kMatchNotFound = 4,
    kMatchJoinRejected = 5,
};

nlohmann::ordered_json PresenceJson(const Presence& p);
std::string Error(const std::string& cid, int code, std::string_view message);
// {"cid":...} alone: the request was done and has nothing to answer.
std::string Ack(const std::string& cid);
// Adds "cid" first when the request carried one.
std::string WithCid(const std::string& cid, const char* key, nlohmann::ordered_json body);
std::string MatchData(const std::string& matchId, int opCode, const std::string& data, const Presence* sender);

}  // namespace hokm::server::envelopes
