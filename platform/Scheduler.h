#pragma once
// The game clock and everything that runs on it: sequences (Task<> roots),
// waits in game time, the next frame, delayed calls and per-frame work.
// Single-threaded: every call happens on the thread that ticks the clock.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Task.h"

namespace hokm {

class Scheduler;

// The root sequence a frame belongs to; identifies it across suspensions.
struct TaskContext {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

using TimerId = std::uint64_t;
// Names a root sequence: its slot and generation; 0 names none.
using SequenceId = std::uint64_t;

// A handle that resumes a suspended sequence later (a reply arriving, say);
// it does nothing once the sequence has been cancelled or has ended.
class Resumption {
public:
    Resumption() = default;
    void operator()() const { After(0); }
    // Resumes after that much game time. The handle may be kept across the
    // sequence's suspensions; it resumes wherever the sequence waits then.
    inline void After(double seconds) const;
    bool Alive() const;

private:
    friend class Scheduler;
    Resumption(const TaskContext* root, std::uint32_t gen, std::coroutine_handle<> h)
        : root_(root), generation_(gen), handle_(h) {}
    // The root's own context: it stays in place while the scheduler lives,
    // and its generation moves on when the sequence ends.
    const TaskContext* root_ = nullptr;
    std::uint32_t generation_ = 0;
    std::coroutine_handle<> handle_;
};

class Scheduler {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    double Now() const { return now_; }
    std::uint64_t FrameCount() const { return frame_; }

    // One frame of dt seconds: resumes next-frame waiters, runs per-frame work,
    // then everything due by the new time, in time order.
    void Tick(double dt);
    // Jumps the clock to the next due item and runs it; false when nothing is
    // pending. Loop on it for a clock on which every wait ends at once.
    bool RunNext();
    // Runs until nothing is pending or maxSteps items ran; returns items run.
    std::size_t RunUntilIdle(std::size_t maxSteps = SIZE_MAX);

    // Starts a sequence at once; it runs until its first wait. With an owner,
    // the sequence is dropped (its frame destroyed) once the owner is gone.
    SequenceId Spawn(Task<> task, std::weak_ptr<void> owner = {});
    // Ends a sequence now (its frame destroyed); one that is running ends
    // when it next waits. Unknown or ended ids are ignored.
    void Stop(SequenceId id);
    TimerId CallLater(double delaySeconds, std::function<void()> fn, std::weak_ptr<void> owner = {});
    TimerId EveryFrame(std::function<void()> fn, std::weak_ptr<void> owner = {});
    void Cancel(TimerId id);
    // Drops every sequence and call; used when a scene is torn down. A
    // sequence that is running (the one calling Clear, say) ends when it
    // next waits.
    void Clear();

    std::size_t ActiveSequences() const { return liveRoots_; }
    bool HasPending() const;
    // When the earliest queued wait or call falls due; none when none is queued.
    std::optional<double> NextDue() const;

    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // Awaiter plumbing (used by Wait, NextFrame and Suspend below).
    void ResumeAfter(double delaySeconds, const TaskContext& ctx, std::coroutine_handle<> h);
    void ResumeNextFrame(const TaskContext& ctx, std::coroutine_handle<> h);
    Resumption MakeResumption(const TaskContext& ctx, std::coroutine_handle<> h) {
        return Resumption(&roots_.at(ctx.slot)->context, ctx.generation, h);
    }

private:
    friend class Resumption;
    // Boxed so that frames can point at the context while roots_ grows.
    struct Root {
        TaskContext context;
        Task<> task;
        std::weak_ptr<void> owner;
        bool hasOwner = false;
        bool live = false;
        bool running = false;
        bool stopping = false;  // stopped while running
    };
    struct Entry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;  // root slot for a resumption, kNoRoot for a call
        std::uint32_t generation;
        std::coroutine_handle<> handle;
        std::size_t call;  // index into calls_ for a call
    };
    // Heap order: the earliest entry on top, and of two due together the one
    // scheduled first.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct Call {
        TimerId id = 0;
        std::function<void()> fn;
        std::weak_ptr<void> owner;
        bool hasOwner = false;
        bool everyFrame = false;
    };

