#include <gtest/gtest.h>

#include <vector>

#include "gameserver/match/AsioMatchLoop.h"

namespace hokm::server {
namespace {

using namespace std::chrono_literals;

// The production loop on a clock the test moves; io.poll() runs only what is ready.
class AsioMatchLoopTest : public ::testing::Test {
protected:
    boost::asio::io_context io;
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::shared_ptr<AsioMatchLoop> loop = std::make_shared<AsioMatchLoop>(io, 3, [this] { return now; });
    void SetUp() override { loop->SetOwner(owner); }
};

TEST_F(AsioMatchLoopTest, WorkSeesTheRealTimeAndRunsOverdueTimersFirst) {
    std::vector<std::string> order;
    loop->Post([&] { loop->After(1000, [&] { order.push_back("timer"); }); });
    io.poll();
    now += 10s;  // long past the timer, which no steady timer has fired yet
    std::int64_t seen = -1;
    loop->Post([&] {
        order.push_back("work");
        seen = loop->NowMs();
    });
    io.poll();
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "work"}));
    EXPECT_EQ(seen, 10000) << "a timer set now is measured from now, not from the last timer";
}

TEST_F(AsioMatchLoopTest, InputIsLimitedPerSenderAndKindUntilTheLoopRuns) {
    int ran = 0;
    auto work = [&] { ++ran; };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop->PostInput("seat-1", InputKind::Chatter, work));
    EXPECT_FALSE(loop->PostInput("seat-1", InputKind::Chatter, work)) << "over the limit";
    EXPECT_TRUE(loop->PostInput("seat-1", InputKind::Move, work)) << "chat never crowds out a move";
    EXPECT_TRUE(loop->PostInput("seat-2", InputKind::Chatter, work)) << "one seat never crowds out another";
    loop->Post(work);  // control work is never refused
    io.poll();
    EXPECT_EQ(ran, 6);
    EXPECT_TRUE(loop->PostInput("seat-1", InputKind::Chatter, work)) << "room again once run";
}

TEST_F(AsioMatchLoopTest, WorkOfAGoneOwnerDoesNotRun) {
    bool ran = false;
    loop->Post([&] { ran = true; });
    loop->PostInput("seat-1", InputKind::Move, [&] { ran = true; });
    owner.reset();
    io.poll();
    EXPECT_FALSE(ran);
}

TEST_F(AsioMatchLoopTest, TimersOfAGoneOwnerDoNotRun) {
    bool ran = false;
    loop->Post([&] { loop->After(0, [&] { ran = true; }); });
    owner.reset();
    now += 1s;
    io.poll();
    loop->Post([] {});
    io.poll();
    EXPECT_FALSE(ran);
}

TEST(AsioMatchLoopWake, ATimerNeverRunsBeforeTheLoopClockReachesIt) {
    // The loop's clock began ten seconds ago in real time but stands still,
    // so the steady timer wakes (at once) long before the loop's time is due.
    boost::asio::io_context io;
    auto start = std::chrono::steady_clock::now() - 10s;
    auto now = start;
    auto owner = std::make_shared<int>(0);
    auto loop = std::make_shared<AsioMatchLoop>(io, 3, [&] { return now; });
    loop->SetOwner(owner);
    bool ran = false;
    loop->Post([&] { loop->After(1000, [&] { ran = true; }); });
    for (int i = 0; i < 20; ++i) io.poll_one();
    EXPECT_FALSE(ran) << "woken early, the timer waits for its time";
    now += 1s;
    for (int i = 0; i < 20 && !ran; ++i) io.poll_one();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace hokm::server
