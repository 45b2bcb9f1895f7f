/*
 * Derives the reward's state from the wallet record, the configured list and the caller's time.
 * UnpaidCredit joins ClaimDue and Entry into the entitlement check; PayCredit spends the
 * entitlement by setting dailyCreditDay to dayofreward, so UnpaidCredit yields nothing until
 * dayofreward changes.
 */
#include "gameserver/rpc/DailyRewardRules.h"

#include <algorithm>

namespace hokm::server {

bool DailyRewardRules::ClaimDue(const WalletRecord& w, std::int64_t now) const {
    return w.lastDailyClaim == 0 || now - w.lastDailyClaim >= config_.dailyRewardIntervalMs;
}

std::optional<DailyRewardEntry> DailyRewardRules::Entry(const WalletRecord& w) const {
    if (config_.dailyRewards.empty()) return std::nullopt;
    // With seven entries, dayofreward 7 reads entry 6 and dayofreward 8 wraps to entry 0.
    const std::size_t day = static_cast<std::size_t>(std::max(w.dayofreward, 1) - 1);
    return config_.dailyRewards[day % config_.dailyRewards.size()];
}

std::optional<DailyRewardEntry> DailyRewardRules::UnpaidCredit(const WalletRecord& w, std::int64_t now) const {
    if (!ClaimDue(w, now) || w.dailyCreditDay == w.dayofreward) return std::nullopt;
    return Entry(w);
}

void DailyRewardRules::PayCredit(Store& store, const std::string& userId, WalletRecord& wallet,
                                 const DailyRewardEntry& entry, std::int64_t now) const {
    if (entry.currency == "card") {
        store.AddOwnedCards(userId, {entry.design});
    } else if (entry.amount > 0) {
        WalletDelta credit;
        if (entry.currency == "coin") credit.coins = entry.amount;
        if (entry.currency == "gem") credit.bors = entry.amount;
        if (entry.currency == "xp") credit.xp = entry.amount;
        store.ApplyWalletChange(userId, credit, "daily_reward", std::to_string(wallet.dayofreward), now);
    }
    // Set even when the entry's amount was 0, so an entry that gives nothing still counts as paid.
    wallet.dailyCreditDay = wallet.dayofreward;
    store.SaveWalletCounters(userId, wallet);
}

}  // namespace hokm::server
