#pragma once
// The client's side of the server's relay limit for in-game chat, emoji and
// gifts together (match.chat_relay_burst at once, one more per
// match.chat_relay_interval_ms): a pick past it is not sent, so nothing is
// paid for a gift the server would drop.

#include <functional>

namespace hokm::client {

class RelayThrottle {
public:
    static constexpr int kBurst = 3;
    static constexpr double kIntervalSeconds = 1;

    // now: seconds on a clock that only moves forward.
    explicit RelayThrottle(std::function<double()> now) : now_(std::move(now)) {}

    // Takes one relay; false (nothing taken) when none is left.
    bool TryTake();

private:
    std::function<double()> now_;
    double tokens_ = kBurst;
    double refilledAt_ = 0;
    bool started_ = false;
};

}  // namespace hokm::client
