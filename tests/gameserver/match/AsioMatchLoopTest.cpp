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
    loop->Post([&] { loop->After(1000, [&] { order.push_back("timer"); }); }, false);
    io.poll();
    now += 10s;  // long past the timer, which no steady timer has fired yet
    std::int64_t seen = -1;
    loop->Post([&] {
        order.push_back("work");
        seen = loop->NowMs();
    }, false);
    io.poll();
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "work"}));
    EXPECT_EQ(seen, 10000) << "a timer set now is measured from now, not from the last timer";
}

TEST_F(AsioMatchLoopTest, BoundedWorkIsRefusedOverTheLimitUntilTheLoopRuns) {
    int ran = 0;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop->Post([&] { ++ran; }, true));
    EXPECT_FALSE(loop->Post([&] { ++ran; }, true));
    EXPECT_TRUE(loop->Post([&] { ++ran; }, false)) << "control work is never refused";
    io.poll();
    EXPECT_EQ(ran, 4);
    EXPECT_TRUE(loop->Post([&] { ++ran; }, true));
}

TEST_F(AsioMatchLoopTest, TimersOfAGoneOwnerDoNotRun) {
    bool ran = false;
    loop->Post([&] { loop->After(0, [&] { ran = true; }); }, false);
    owner.reset();
    now += 1s;
    io.poll();
    loop->Post([] {}, false);
    io.poll();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace hokm::server
