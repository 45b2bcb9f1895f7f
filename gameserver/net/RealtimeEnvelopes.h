#pragma once
// The envelopes the realtime layer itself sends: errors, procedure answers, pong.

#include <string>

#include <nlohmann/json.hpp>

namespace hokm::server {

// Realtime error codes (the match layer uses 0 to 5 the same way).
enum RealtimeError {
    kRealtimeRuntimeError = 0,
    kRealtimeUnrecognizedPayload = 1,
    kRealtimeMissingPayload = 2,
    kRealtimeBadInput = 3,
    kRealtimeFunctionNotFound = 6,
    kRealtimeFunctionError = 7,
    kRealtimeRateLimited = 8,
    kRealtimeUnauthenticated = 16,
};

class RealtimeEnvelopes {
public:
    static std::string Error(const std::string& cid, int code, const std::string& message);
    static std::string Rpc(const std::string& cid, const std::string& id, const std::string& payload);
    static std::string Pong(const std::string& cid);
    // The request's "cid" when it is a string or a number, else empty.
    static std::string CidOf(const nlohmann::json& envelope);
};

}  // namespace hokm::server
