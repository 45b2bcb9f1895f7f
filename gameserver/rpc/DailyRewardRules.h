#pragma once
// When the daily reward may be claimed and what it gives, from the server's own
// list. The first claim is due at once, every later one once the interval since
// the previous claim has passed. The counter `dayofreward` d names the entry to
// claim: entry 0 while d is below 2, else entry d - 1, the list starting over
// after its last entry; a claim moves d to max(d, 1) + 1. The due entry's credit
// is an entitlement that update_wallet or save_cards may spend once; a claim pays
// it itself when the client has not.

#include <cstdint>
#include <optional>

#include "gameserver/config/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class DailyRewardRules {
public:
    explicit DailyRewardRules(const ServerConfig& config) : config_(config) {}

    bool ClaimDue(const WalletRecord& wallet, std::int64_t now) const;
    // The entry of the day to claim; nothing for an empty list.
    std::optional<DailyRewardEntry> Entry(const WalletRecord& wallet) const;
    // The day's entry when its claim is due and its credit not yet paid.
    std::optional<DailyRewardEntry> UnpaidCredit(const WalletRecord& wallet, std::int64_t now) const;
    // Inside a store transaction: pays the due entry's credit (coins, bors, xp or the design) and
    // marks it paid. The wallet's counters are saved; its balances are not read.
    void PayCredit(Store& store, const std::string& userId, WalletRecord& wallet, const DailyRewardEntry& entry,
                   std::int64_t now) const;

private:
    const ServerConfig& config_;
};

}  // namespace hokm::server
