/*
 * Runs coroutine sequences and delayed calls on a clock that moves only when a test ticks it or
 * lets it jump to the next due item. Spawn runs a sequence at once up to its first wait; after
 * that the scheduler resumes it when its time comes or when a stored Resumption is called. Timers,
 * waits and resumptions share one order: due time first, then order of scheduling. Stopping a
 * sequence, clearing the scheduler or losing the owner ends the work without resuming it.
 */
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"

namespace hokm {
namespace {

// Awaited as a child: the parent stays suspended during the child's one second, then receives the
// doubled value from its own co_await.
Task<int> Twice(int x) {
    co_await Wait(1.0);
    co_return x * 2;
}

Task<> Sequence(std::vector<std::string>& log) {
    log.push_back("start");
    co_await Wait(1.5);
    log.push_back("after 1.5");
    int v = co_await Twice(21);
    log.push_back("child " + std::to_string(v));
    co_await NextFrame();
    log.push_back("next frame");
}

TEST(Scheduler, WaitsRunInGameTimeOnTheManualClock) {
    Scheduler s;
    std::vector<std::string> log;
    s.Spawn(Sequence(log));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    s.Tick(1.4);
    EXPECT_EQ(log.size(), 1u);
    // 1.4 + 0.1 reaches the 1.5 wait. The child's second starts there and ends at 2.5, so the
    // later tick of 0.99 stops just short at 2.49.
    s.Tick(0.1);
    EXPECT_EQ(log.back(), "after 1.5");
    s.Tick(0.99);
    EXPECT_EQ(log.size(), 2u);
    s.Tick(0.01);
    EXPECT_EQ(log.back(), "child 42");
    // The child's result and the wait for the next frame fall in the same tick, and that wait is
    // not met until another tick comes.
    EXPECT_EQ(s.ActiveSequences(), 1u);
    s.Tick(0.016);
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(s.ActiveSequences(), 0u);
}

TEST(Scheduler, DelayedCallsFireInTimeOrderAndCanBeCancelled) {
    Scheduler s;
    std::vector<int> fired;
    s.CallLater(2, [&] { fired.push_back(2); });
    s.CallLater(1, [&] { fired.push_back(1); });
    TimerId gone = s.CallLater(1.5, [&] { fired.push_back(99); });
    s.CallLater(1, [&] { fired.push_back(11); });
    s.Cancel(gone);
    s.Tick(5);
    // The two calls due at 1 keep their scheduling order, and the call due at 2 comes last
    // although it was scheduled first.
    EXPECT_EQ(fired, (std::vector<int>{1, 11, 2}));
}

TEST(Scheduler, SequenceOfAGoneOwnerIsDroppedNotResumed) {
    Scheduler s;
    std::vector<std::string> log;
    int called = 0;
    {
        // The owner dies at the end of this block, before either item is due. The log still holds
        // "start" because Spawn had already run that part.
        Lifetime owner;
        s.Spawn(Sequence(log), owner.Watch());
        s.CallLater(1, [&] { ++called; }, owner.Watch());
    }
    s.Tick(10);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_EQ(called, 0);
    EXPECT_EQ(s.ActiveSequences(), 0u);
}

TEST(Scheduler, RunNextJumpsTheClockSoEveryWaitEndsAtOnce) {
    Scheduler s;
    std::vector<std::string> log;
    s.Spawn(Sequence(log));
    s.RunUntilIdle();
    EXPECT_EQ(log.back(), "next frame");
    // The two timed waits add up, 1.5 + 1.0, and waiting for the next frame adds no time.
    EXPECT_DOUBLE_EQ(s.Now(), 2.5);
}

TEST(Scheduler, ResumptionOfACancelledSequenceDoesNothing) {
    Scheduler s;
    Resumption later;
    bool resumed = false;
    // The lambda needs a name that outlives the sequence: a coroutine lambda reads its captures
    // from the lambda object, not from its own frame.
    auto seq = [&]() -> Task<> {
        co_await Suspend([&](Resumption r) { later = r; });
        resumed = true;
    };
    Lifetime owner;
    s.Spawn(seq(), owner.Watch());
    EXPECT_TRUE(later.Alive());
    later();
    s.Tick(0);
    EXPECT_TRUE(resumed);

    resumed = false;
    // This second run overwrites the stored handle, so the checks below concern the new sequence
    // and not the finished one.
    s.Spawn(seq(), owner.Watch());
    owner.Reset();
    EXPECT_FALSE(later.Alive());
    later();
    s.Tick(0);
    EXPECT_FALSE(resumed);
}

// A sleeper woken again and again through one kept handle, the way a
// controller runs every turn on one sequence.
TEST(Scheduler, AKeptResumptionWakesTheSequenceAfterItsDelayEachTime) {
    Scheduler s;
    Resumption wake;
    std::vector<double> woke;
    auto sleeper = [&]() -> Task<> {
        for (;;) {
            co_await Suspend([&](Resumption r) { wake = r; });
            woke.push_back(s.Now());
            // Scheduled while running: found back at the suspension above.
            if (woke.size() < 3) wake.After(1.5);
        }
    };
    SequenceId id = s.Spawn(sleeper());
    // Delays count from the moment of the call: 0 + 2 gives 2.0, then 3.5 and 5.0. The third wake
    // schedules nothing, so the sequence stays suspended and active with nothing due.
    wake.After(2);
    EXPECT_EQ(s.NextDue(), std::optional<double>(2.0));
    s.Tick(1.9);
    EXPECT_TRUE(woke.empty());
    s.RunUntilIdle();
    EXPECT_EQ(woke, (std::vector<double>{2.0, 3.5, 5.0}));
    EXPECT_EQ(s.NextDue(), std::nullopt);
    EXPECT_EQ(s.ActiveSequences(), 1u);

    s.Stop(id);
    EXPECT_EQ(s.ActiveSequences(), 0u);
    EXPECT_FALSE(wake.Alive());
    // A handle to a stopped sequence may still be used; the request is dropped and the count stays
    // at three.
    wake.After(0);
    s.Tick(1);
    EXPECT_EQ(woke.size(), 3u);
    s.Stop(id);  // already ended: ignored
    s.Stop(0);
}

// A kept handle outlives its sequence: once that has ended, the handle
// queues nothing, and it never wakes the next sequence given its slot.
TEST(Scheduler, AHandleOfAnEndedSequenceWakesNothing) {
    Scheduler s;
    Resumption first;
    Resumption second;
    int secondWoke = 0;
    auto sleeper = [&](Resumption& keep, int* woke) -> Task<> {
        co_await Suspend([&keep](Resumption r) { keep = r; });
        if (woke) ++*woke;
    };
    // Spawn has already stored the handle when it returns, so the sequence is stopped while
    // suspended and the handle is left behind without it.
    s.Stop(s.Spawn(sleeper(first, nullptr)));
    first.After(0);
    EXPECT_FALSE(s.HasPending());

    s.Spawn(sleeper(second, &secondWoke));
    EXPECT_FALSE(first.Alive());
    first.After(0);
    s.RunUntilIdle();
    EXPECT_EQ(secondWoke, 0);
    second();
    s.RunUntilIdle();
    EXPECT_EQ(secondWoke, 1);
}

TEST(Scheduler, ASequenceStoppedWhileRunningEndsAtItsNextWait) {
    Scheduler s;
    SequenceId self = 0;
    std::vector<std::string> log;
    auto seq = [&]() -> Task<> {
        // This wait lets Spawn return and fill in the id before the sequence uses it to stop
        // itself; without it, the id would still be 0.
        co_await Wait(1);
        s.Stop(self);
        log.push_back("after stop");
        co_await Wait(1);
        log.push_back("never");
    };
    self = s.Spawn(seq());
    s.RunUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"after stop"});
    EXPECT_EQ(s.ActiveSequences(), 0u);
    EXPECT_FALSE(s.HasPending());
}

