#include "gameserver/rpc/DailyRewardRules.h"

namespace hokm::server {

bool DailyRewardRules::ClaimDue(const WalletRecord& w, std::int64_t now) const {
    return w.dayofreward < 2 || now - w.lastDailyClaim >= config_.dailyRewardIntervalMs;
}

std::optional<DailyRewardEntry> DailyRewardRules::Entry(const WalletRecord& w) const {
    const int index = w.dayofreward < 2 ? 0 : w.dayofreward - 1;
    if (index < 0 || index >= static_cast<int>(config_.dailyRewards.size())) return std::nullopt;
    return config_.dailyRewards[static_cast<std::size_t>(index)];
}

std::optional<DailyRewardEntry> DailyRewardRules::UnpaidCredit(const WalletRecord& w, std::int64_t now) const {
    if (!ClaimDue(w, now) || w.dailyCreditDay == w.dayofreward) return std::nullopt;
    return Entry(w);
}

}  // namespace hokm::server
