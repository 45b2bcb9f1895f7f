/*
 * Holds posted work until the driver calls RunPending, and converts between the driver's
 * milliseconds and the loop's seconds counted from originMs_.
 */
#include "gameserver/match/ManualMatchLoop.h"

#include <cmath>

namespace hokm::server {

void ManualMatchLoop::Post(std::function<void()> work) { queue_.push_back(std::move(work)); }

bool ManualMatchLoop::RunPending() {
    bool ran = false;
    // Work posted by a running job is run in this same call.
    while (!queue_.empty()) {
        auto work = std::move(queue_.front());
        queue_.pop_front();
        auto keep = Owner();
        if (!keep) continue;  // its owner is gone: nothing of it may run
        work();
        ran = true;
    }
    return ran;
}

std::optional<std::int64_t> ManualMatchLoop::NextDueMs() const {
    auto due = EarliestDue();
    if (!due) return std::nullopt;
    // Rounds up so the driver never wakes before the timer is due: 1.2341 s gives 1235 ms. The
    // small subtraction keeps floating-point noise just above 1234 from becoming 1235.
    return originMs_ + static_cast<std::int64_t>(std::ceil(*due * 1000.0 - 1e-6));
}

void ManualMatchLoop::AdvanceTo(std::int64_t driverMs) {
    auto keep = Owner();
    if (keep) RunDueUntil(static_cast<double>(driverMs - originMs_) / 1000.0);
}

}  // namespace hokm::server
