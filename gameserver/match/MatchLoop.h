#pragma once
// Where one match (or the matchmaker) runs: work items one at a time, in
// order, and timers on a game clock (a hokm::Scheduler). The production loop
// is an asio strand with a steady timer; the manual loop runs only when a
// test or tool advances it, so nothing sleeps.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/Scheduler.h"

namespace hokm::server {

using MatchTimer = std::uint64_t;

class MatchLoop {
public:
    virtual ~MatchLoop() = default;

    // Queues work for the loop. Bounded work (player input) is refused, and
    // false returned, while the loop already holds its limit of it.
    virtual bool Post(std::function<void()> work, bool bounded) = 0;

    // On the loop only: run fn after ms of loop time; cancel it again.
    MatchTimer After(int ms, std::function<void()> fn);
    void Cancel(MatchTimer& timer);
    bool Pending(MatchTimer timer) const { return timers_.count(timer) != 0; }
    // Loop time in milliseconds since the loop began.
    std::int64_t NowMs() const;
    // Drops every timer; the loop does nothing more of its own.
    void StopTimers();

protected:
    // Earliest pending timer, in loop seconds.
    std::optional<double> EarliestDue() const;
    // Runs every timer due by `seconds` in due order and moves the clock there.
    void RunDueUntil(double seconds);
    double Now() const { return scheduler_.Now(); }

private:
    struct Due {
        double due;
        TimerId id;
    };
    Scheduler scheduler_;
    std::unordered_map<MatchTimer, Due> timers_;
    MatchTimer nextTimer_ = 0;
};

}  // namespace hokm::server
