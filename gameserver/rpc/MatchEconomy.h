#pragma once
// The money of matches. An entry fee admits exactly one match: a fee paid through
// start_game before the match is held for the next admission with that fee, and
// a player admitted without one pays from the balance on admission (a start_game
// after that answers for the fee already taken). The server settles every finished
// match itself, every admitted seat in one transaction with the result, and
// refunds the fees of a match that cannot finish, each exactly once.

#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/match/MatchTypes.h"
#include "gameserver/rpc/MatchSettlement.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class MatchEconomy : public MatchLedger {
public:
    MatchEconomy(Store& store, const ServerConfig& config, const UtcClock& clock);

    // The answer of start_game and end_game.
    struct Answer {
        bool success = false;
        std::int64_t coins = 0;
        std::string message;
    };
    // start_game: holds a fee for the next match with that fee, or answers for the fee the
    // match just joined took on admission.
    Answer PayEntryFee(const std::string& userId, std::int64_t fee);
    // end_game: how the caller's latest match was settled; the same answer until the next one.
    Answer LatestOutcome(const std::string& userId);
    // At start-up no match of an earlier run is alive: their fees go back. Returns how many.
    std::size_t RefundUnfinished();

    Admission Admit(const std::string& matchId, const std::string& userId, std::int64_t fee) override;
    std::optional<std::string> RefusalToPay(const std::string& userId, std::int64_t fee) override;
    void Settle(const MatchResult& result) override;
    void Refund(const std::string& matchId) override;
    std::optional<std::string> ChargeGift(const std::string& matchId, const std::string& userId,
                                          std::int64_t price) override;

private:
    void RefundEntry(const MatchEntry& entry, std::int64_t now);
    static std::string NotEnoughCoins(std::int64_t fee);

    Store& store_;
    const UtcClock& clock_;
    MatchSettlement settlement_;
};

}  // namespace hokm::server
