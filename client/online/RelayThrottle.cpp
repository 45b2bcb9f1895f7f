/*
 * Token bucket: elapsed time refills tokens_ up to kBurst, and each granted relay costs one.
 */
#include "client/online/RelayThrottle.h"

#include <algorithm>

namespace hokm::client {

bool RelayThrottle::TryTake() {
    const double now = now_();
    if (!started_) {
        started_ = true;
        refilledAt_ = now;
    }
    // Fractions are kept: with 0 left, a call 0.5 s later is refused at 0.5, and another 0.5 s
    // after that succeeds.
    tokens_ = std::min<double>(kBurst, tokens_ + (now - refilledAt_) / kIntervalSeconds);
    refilledAt_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

}  // namespace hokm::client
