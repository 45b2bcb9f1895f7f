#pragma once
// The settlement of one seat of a finished match: the stake's (or the table's)
// prize for a win or a loss as one ledger row, the seat's leaderboard scores, and
// its entry closed with the outcome. It runs inside the match's settlement transaction, so
// whatever a settled seat earns is written here, together.

#include <cstdint>

#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/match/MatchTypes.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class MatchSettlement {
public:
    MatchSettlement(Store& store, const ServerConfig& config, const UtcClock& clock)
        : store_(store), config_(config), clock_(clock) {}

    void SettleSeat(const MatchResult& result, const MatchEntry& entry, bool won, std::int64_t now);

private:
    WalletDelta Prize(const MatchResult& result, bool won) const;

    Store& store_;
    const ServerConfig& config_;
    const UtcClock& clock_;
};

}  // namespace hokm::server
