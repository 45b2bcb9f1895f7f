/*
 * Take raises a count per sender and kind and Give lowers it, so each successful Take needs
 * exactly one Give and a refused one needs none.
 */
#include "gameserver/match/InputBudget.h"

namespace hokm::server {

bool InputBudget::Take(const std::string& sender, InputKind kind) {
    std::lock_guard lock(mutex_);
    std::size_t& waiting = waiting_[{sender, kind}];
    if (waiting >= limit_) return false;
    ++waiting;
    return true;
}

void InputBudget::Give(const std::string& sender, InputKind kind) {
    std::lock_guard lock(mutex_);
    auto it = waiting_.find({sender, kind});
    if (it == waiting_.end()) return;
    // Erasing at zero keeps the map to senders with input still waiting.
    if (--it->second == 0) waiting_.erase(it);
}

}  // namespace hokm::server
