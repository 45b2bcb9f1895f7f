// The server clock: unset until read, then one tick a second of game time
// by one ticker that keeps its beat across later readings.
#include <gtest/gtest.h>

#include "client/server/ServerClock.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

constexpr std::int64_t kAnswer = 1798010041872;
// The offset between the two scales: once the ticker has run, serverTicks() is the Unix
// milliseconds plus kEpoch.
constexpr std::int64_t kEpoch = 62135596800000;

void Pass(hokm::Scheduler& s, double seconds) {
    // Adding 0.5 rounds the count, so a product just short of a whole number does not lose a step;
    // 2.5 s gives 250 steps.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) s.Tick(0.01);
}

TEST(ServerClockTest, TicksOneSecondAfterTheAnswerAndEverySecondAfter) {
    hokm::Scheduler scheduler;
    ServerClock clock(scheduler);
    EXPECT_FALSE(clock.known());
    EXPECT_EQ(clock.serverTicks(), 0);
    EXPECT_FALSE(clock.serverUtcTime().isValid());
    Pass(scheduler, 2);
    EXPECT_EQ(clock.serverTicks(), 0) << "no ticker before the first reading";

    clock.SetFromTimestamp(kAnswer);
    EXPECT_EQ(clock.serverUtcTime().toMSecsSinceEpoch(), kAnswer);
    EXPECT_EQ(clock.serverTicks(), 0);
    Pass(scheduler, 0.99);
    EXPECT_EQ(clock.serverTicks(), 0);
    // 99 steps and 2 more pass one second, with a margin for rounding in the summed 0.01 steps.
    Pass(scheduler, 0.02);
    EXPECT_EQ(clock.serverTicks(), kAnswer + kEpoch + 1000);
    Pass(scheduler, 2.5);
    EXPECT_EQ(clock.serverTicks(), kAnswer + kEpoch + 3000);
    EXPECT_EQ(clock.serverUtcTime().toMSecsSinceEpoch(), kAnswer + 3000);
}

TEST(ServerClockTest, ALaterReadingReplacesTheTimeAndTheTickerCarriesOn) {
    hokm::Scheduler scheduler;
    ServerClock clock(scheduler);
    clock.SetFromTimestamp(kAnswer);
    Pass(scheduler, 1.5);
    const std::int64_t later = kAnswer + 60000;
    clock.SetFromTimestamp(later);
    EXPECT_EQ(clock.unixMs(), later);
    EXPECT_EQ(clock.serverTicks(), kAnswer + kEpoch + 1000) << "the ticks move at the next tick";
    // The first reading's beat falls at 2 s and this reaches 2.01 s; a ticker restarted by the
    // later reading would not beat until 2.5 s.
    Pass(scheduler, 0.51);
    EXPECT_EQ(clock.serverTicks(), later + kEpoch + 1000);
    // At 3.01 s a second ticker would have added one more second, giving 3000.
    Pass(scheduler, 1);
    EXPECT_EQ(clock.serverTicks(), later + kEpoch + 2000) << "still one ticker";
}

}  // namespace
}  // namespace hokm::client
