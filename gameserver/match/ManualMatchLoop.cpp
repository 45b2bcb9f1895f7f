#include "gameserver/match/ManualMatchLoop.h"

#include <cmath>

namespace hokm::server {

bool ManualMatchLoop::Post(std::function<void()> work, bool bounded) {
    if (bounded && boundedQueued_ >= inputLimit_) return false;
    if (bounded) ++boundedQueued_;
    queue_.push_back(Item{std::move(work), bounded});
    return true;
}

bool ManualMatchLoop::RunPending() {
    bool ran = false;
    while (!queue_.empty()) {
        Item item = std::move(queue_.front());
        queue_.pop_front();
        if (item.bounded) --boundedQueued_;
        item.work();
        ran = true;
    }
    return ran;
}

std::optional<std::int64_t> ManualMatchLoop::NextDueMs() const {
    auto due = EarliestDue();
    if (!due) return std::nullopt;
    return originMs_ + static_cast<std::int64_t>(std::ceil(*due * 1000.0 - 1e-6));
}

void ManualMatchLoop::AdvanceTo(std::int64_t driverMs) {
    RunDueUntil(static_cast<double>(driverMs - originMs_) / 1000.0);
}

}  // namespace hokm::server
