#include "gameserver/rpc/procedures/DailyRewardProcedure.h"

#include "gameserver/rpc/DailyRewardRules.h"

namespace hokm::server {

nlohmann::ordered_json DailyRewardProcedure::Call(const RpcContext& context, const std::string&) {
    const std::int64_t now = s_.clock.NowMs();
    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        WalletRecord wallet = s_.store.GetWallet(context.userId);
        if (!DailyRewardRules(s_.config).ClaimDue(wallet, now)) {
            answer = {{"success", false},
                      {"dayofreward", wallet.dayofreward},
                      {"message", "The daily reward is not due yet."}};
            return;
        }
        ++wallet.dayofreward;
        wallet.lastDailyClaim = now;
        s_.store.SaveWalletCounters(context.userId, wallet);
        answer = {{"success", true}, {"dayofreward", wallet.dayofreward}, {"message", "Daily reward claimed."}};
    });
    return answer;
}

}  // namespace hokm::server
