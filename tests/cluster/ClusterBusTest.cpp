// The cluster bus on the run's Redis: a survivor reaping a gone node goes on beating.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/cluster/RedisConnection.h"
#include "tests/services/TestServices.h"

namespace hokm::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Keeps the survivor's OnReap callback blocked on a condition variable while the test reads the
// survivor's score straight from Redis. The score has to climb by more than two node timeouts with
// the callback still waiting, which shows that beating does not depend on the reaping having
// finished. A second bus, the watcher, records the nodes it reaps and must not have the survivor
// among them.
TEST(ClusterBusTest, ASurvivorBusyReapingAGoneNodeKeepsBeatingAndIsNotTakenForGone) {
    auto& services = testing::TestServices::Get();
    ClusterSettings settings;
    settings.redis = services.RedisUrl();
    settings.name = services.FreshClusterName();
    settings.heartbeatMs = 50;
    settings.nodeTimeoutMs = 400;
    RedisConnection redis(RedisAddress::Parse(settings.redis));
    redis.Command({"ZADD", settings.name + ":nodes", "1", "ghost"});  // gone long ago
    const auto markOf = [&](const std::string& node) {
        const RedisReply mark = redis.Command({"ZSCORE", settings.name + ":nodes", node});
        // A node without a mark reads as 0, so a survivor removed from the set keeps the loop
        // below going to its deadline and then fails the comparison.
        return mark.IsNil() ? std::int64_t{0} : std::stoll(mark.text);
    };

    std::mutex mutex;
    std::condition_variable changed;
    bool reaping = false, released = false;
    std::set<std::string> reapedByWatcher;
    // Reaping the ghost lasts until the test is done: a dead node with very many matches.
    ClusterBus survivor(settings, "survivor");
    survivor.OnReap([&](const std::string& node) {
        if (node != "ghost") return;
        std::unique_lock lock(mutex);
        reaping = true;
        changed.notify_all();
        // Waiting gives the mutex back, so the test body can take it meanwhile. The 20 seconds
        // outlast the 10 second polling loop below.
        changed.wait_for(lock, seconds(20), [&] { return released; });
    });
    ClusterBus watcher(settings, "watcher");
    watcher.OnReap([&](const std::string& node) {
        std::lock_guard lock(mutex);
        reapedByWatcher.insert(node);
    });
    struct Release {
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& released;
        ~Release() {
            std::lock_guard lock(mutex);
            released = true;
            changed.notify_all();
        }
    } release{mutex, changed, released};  // before the buses stop, whatever the test found

    survivor.Start();  // first: the ghost's reaping lock is the survivor's
    watcher.Start();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, seconds(10), [&] { return reaping; })) << "the ghost was not reaped";
    }
    const std::int64_t reapStartedAt = markOf("survivor");
    const auto deadline = std::chrono::steady_clock::now() + seconds(10);
    // Two timeouts are 800 ms: from a mark of 5000 the loop runs until one above 5800.
    while (markOf("survivor") <= reapStartedAt + 2 * settings.nodeTimeoutMs && std::chrono::steady_clock::now() < deadline) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, milliseconds(20));
    }
    EXPECT_GT(markOf("survivor"), reapStartedAt + 2 * settings.nodeTimeoutMs) << "the survivor stopped beating while reaping";
    EXPECT_TRUE(watcher.IsLive("survivor"));
    // Declared after release and so destroyed before it, which frees the mutex for the destructor
    // that locks it.
    std::lock_guard lock(mutex);
    EXPECT_EQ(reapedByWatcher.count("survivor"), 0u) << "the busy survivor was reaped as gone";
}

}  // namespace
}  // namespace hokm::server
