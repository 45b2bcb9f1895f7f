#pragma once
// The seam between matches and the rest of the server: who a message comes
// from, where envelopes go, where finished matches are recorded, and the
// match timings.

#include <array>
#include <cstddef>
#include <string>

namespace hokm::server {

struct Presence {
    std::string userId;
    std::string sessionId;
    std::string username;
};

// Implemented by the realtime layer: queue one envelope (JSON text) to a
// session; thread-safe; a no-op if the session is gone.
class EnvelopeSender {
public:
    virtual ~EnvelopeSender() = default;
    virtual void SendEnvelope(const std::string& sessionId, std::string envelopeJson) = 0;
};

// Finished matches, for settlement by end_game.
struct MatchResult {
    std::string matchId;
    int stake = 0;
    int roundCount = 3;
    std::array<std::string, 4> userIds;  // by place 1..4 at index 0..3, ai_n for bots
    int winningTeam = 0;                 // 1 = places 1,3 (team A); 2 = places 2,4 (team B)
    int scoreA = 0;
    int scoreB = 0;
    bool resigned = false;
};

// Implemented by the store; thread-safe.
class MatchResultSink {
public:
    virtual ~MatchResultSink() = default;
    virtual void RecordMatchResult(const MatchResult&) = 0;
};

// Every server timing is a setting, in milliseconds.
struct MatchSettings {
    int botMoveMinMs = 1000;
    int botMoveMaxMs = 1500;
    int hokmLimitMs = 13000;
    int turnLimitMs = 10000;
    int pingIntervalMs = 2000;
    int matchmakerIntervalMs = 1000;
    int matchmakerMaxWaitMs = 8000;  // a group short of its max count is matched after this wait
    int startWaitMs = 15000;         // a match deals once every seated human is ready, or after this
    int roundEndPauseMs = 3000;      // between round_end and the next deal
    int finishedGraceMs = 5000;      // a finished match is removed after this
    int hokmResetLimit = 2;          // op 11 restarts the hokm clock at most this often per round
    std::size_t inputQueueLimit = 64;
};

}  // namespace hokm::server
