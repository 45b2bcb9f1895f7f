#pragma once
// How many chat messages, emoji and gifts a seat may still send: `burst` at once,
// one more every `intervalMs` of match time.

#include <cstdint>

namespace hokm::server {

class RelayAllowance {
public:
    RelayAllowance(int intervalMs, int burst);
    // Spends one at `nowMs`; false (nothing spent) when none is left.
    bool Spend(std::int64_t nowMs);

private:
    std::int64_t intervalMs_;
    std::int64_t burst_;
    std::int64_t emptyAtMs_ = 0;  // when nothing would be left, at one per interval: later means less left
    bool started_ = false;
};

}  // namespace hokm::server