TEST(Scheduler, FailedSequenceReachesTheErrorHandler) {
    Scheduler s;
    std::string message;
    // The handler gets an exception_ptr, which has to be rethrown before its type and message can
    // be read.
    s.SetErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            message = ex.what();
        }
    });
    auto failing = []() -> Task<> {
        co_await Wait(1);
        throw std::runtime_error("boom");
    };
    s.Spawn(failing());
    s.Tick(1);
    EXPECT_EQ(message, "boom");
    EXPECT_EQ(s.ActiveSequences(), 0u);
}

TEST(Scheduler, EveryFrameWorkRunsEachTickUntilCancelled) {
    Scheduler s;
    int frames = 0;
    TimerId id = s.EveryFrame([&] { ++frames; });
    s.Tick(0.016);
    s.Tick(0.016);
    s.Cancel(id);
    s.Tick(0.016);
    EXPECT_EQ(frames, 2);
}

TEST(Scheduler, ItemsDueAtOnceRunInTheOrderTheyWereScheduled) {
    // Zero-delay items queue apart from timed ones; together they still run
    // by due time, then by the order of scheduling.
    Scheduler s;
    std::vector<std::string> order;
    Resumption later;
    auto waiter = [&]() -> Task<> {
        co_await Suspend([&](Resumption r) { later = r; });
        order.push_back("resumed");
    };
    // The waiter suspends inside Spawn, so the handle is set before any callback below can call
    // it.
    s.Spawn(waiter());
    s.CallLater(1, [&] {
        order.push_back("timed 1");
        s.CallLater(0, [&] { order.push_back("now from timed 1"); });
        later();
    });
    s.CallLater(1, [&] { order.push_back("timed 1 second"); });
    s.CallLater(0, [&] { order.push_back("now"); });
    s.CallLater(0.5, [&] {
        order.push_back("timed 0.5");
        s.CallLater(0, [&] { order.push_back("now from timed 0.5"); });
    });
    // The clock already stands at 2 while the callbacks run, so the zero-delay items they add are
    // due at 2, not at 0.5 or 1. That puts them, and the resumed waiter, behind both items due at
    // 1.
    s.Tick(2);  // everything falls due within one frame
    EXPECT_EQ(order, (std::vector<std::string>{"now", "timed 0.5", "timed 1", "timed 1 second",
                                               "now from timed 0.5", "now from timed 1", "resumed"}));
}

