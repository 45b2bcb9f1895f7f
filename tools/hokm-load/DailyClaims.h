#pragma once
// The daily-claim burst: every player (a fresh account) fires the client's claim
// (update_wallet with the first day's 100 coins, then after_get_daily_reward)
// on C kept-alive connections at the same instant; afterwards every wallet is
// read back to show each account was paid exactly once. Prints the figures.

#include "tools/hokm-load/LoadOptions.h"

namespace hokm::load {

// 0 when every account was paid once and nothing failed, else 1.
int RunDailyClaims(const LoadOptions& options);

}  // namespace hokm::load
