#include "gameserver/rpc/procedures/EndGameProcedure.h"

#include <algorithm>

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/social/Leaderboards.h"

namespace hokm::server {

namespace {

// 1 for places 1 and 3 (team A), 2 for places 2 and 4, 0 when not seated.
int TeamOf(const MatchResult& match, const std::string& userId) {
    const auto it = std::find(match.userIds.begin(), match.userIds.end(), userId);
    if (it == match.userIds.end()) return 0;
    return (it - match.userIds.begin()) % 2 == 0 ? 1 : 2;
}

}  // namespace

nlohmann::ordered_json EndGameProcedure::Call(const RpcContext& context, const std::string& payload) {
    // The amounts are read only to check the payload; the stake table decides.
    const PayloadReader reader(Id(), payload);
    reader.Int32("Reward");
    reader.Int32("Xp");
    reader.Int32("Cup");

    const std::int64_t now = s_.clock.NowMs();
    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        const auto match = s_.store.LatestUnsettledMatch(context.userId);
        if (!match) {
            answer = {{"success", false},
                      {"coin", s_.store.GetWallet(context.userId).coins},
                      {"message", "No finished match to settle."}};
            return;
        }
        const bool won = TeamOf(*match, context.userId) == match->winningTeam;
        WalletRecord wallet = s_.store.GetWallet(context.userId);
        WalletDelta prize;
        if (match->stake >= 1 && match->stake <= static_cast<int>(s_.config.stakes.size())) {
            const StakeRow& row = s_.config.stakes[static_cast<std::size_t>(match->stake - 1)];
            // A match at a stake is paid for by its entry fee, won or lost.
            if (wallet.entryCredit < row.enterance) {
                answer = {{"success", false},
                          {"coin", wallet.coins},
                          {"message", "The entry fee of this match was not paid."}};
                return;
            }
            wallet.entryCredit -= row.enterance;
            s_.store.SaveWalletCounters(context.userId, wallet);
            prize.coins = won ? row.reward : 0;
            prize.xp = won ? row.xpReward : row.xpRewardLoser;
            prize.trophies = won ? row.cupReward : row.cupRewardLoser;
        }
        s_.store.MarkSettled(match->matchId, context.userId, now);
        const auto paid = s_.store.ApplyWalletChange(context.userId, prize, won ? "match_won" : "match_lost",
                                                     match->matchId, now);
        Leaderboards(s_.store, s_.clock)
            .RecordSettledSeat({context.userId, match->stake, won, prize.trophies, wallet.vipUntil > now, now});
        answer = {{"success", true},
                  {"coin", paid->coins},
                  {"message", won ? "Match won: reward paid." : "Match lost: no coins."}};
    });
    return answer;
}

}  // namespace hokm::server
