#pragma once
// When the daily reward may be claimed and what it gives, from the server's own
// list: days 0 and 1 of the counter are claimable at once, later days once the
// interval since the last claim has passed. The day's credit is an entitlement
// update_wallet or save_cards may spend once.

#include <cstdint>
#include <optional>

#include "gameserver/config/ServerConfig.h"
#include "gameserver/store/Records.h"

namespace hokm::server {

class DailyRewardRules {
public:
    explicit DailyRewardRules(const ServerConfig& config) : config_(config) {}

    bool ClaimDue(const WalletRecord& wallet, std::int64_t now) const;
    // The entry of the day to claim, or nothing past the end of the list.
    std::optional<DailyRewardEntry> Entry(const WalletRecord& wallet) const;
    // The day's entry when its credit is due and not yet paid.
    std::optional<DailyRewardEntry> UnpaidCredit(const WalletRecord& wallet, std::int64_t now) const;

private:
    const ServerConfig& config_;
};

}  // namespace hokm::server
