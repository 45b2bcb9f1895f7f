#pragma once
// The codes of the realtime socket's error envelope: one list for every part of
// the server that answers on the socket.

namespace hokm::server {

enum class RealtimeError {
    RuntimeError = 0,
    UnrecognizedPayload = 1,  // not JSON, or an unknown envelope key
    MissingPayload = 2,       // no envelope key, or several
    BadInput = 3,
    MatchNotFound = 4,
    MatchJoinRejected = 5,
    FunctionNotFound = 6,
    FunctionError = 7,
    RateLimited = 8,
};

}  // namespace hokm::server
