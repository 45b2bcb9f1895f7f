/*
 * Sorts the listed designs into added and refused, by three entitlements: the unpaid daily reward,
 * the free designs and a stored grant. Unlike a purchase, this can succeed in part: entitled
 * designs are saved even when others are refused, and the answer then carries success false with
 * the refused names. Reading, adding and marking the daily reward share one transaction.
 */
#include "gameserver/rpc/procedures/SaveCardsProcedure.h"

#include <algorithm>

#include "gameserver/rpc/DailyRewardRules.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json SaveCardsProcedure::Call(const RpcContext& context, const std::string& payload) {
    const std::vector<std::string> listed = PayloadReader(Id(), payload).StringArray("cards");
    const std::int64_t now = s_.clock.NowMs();
    const auto& free = s_.config.freeCardDesigns;

    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        const std::vector<std::string> owned = s_.store.OwnedCards(context.userId);
        WalletRecord wallet = s_.store.GetWallet(context.userId);
        const auto daily = DailyRewardRules(s_.config).UnpaidCredit(wallet, now);
        std::vector<std::string> added;
        std::vector<std::string> refused;
        bool dailyUsed = false;
        for (const std::string& design : listed) {
            if (std::find(owned.begin(), owned.end(), design) != owned.end() ||
                std::find(added.begin(), added.end(), design) != added.end())
                continue;
            // The daily reward covers a single design, and only when its currency is "card" and
            // its design is this one.
            const bool fromDaily = daily && daily->currency == "card" && daily->design == design && !dailyUsed;
            if (fromDaily || std::find(free.begin(), free.end(), design) != free.end() ||
                s_.store.HasCardGrant(context.userId, design)) {
                added.push_back(design);
                dailyUsed = dailyUsed || fromDaily;
            } else {
                refused.push_back(design);
            }
        }
        s_.store.AddOwnedCards(context.userId, added);
        if (dailyUsed) {
            // Marks the reward day as credited, so that the same daily reward is not paid out
            // again.
            wallet.dailyCreditDay = wallet.dayofreward;
            s_.store.SaveWalletCounters(context.userId, wallet);
        }
        answer = {{"success", refused.empty()}, {"cards", s_.store.OwnedCards(context.userId)}};
        if (!refused.empty()) answer["message"] = "Not entitled to card designs: " + nlohmann::json(refused).dump();
    });
    return answer;
}

}  // namespace hokm::server
