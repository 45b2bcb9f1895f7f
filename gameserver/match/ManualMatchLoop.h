#pragma once
// A loop that runs only when told to: posted work waits for RunPending, and
// its clock moves only through AdvanceTo. Tests and tools use it to drive
// matches without sleeping.

#include <deque>

#include "gameserver/match/MatchLoop.h"

namespace hokm::server {

class ManualMatchLoop : public MatchLoop {
public:
    // originMs: the driver's time when the loop began.
    ManualMatchLoop(std::size_t inputLimit, std::int64_t originMs) : MatchLoop(inputLimit), originMs_(originMs) {}

    void Post(std::function<void()> work) override;
    // Runs queued work until none is left; false if there was none.
    bool RunPending();
    // Driver time of the earliest pending timer.
    std::optional<std::int64_t> NextDueMs() const;
    void AdvanceTo(std::int64_t driverMs);

private:
    std::deque<std::function<void()>> queue_;
    std::int64_t originMs_;
};

}  // namespace hokm::server
