// The matchmaker's lease on the run's Redis: one holder at a time, a renewal that never
// stretches another node's lease, and a commit that takes nothing once the lease is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameserver/cluster/MatchmakerLease.h"
#include "gameserver/cluster/RedisConnection.h"
#include "tests/services/TestServices.h"

namespace hokm::server {
namespace {

constexpr int kLeaseMs = 3000;

class MatchmakerLeaseTest : public ::testing::Test {
protected:
    RedisConnection redis{RedisAddress::Parse(testing::TestServices::Get().RedisUrl())};
    const std::string name = testing::TestServices::Get().FreshClusterName();
    const std::string key = name + ":matchmaker";
    const std::string hash = name + ":tickets";
    MatchmakerLease a{key, "node-a", kLeaseMs};
    MatchmakerLease b{key, "node-b", kLeaseMs};

    std::string Holder() { return redis.Command({"GET", key}).text; }
    std::int64_t MsLeft() { return redis.Command({"PTTL", key}).integer; }
    std::vector<std::string> Waiting() {
        std::vector<std::string> tickets = redis.Command({"HKEYS", hash}).Strings();
        std::sort(tickets.begin(), tickets.end());
        return tickets;
    }
};

TEST_F(MatchmakerLeaseTest, OneNodeHoldsAndRenewsAndNeverStretchesAnothersLease) {
    ASSERT_TRUE(a.Hold(redis));
    EXPECT_EQ(Holder(), "node-a");
    EXPECT_GT(MsLeft(), 0);
    EXPECT_LE(MsLeft(), kLeaseMs);
    EXPECT_FALSE(b.Hold(redis));
    redis.Command({"PEXPIRE", key, "100"});
    EXPECT_TRUE(a.Hold(redis)) << "the holder renews";
    EXPECT_GT(MsLeft(), 100);

    // A's lease ran out and B took it, for a short while: A's next pass neither holds it nor
    // gives B more time.
    redis.Command({"DEL", key});
    redis.Command({"SET", key, "node-b", "PX", "500"});
    EXPECT_FALSE(a.Hold(redis));
    EXPECT_EQ(Holder(), "node-b");
    EXPECT_LE(MsLeft(), 500);
}

TEST_F(MatchmakerLeaseTest, APassCommitsOnlyWhileItHoldsTheLeaseAndEveryTicketStillWaits) {
    for (const char* t : {"t1", "t2", "t3", "t4"}) redis.Command({"HSET", hash, t, "{}"});
    ASSERT_TRUE(a.Hold(redis));
    EXPECT_TRUE(a.Take(redis, hash, {"t1", "t2"}));
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"t3", "t4"}));

    // The pass outlived its lease: another node holds it now and may group the same tickets.
    redis.Command({"SET", key, "node-b", "PX", std::to_string(kLeaseMs)});
    EXPECT_FALSE(a.Take(redis, hash, {"t3", "t4"}));
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"t3", "t4"}));

    // A ticket left (its player cancelled, or another pass took it) after the pass read them.
    ASSERT_TRUE(b.Take(redis, hash, {"t4"}));
    EXPECT_FALSE(b.Take(redis, hash, {"t3", "t4"}));
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"t3"}));
}

}  // namespace
}  // namespace hokm::server
