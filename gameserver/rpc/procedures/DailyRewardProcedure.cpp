/*
 * Claims the daily reward in one transaction: the due check, the payment of a credit still open,
 * then the counters. The time is read once, so all steps judge the same moment.
 */
#include "gameserver/rpc/procedures/DailyRewardProcedure.h"

#include <algorithm>

#include "gameserver/rpc/DailyRewardRules.h"

namespace hokm::server {

nlohmann::ordered_json DailyRewardProcedure::Call(const RpcContext& context, const std::string&) {
    const std::int64_t now = s_.clock.NowMs();
    const DailyRewardRules rules(s_.config);
    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        WalletRecord wallet = s_.store.GetWallet(context.userId);
        if (!rules.ClaimDue(wallet, now)) {
            answer = {{"success", false},
                      {"dayofreward", wallet.dayofreward},
                      {"message", "The daily reward is not due yet."}};
            return;
        }
        // A client whose credit call failed or was refused still gets the server's amount, once.
        if (const auto unpaid = rules.UnpaidCredit(wallet, now)) rules.PayCredit(s_.store, context.userId, wallet, *unpaid, now);
        // A counter of 0 or less counts as day 1, so the first claim stores 2, and 3 becomes 4.
        // The credit above is worked out first, while the wallet still holds the old day.
        wallet.dayofreward = std::max(wallet.dayofreward, 1) + 1;
        wallet.lastDailyClaim = now;
        s_.store.SaveWalletCounters(context.userId, wallet);
        answer = {{"success", true}, {"dayofreward", wallet.dayofreward}, {"message", "Daily reward claimed."}};
    });
    return answer;
}

}  // namespace hokm::server