TEST(Scheduler, RunNextTakesTheEarliestOfTimedAndImmediateItems) {
    Scheduler s;
    std::vector<std::string> order;
    s.CallLater(1, [&] {
        order.push_back("a");
        s.CallLater(0, [&] { order.push_back("c"); });
        s.CallLater(0.25, [&] { order.push_back("d"); });
    });
    s.CallLater(1, [&] { order.push_back("b"); });
    s.CallLater(3, [&] { order.push_back("e"); });
    // At time 1, "a" adds "c" for 1 and "d" for 1.25. "b" is also due at 1 but was scheduled
    // before "c", so it goes first. The return value counts the items run.
    EXPECT_EQ(s.RunUntilIdle(), 5u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_DOUBLE_EQ(s.Now(), 3.0);
    EXPECT_FALSE(s.HasPending());
}

TEST(Scheduler, LongRunsOfImmediateItemsKeepTheirOrder) {
    // Each item schedules two more, so the queue keeps growing while its
    // front is consumed: items must still run in the order of scheduling.
    Scheduler s;
    std::vector<int> ran;
    int scheduled = 0;
    // The queued calls hold this function by reference, so it must stay alive until the queue is
    // empty. Ids are given out in scheduling order: item 0 adds 1 and 2, item 1 adds 3 and 4, up
    // to 1999, so the run order must equal the ids.
    std::function<void(int)> item = [&](int id) {
        ran.push_back(id);
        for (int child = 0; child < 2 && scheduled < 2000; ++child) {
            int next = scheduled++;
            s.CallLater(0, [&item, next] { item(next); });
        }
    };
    int first = scheduled++;
    s.CallLater(0, [&item, first] { item(first); });
    s.RunUntilIdle();
    ASSERT_EQ(ran.size(), 2000u);
    for (std::size_t i = 0; i < ran.size(); ++i) ASSERT_EQ(ran[i], static_cast<int>(i));
}

}  // namespace
}  // namespace hokm

namespace hokm {
namespace {

// A scene torn down from inside one of its own sequences: the running
// sequence ends at its next wait, its frame intact until then.
TEST(Scheduler, ClearFromInsideARunningSequenceEndsItAtItsNextWait) {
    Scheduler s;
    std::vector<std::string> log;
    int called = 0;
    auto tearDown = [&]() -> Task<> {
        // The string lives in the coroutine frame and is read after Clear, so freeing the frame of
        // the running sequence there would leave it dangling.
        std::string name = "a sequence with a frame of its own";
        co_await Wait(1);
        s.Clear();
        log.push_back(name);  // still in its own frame
        co_await Wait(1);
        log.push_back("never");
    };
    auto sleeper = [&]() -> Task<> {
        co_await Wait(5);
        log.push_back("never either");
    };
    s.Spawn(tearDown());
    s.Spawn(sleeper());
    s.CallLater(3, [&] { ++called; });
    s.Tick(1);
    EXPECT_EQ(log, std::vector<std::string>{"a sequence with a frame of its own"});
    EXPECT_EQ(s.ActiveSequences(), 0u);
    // Goes well past 3 and 5, when the cleared call and the sleeper would have been due.
    s.Tick(10);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(s.HasPending());
}

}  // namespace
}  // namespace hokm
