/*
 * Builds the daily-reward list in day order, choosing the currency and amount of each day from the
 * constants below.
 */
#include "client/account/RewardItem.h"

namespace hokm::client {
namespace {

constexpr int kDays = 30;
constexpr int kDiamondEvery = 7;
constexpr int kDiamonds = 5;
constexpr int kFirstCoins = 100;
constexpr int kCoinStep = 20;

}  // namespace

std::vector<RewardItem> RewardItem::DailyRewards() {
    std::vector<RewardItem> list;
    for (int day = 1; day <= kDays; ++day) {
        const std::string id = "day" + std::to_string(day);
        if (day == kDays) {
            list.push_back({id, 1, Currency::card});
        } else if (day % kDiamondEvery == 0) {
            list.push_back({id, kDiamonds, Currency::gem});
        } else {
            // The step counts diamond days too: day 6 gives 200 coins, day 7 diamonds, and day 8
            // gives 240, not 220.
            list.push_back({id, kFirstCoins + kCoinStep * (day - 1), Currency::coin});
        }
    }
    return list;
}

}  // namespace hokm::client