    // Running or waiting (a root's generation moves on when it is dropped,
    // so a live root's is that of its sequence); RootAlive also asks that
    // its owner is still there.
    bool RootLive(std::uint32_t slot, std::uint32_t gen) const {
        return slot < roots_.size() && roots_[slot]->live && roots_[slot]->context.generation == gen;
    }
    bool RootAlive(std::uint32_t slot, std::uint32_t gen) const;
    void ResumeIn(std::uint32_t slot, std::uint32_t gen, std::coroutine_handle<> h);
    // Resumes a live root unless its owner is gone, and ends it when done.
    void Run(Root& root, std::uint32_t gen, std::coroutine_handle<> h);
    void Finish(Root& root);
    void DropRoot(Root& root);
    void RunEntry(std::uint32_t slot, std::uint32_t gen, std::coroutine_handle<> h, std::size_t call);
    void RunCall(std::size_t index);
    void RunFrameWork();
    std::size_t StoreCall(Call call);
    void Enqueue(double delaySeconds, std::uint32_t slot, std::uint32_t gen, std::coroutine_handle<> h,
                 std::size_t call) {
        // A NaN delay, like a negative one, is due now.
        const double due = delaySeconds > 0 ? now_ + delaySeconds : now_;
        queue_.push_back(Entry{due, seq_++, slot, gen, h, call});
        if (queue_.size() > 1) SiftUpLast();
    }
    // Out of line: a game's queue mostly holds one wait, and the paths that
    // queue and take it then save no registers (bench/SchedulerBench.cpp).
    [[gnu::noinline]] void SiftUpLast();
    [[gnu::noinline]] void PopEarliestToBack();
    // Runs the earliest entry due by the limit, moving the clock to it.
    bool RunEarliest(double limit);

    double now_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t seq_ = 0;
    TimerId nextTimerId_ = 1;
    std::vector<std::unique_ptr<Root>> roots_;
    std::vector<std::uint32_t> freeRoots_;
    std::size_t liveRoots_ = 0;
    std::vector<Call> calls_;
    std::vector<std::size_t> freeCalls_;
    // Waits and calls in (due, seq) order, earliest on top.
    std::vector<Entry> queue_;
    std::vector<Entry> nextFrame_;
    std::vector<Entry> spareFrame_;
    std::vector<std::size_t> frameWork_;
    ErrorHandler onError_;
};

inline void Resumption::After(double seconds) const {
    // The generation alone tells a live sequence (bench/SchedulerBench.cpp);
    // a gone owner is noticed when the wake comes up, as for any wait.
    if (root_ && root_->generation == generation_) {
        root_->scheduler->Enqueue(seconds, root_->slot, generation_, handle_, 0);
    }
}

namespace detail {

inline Scheduler* SchedulerOf(TaskContext* ctx) { return ctx ? ctx->scheduler : nullptr; }

}  // namespace detail

// co_await Wait(1.5): resumes after that much game time.
struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        TaskContext* ctx = h.promise().context;
        if (!ctx) return false;  // not running under a scheduler: no wait
        ctx->scheduler->ResumeAfter(seconds, *ctx, h);
        return true;
    }
    void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(double seconds) { return WaitAwaiter{seconds}; }

// co_await NextFrame(): resumes on the next Tick.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        TaskContext* ctx = h.promise().context;
        if (!ctx) return false;
        ctx->scheduler->ResumeNextFrame(*ctx, h);
        return true;
    }
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() { return {}; }

// co_await Suspend(start): start receives a Resumption to call when the
// awaited thing has happened (a network reply, an animation's end).
template <class Start>
struct SuspendAwaiter {
    Start start;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        TaskContext* ctx = h.promise().context;
        if (!ctx) return false;
        start(ctx->scheduler->MakeResumption(*ctx, h));
        return true;
    }
    void await_resume() const noexcept {}
};
template <class Start>
SuspendAwaiter<Start> Suspend(Start start) {
    return SuspendAwaiter<Start>{std::move(start)};
}

}  // namespace hokm
