#pragma once
// The realtime side of matches: creating, joining and leaving Hokm matches,
// relaying their op codes, and the matchmaker. Every seat and user comes
// from the sender's session, never from the message.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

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
    int matchmakerMaxWaitMs = 20000;  // a lone ticket is given bots after this
    int finishedGraceMs = 30000;      // a finished match stays joinable this long
    int roundEndPauseMs = 3000;       // between round_end and the next deal
    std::size_t inputQueueLimit = 64;
};

// Drives time for the hub: in production asio steady timers; in tests a
// manual clock the test advances, so no test sleeps.
class MatchClock;

class MatchHub {
public:
    MatchHub(boost::asio::io_context& io, EnvelopeSender& out, MatchResultSink& results,
             MatchSettings settings);
    // Tests: matches run synchronously on the caller's thread and their timers
    // advance only through AdvanceTime.
    MatchHub(EnvelopeSender& out, MatchResultSink& results, MatchSettings settings,
             std::uint64_t randomSeed);
    ~MatchHub();
    MatchHub(const MatchHub&) = delete;
    MatchHub& operator=(const MatchHub&) = delete;

    // A realtime envelope whose top-level key is match_create, match_join,
    // match_leave, match_data_send, matchmaker_add or matchmaker_remove; the
    // hub answers through `out` (echoing cid).
    void HandleEnvelope(const Presence& who, const nlohmann::json& envelope);
    void SessionClosed(const Presence& who);
    // For the create_hokm_match procedure: a new match that computer players
    // fill; returns its id.
    std::string CreateHokmMatch(const Presence& creator, const nlohmann::json& payload);

    std::size_t ActiveMatches() const;
    // Manual-clock hubs only: let this much match time pass, running every due timer.
    void AdvanceTime(int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hokm::server
