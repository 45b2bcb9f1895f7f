#pragma once
// One day of the daily-reward list, and the list itself (build data, the
// same as the server's own: 30 days of coins growing by 20 from 100, five
// diamonds every seventh day, the "Western" card design on day 30).

#include <string>
#include <vector>

#include "client/account/WalletRecords.h"

namespace hokm::client {

struct RewardItem {
    std::string id;
    int amount = 0;
    Currency currency = Currency::coin;

    static std::vector<RewardItem> DailyRewards();
};

}  // namespace hokm::client
