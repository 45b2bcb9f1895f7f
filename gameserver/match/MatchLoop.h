#pragma once
// Where one match (or the matchmaker) runs: work items one at a time, in
// order, and timers on a game clock (a hokm::Scheduler). The production loop
// is an asio strand with a steady timer; the manual loop runs only when a
// test or tool advances it, so nothing sleeps. Work and timers run only while
// the loop's owner (whose callbacks they are) lives, and keep it alive while
// they run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "gameserver/match/InputBudget.h"
#include "platform/Scheduler.h"

namespace hokm::server {

using MatchTimer = std::uint64_t;

class MatchLoop {
public:
    explicit MatchLoop(std::size_t inputLimitPerSender) : budget_(inputLimitPerSender) {}
    virtual ~MatchLoop() = default;

    // Set once, before anything is posted; a loop without an owner runs nothing.
    void SetOwner(std::weak_ptr<void> owner) { owner_ = std::move(owner); }

    // Queues work for the loop; never refused.
    virtual void Post(std::function<void()> work) = 0;
    // Queues a player's input; refused (false) while that sender already has its
    // limit of this kind waiting.
    bool PostInput(const std::string& sender, InputKind kind, std::function<void()> work);

    // On the loop only: run fn after ms of loop time; cancel it again.
    MatchTimer After(int ms, std::function<void()> fn);
    void Cancel(MatchTimer& timer);
    bool Pending(MatchTimer timer) const { return timers_.count(timer) != 0; }
    // Loop time in milliseconds since the loop began.
    std::int64_t NowMs() const;
    // Drops every timer; the loop does nothing more of its own.
    void StopTimers();

protected:
    // The owner, while it lives; null once gone.
    std::shared_ptr<void> Owner() const { return owner_.lock(); }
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
    std::weak_ptr<void> owner_;
    InputBudget budget_;
};

}  // namespace hokm::server
