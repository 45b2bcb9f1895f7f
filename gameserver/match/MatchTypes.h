#pragma once
// The seam between matches and the rest of the server: who a message comes
// from, where envelopes go, where the money of matches moves, and the match
// settings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/Bot.h"
#include "rules/BotLevel.h"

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

// A finished match, as it is recorded and settled.
struct MatchResult {
    std::string matchId;
    int stake = 0;
    int roundCount = 3;
    std::array<std::string, 4> userIds;  // by place 1..4 at index 0..3, ai_n for bots
    int winningTeam = 0;                 // 1 = places 1,3 (team A); 2 = places 2,4 (team B)
    int scoreA = 0;
    int scoreB = 0;
    bool resigned = false;
    std::optional<std::int64_t> tableReward;  // a custom table's match: the coins each winner gets, and nothing else
    // The match's record (protocol/MatchHistory.h) and its summary, as JSON text; stored with the
    // result. Empty for none.
    std::string record;
    std::string recordSummary;
};

// Makes the bot that plays one computer seat (MakeBot; tests watch which level each seat gets).
using BotFactory = std::function<std::unique_ptr<Bot>(BotLevel, std::uint64_t seed)>;

// Whether a seat was admitted; when not, why (a text for the player).
struct Admission {
    bool admitted = false;
    std::string refusal;
};

// Where the money of matches moves: implemented outside the match layer, thread-safe,
// each call one transaction. Every human seat is admitted (its fee taken) before it plays,
// and every admitted seat is later either settled or refunded, exactly once.
class MatchLedger {
public:
    virtual ~MatchLedger() = default;
    // Takes the entry fee for the user's seat: a fee the user paid ahead, else from the balance.
    // A seat admitted before is admitted again without a charge.
    virtual Admission Admit(const std::string& matchId, const std::string& userId, std::int64_t fee) = 0;
    // Why the user could not pay a fee now, or nothing when they could.
    virtual std::optional<std::string> RefusalToPay(const std::string& userId, std::int64_t fee) = 0;
    // Records the finished match and settles every admitted seat by the result, refunding any
    // other fee taken for it. Throws when it could not be stored; then nothing is.
    virtual void Settle(const MatchResult& result) = 0;
    // Refunds every fee taken for a match that cannot finish.
    virtual void Refund(const std::string& matchId) = 0;
    // Takes a gift's price from the sender; why not, or nothing when taken.
    virtual std::optional<std::string> ChargeGift(const std::string& matchId, const std::string& userId,
                                                  std::int64_t price) = 0;
};

// What a matchmade match at one stake costs, how long it lasts and how well its computer seats play.
struct StakeTerms {
    int rounds = 3;
    std::int64_t fee = 0;
    BotLevel botLevel = BotLevel::Normal;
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
    int reconnectGraceMs = 30000;    // a seat whose socket closed shows "reconnecting" this long, then "bot"
    int resultRetryMs = 2000;        // a result the store refused is written again after this
    int chatRelayIntervalMs = 1000;  // a seat's chat, emoji and gift relays refill one per this...
    int chatRelayBurst = 3;          // ...up to this many at once
    std::size_t inputQueueLimit = 64;
    std::vector<StakeTerms> stakes;  // stake n is stakes[n - 1]; stake 0 is a free match
    std::vector<int> giftPrices;     // coins, by gift index; other indexes are no gift
};

}  // namespace hokm::server
