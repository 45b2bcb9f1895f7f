/*
 * Keeps each timer twice: the scheduler fires it, and timers_ records that it is pending and when
 * it is due. After, Cancel and StopTimers change both together, so EarliestDue can read the map
 * alone.
 */
#include "gameserver/match/MatchLoop.h"

#include <algorithm>
#include <cmath>

namespace hokm::server {

namespace {
// Scheduler times are sums of doubles; allow for their rounding.
constexpr double kSlack = 1e-9;
}  // namespace

bool MatchLoop::PostInput(const std::string& sender, InputKind kind, std::function<void()> work) {
    if (!budget_.Take(sender, kind)) return false;
    Post([this, sender, kind, work = std::move(work)] {
        // Given back before the work runs, so the limit counts waiting inputs and not the one
        // being handled.
        budget_.Give(sender, kind);
        work();
    });
    return true;
}

MatchTimer MatchLoop::After(int ms, std::function<void()> fn) {
    MatchTimer key = ++nextTimer_;
    double delay = std::max(0, ms) / 1000.0;
    TimerId id = scheduler_.CallLater(delay, [this, key, fn = std::move(fn)] {
        // Erased before fn runs, so Pending is already false inside the callback and fn can set a
        // new timer.
        if (timers_.erase(key) == 0) return;
        fn();
    });
    timers_[key] = Due{scheduler_.Now() + delay, id};
    return key;
}

void MatchLoop::Cancel(MatchTimer& timer) {
    auto it = timers_.find(timer);
    if (it != timers_.end()) {
        scheduler_.Cancel(it->second.id);
        timers_.erase(it);
    }
    timer = 0;
}

std::int64_t MatchLoop::NowMs() const { return std::llround(scheduler_.Now() * 1000.0); }

void MatchLoop::StopTimers() {
    scheduler_.Clear();
    timers_.clear();
}

std::optional<double> MatchLoop::EarliestDue() const {
    std::optional<double> earliest;
    for (const auto& [key, pending] : timers_) {
        if (!earliest || pending.due < *earliest) earliest = pending.due;
    }
    return earliest;
}

void MatchLoop::RunDueUntil(double seconds) {
    while (true) {
        auto due = EarliestDue();
        // Looked up afresh each round, because a timer may set another that is also due by then.
        if (!due || *due > seconds + kSlack) break;
        if (!scheduler_.RunNext()) break;
    }
    // Covers the stretch after the last timer; a target already passed leaves the clock alone.
    if (seconds > scheduler_.Now()) scheduler_.Tick(seconds - scheduler_.Now());
}

}  // namespace hokm::server
