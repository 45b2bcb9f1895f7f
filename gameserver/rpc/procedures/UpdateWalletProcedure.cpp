/*
 * Applies a signed wallet change asked for by the client, inside one store transaction. Credits
 * must match the unpaid daily reward, and a coin debit may turn out to be a gift already charged.
 * Each path ends in a WalletAnswer, so a refusal also carries the wallet.
 */
#include "gameserver/rpc/procedures/UpdateWalletProcedure.h"

#include "gameserver/rpc/DailyRewardRules.h"
#include "gameserver/rpc/GiftPayments.h"
#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/rpc/WalletAnswer.h"

namespace hokm::server {

namespace {

// A credit is covered only by the due daily reward, exactly: its amount in its currency.
bool CoveredByDailyReward(const std::optional<DailyRewardEntry>& entry, std::int64_t coins, std::int64_t bors) {
    if (!entry) return false;
    // Only positive parts count as credit. With a reward of 100 coins, a change of +100 coins and
    // -5 bors is covered, but +99 coins, or +100 coins with +1 bors, is not.
    const std::int64_t creditCoins = coins > 0 ? coins : 0;
    const std::int64_t creditBors = bors > 0 ? bors : 0;
    if (entry->currency == "coin") return creditCoins == entry->amount && creditBors == 0;
    if (entry->currency == "gem") return creditBors == entry->amount && creditCoins == 0;
    return false;
}

}  // namespace

nlohmann::ordered_json UpdateWalletProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    WalletDelta delta;
    delta.coins = reader.Int32("CoinAmount");
    delta.bors = reader.Int32("BorAmount");
    delta.vip = reader.Int64("VipAmount");
    const std::int64_t now = s_.clock.NowMs();

    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        WalletRecord wallet = s_.store.GetWallet(context.userId);
        auto refuse = [&](const char* why) { answer = WalletAnswer::Make(s_.store, context.userId, wallet, false, why); };
        if (delta.vip != 0) return refuse("VIP time cannot be changed here.");
        // One positive amount is enough to make the whole change a credit that needs cover.
        const bool credits = delta.coins > 0 || delta.bors > 0;
        const auto daily = DailyRewardRules(s_.config).UnpaidCredit(wallet, now);
        if (credits && !CoveredByDailyReward(daily, delta.coins, delta.bors))
            return refuse("No reward covers this credit.");
        // The client pays for a gift after sending it; the server took the price when it relayed it.
        const bool giftDebit = delta.coins < 0 && delta.bors == 0;
        GiftPayments gifts(s_.store);
        // A zero change just reports the wallet. For a debit of 50 coins, TakeChargedGift is asked
        // about 50; if it finds the gift charged, nothing more is taken.
        if ((delta.coins == 0 && delta.bors == 0) || (giftDebit && gifts.TakeChargedGift(context.userId, -delta.coins, now))) {
            answer = WalletAnswer::Make(s_.store, context.userId, wallet, true);
            return;
        }
        const auto changed = s_.store.ApplyWalletChange(context.userId, delta, credits ? "daily_reward" : "spend",
                                                        credits ? std::to_string(wallet.dayofreward) : "", now);
        if (!changed) return refuse("Not enough balance.");
        // Reached only by a coin debit that matched no charged gift and was really taken.
        if (giftDebit) gifts.RecordDebit(context.userId, -delta.coins, now);
        WalletRecord updated = *changed;
        if (credits) {
            // Set on the record returned by the change, so the answer shows the new balances; the
            // mark keeps this reward from being credited twice.
            updated.dailyCreditDay = updated.dayofreward;
            s_.store.SaveWalletCounters(context.userId, updated);
        }
        answer = WalletAnswer::Make(s_.store, context.userId, updated, true);
    });
    return answer;
}

}  // namespace hokm::server
