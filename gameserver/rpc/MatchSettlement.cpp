/*
 * Works out one seat's prize, credits it, records the leaderboard scores and closes the entry with
 * the balance reached. Opens no transaction of its own and relies on the caller's.
 */
#include "gameserver/rpc/MatchSettlement.h"

#include "gameserver/social/Leaderboards.h"

namespace hokm::server {

// A table reward, even one of 0, replaces the stake row and gives coins only. Stakes count from 1:
// stake 1 reads row 0, and with five rows stakes 0 and 6 give nothing.
WalletDelta MatchSettlement::Prize(const MatchResult& result, bool won) const {
    WalletDelta prize;
    if (result.tableReward) {
        prize.coins = won ? *result.tableReward : 0;
        return prize;
    }
    const int stake = result.stake;
    if (stake < 1 || stake > static_cast<int>(config_.stakes.size())) return prize;  // a free match
    const StakeRow& row = config_.stakes[static_cast<std::size_t>(stake - 1)];
    prize.coins = won ? row.reward : 0;
    prize.xp = won ? row.xpReward : row.xpRewardLoser;
    prize.trophies = won ? row.cupReward : row.cupRewardLoser;
    return prize;
}

void MatchSettlement::SettleSeat(const MatchResult& result, const MatchEntry& entry, bool won, std::int64_t now) {
    const WalletDelta prize = Prize(result, won);
    MatchEntry closed = entry;
    closed.state = MatchEntry::State::Settled;
    closed.won = won;
    closed.closeTime = now;
    const WalletRecord before = store_.GetWallet(entry.userId);
    // An empty prize writes no ledger row, yet the seat is still recorded and its entry closed.
    if (prize.coins == 0 && prize.xp == 0 && prize.trophies == 0) {
        closed.coinsAfter = before.coins;
    } else {
        // Credits only: the balance cannot fall, so the change always applies.
        const auto wallet = store_.ApplyWalletChange(entry.userId, prize, won ? "match_won" : "match_lost",
                                                     result.matchId, now);
        closed.coinsAfter = wallet->coins;
    }
    Leaderboards(store_, clock_)
        .RecordSettledSeat({entry.userId, result.stake, won, prize.trophies, before.vipUntil > now, now});
    store_.CloseMatchEntry(closed);
}

}  // namespace hokm::server
