#include "gameserver/api/RateLimiter.h"

#include <gtest/gtest.h>

namespace hokm::server {
namespace {

TEST(RateLimiterTest, AllowsABurstThenRefillsAtTheRate) {
    RateLimiter limiter(10, 3);  // 10 per second, 3 at once
    EXPECT_TRUE(limiter.Allow(0.0));
    EXPECT_TRUE(limiter.Allow(0.0));
    EXPECT_TRUE(limiter.Allow(0.0));
    EXPECT_FALSE(limiter.Allow(0.0));
    EXPECT_FALSE(limiter.Allow(0.05));  // half a token back
    EXPECT_TRUE(limiter.Allow(0.1));
    EXPECT_FALSE(limiter.Allow(0.1));
    // A long pause refills only up to the burst.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow(100.0));
    EXPECT_FALSE(limiter.Allow(100.0));
}

TEST(RateLimiterTest, SteadyTrafficAtTheRateIsNeverRefused) {
    RateLimiter limiter(10, 1);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow(i * 0.1)) << i;
}

}  // namespace
}  // namespace hokm::server
