// A socket's lane may outlive the handler pool: at shutdown the network's pending
// handlers, which hold the sockets and their lanes, go after the pool.
#include "gameserver/net/HandlerPool.h"

#include <atomic>

#include <gtest/gtest.h>

namespace hokm::server {
namespace {

TEST(HandlerPoolTest, ALaneRunsItsJobsInOrderAndMayOutliveItsPool) {
    std::shared_ptr<HandlerPool::Lane> lane;
    std::atomic<int> last{0};
    bool inOrder = true;
    {
        HandlerPool pool(2);
        lane = pool.MakeLane();
        for (int i = 1; i <= 100; ++i) {
            lane->Post([&, i] {
                inOrder = inOrder && last == i - 1;
                last = i;
            });
        }
    }  // the pool runs what is queued, then stops
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(inOrder);
    lane.reset();  // its strand still needs the pool's context here
}

}  // namespace
}  // namespace hokm::server
