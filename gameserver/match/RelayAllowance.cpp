#include "gameserver/match/RelayAllowance.h"

#include <algorithm>

namespace hokm::server {

RelayAllowance::RelayAllowance(int intervalMs, int burst)
    : intervalMs_(std::max(1, intervalMs)), burst_(std::max(1, burst)) {}

bool RelayAllowance::Spend(std::int64_t nowMs) {
    // A full allowance is `burst` intervals of credit behind now.
    const std::int64_t full = nowMs - burst_ * intervalMs_;
    if (!started_ || emptyAtMs_ < full) emptyAtMs_ = full;
    started_ = true;
    if (emptyAtMs_ + intervalMs_ > nowMs) return false;
    emptyAtMs_ += intervalMs_;
    return true;
}

}  // namespace hokm::server
