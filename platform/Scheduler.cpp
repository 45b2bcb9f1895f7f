/*
 * Runs coroutine sequences and callbacks on one game clock. Spawn puts a task in a reusable root
 * slot and runs it to its first wait; waits add entries to queue_ or nextFrame_, which Tick,
 * RunNext and RunUntilIdle take out to resume the waiting frame. Stopping a sequence leaves its
 * entries in place: each carries the root's generation, and a mismatch turns it into a no-op when
 * it comes up. Delayed calls share the heap with timed waits, so both run in one order.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"

namespace hokm {

namespace {

constexpr std::uint32_t kNoRoot = UINT32_MAX;

bool HasOwner(const std::weak_ptr<void>& owner) {
    // Only an empty weak_ptr has no control block, and it orders first.
    return std::weak_ptr<void>{}.owner_before(owner);
}

void ReportFailure(const std::exception_ptr& error, const Scheduler::ErrorHandler& onError) {
    if (onError) {
        onError(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("sequence failed");
    }
}

}  // namespace

// Stricter than After, which checks the generation alone: this is also false once the owner is
// gone.
bool Resumption::Alive() const { return root_ && root_->scheduler->RootAlive(root_->slot, generation_); }

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    queue_.clear();
    nextFrame_.clear();
    frameWork_.clear();
    calls_.clear();
    freeCalls_.clear();
    // The roots themselves stay allocated, since Resumption handles point at their contexts and
    // read the generation there.
    for (auto& root : roots_) {
        if (!root->live) continue;
        // Its frame is executing: it ends when it next waits (see Run).
        if (root->running) {
            root->stopping = true;
        } else {
            DropRoot(*root);
        }
    }
}

// Per-frame work does not count, so it alone never keeps a run-until-idle loop going.
bool Scheduler::HasPending() const { return !queue_.empty() || !nextFrame_.empty(); }

std::optional<double> Scheduler::NextDue() const {
    // Frame waiters need no time to pass: a Tick of 0 resumes them.
    if (!nextFrame_.empty()) return now_;
    if (queue_.empty()) return std::nullopt;
    return queue_.front().due;
}

bool Scheduler::RootAlive(std::uint32_t slot, std::uint32_t gen) const {
    if (!RootLive(slot, gen)) return false;
    const Root& r = *roots_[slot];
    return !(r.hasOwner && r.owner.expired());
}

// Inlined, with the three below, into the loops that run entries: a wake
// then reaches the sequence's frame with no call between (bench/SchedulerBench.cpp).
[[gnu::always_inline]] inline void Scheduler::Run(Root& r, std::uint32_t gen, std::coroutine_handle<> h) {
    // Checked before resuming, so the frame does not run on after its owner is gone.
    if (r.hasOwner && r.owner.expired()) {
        DropRoot(r);
        return;
    }
    // Runs of one root can nest, as when the start function of a Suspend ticks the scheduler.
    // Restoring the saved flag keeps the root marked as running until the outermost run returns.
    const bool outerRunning = r.running;
    r.running = true;
    h.resume();
    // The sequence may have ended, or been cleared and its slot reused.
    if (!r.live || r.context.generation != gen) return;
    r.running = outerRunning;
    // Asks the root's own frame, since h may belong to a child it awaits. A sequence that finished
    // is ended through Finish even if it was stopped meanwhile, so its error is still reported.
    if (r.task.Done()) {
        Finish(r);
    } else if (r.stopping && !r.running) {
        DropRoot(r);
    }
}

// The low half is the slot, the high half the generation. Slot 2 in generation 3 has the id 3 *
// 2^32 + 2 = 12884901890. Dropping the root moves its generation on, so stopping twice does
// nothing the second time.
void Scheduler::Stop(SequenceId id) {
    auto slot = static_cast<std::uint32_t>(id);
    auto gen = static_cast<std::uint32_t>(id >> 32);
    if (id == 0 || slot >= roots_.size()) return;
    Root& r = *roots_[slot];
    if (!r.live || r.context.generation != gen) return;
    if (r.running) {
        r.stopping = true;
    } else {
        DropRoot(r);
    }
}

SequenceId Scheduler::Spawn(Task<> task, std::weak_ptr<void> owner) {
    if (!task.Valid()) return 0;
    std::uint32_t slot;
    if (!freeRoots_.empty()) {
        slot = freeRoots_.back();
        freeRoots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(roots_.size());
        roots_.push_back(std::make_unique<Root>());
        roots_.back()->context.scheduler = this;
        roots_.back()->context.slot = slot;
    }
    Root& r = *roots_[slot];
    r.task = std::move(task);
    // Incremented before use, so the first id of slot 0 is 2^32, not the 0 that names none. The
    // local copy is needed because Run may end the sequence and move the generation on.
    std::uint32_t gen = ++r.context.generation;
    r.hasOwner = HasOwner(owner);
    r.owner = std::move(owner);
    r.live = true;
    ++liveRoots_;
    auto handle = r.task.RawHandle();
    // Must be set before the first resume: waits find the scheduler through it and do not suspend
    // when it is null.
    handle.promise().context = &r.context;
    Run(r, gen, handle);
    return SequenceId{gen} << 32 | slot;
}

[[gnu::always_inline]] inline void Scheduler::ResumeIn(std::uint32_t slot, std::uint32_t gen,
                                                        std::coroutine_handle<> h) {
    Root& r = *roots_[slot];  // roots_ only grows, and entries hold slots it gave out
    if (!r.live || r.context.generation != gen) return;
    Run(r, gen, h);
}

void Scheduler::Finish(Root& r) {
    // Taken out first because DropRoot destroys the promise that holds it. The handler is called
    // last, when the slot is already free, so it may spawn again.
    std::exception_ptr error = std::move(r.task.RawHandle().promise().error);
    DropRoot(r);
    if (error) ReportFailure(error, onError_);
}

void Scheduler::DropRoot(Root& r) {
    r.live = false;
    ++r.context.generation;  // the handles to the sequence go dead
    r.running = false;
    r.stopping = false;
    --liveRoots_;
    // Destroyed after the rest of the function has run, so destructors in the frames find the root
    // already dead and its slot released.
    Task<> dead = std::move(r.task);  // destroys the frame chain on scope exit
    r.owner.reset();
    r.hasOwner = false;
    freeRoots_.push_back(r.context.slot);
}

void Scheduler::ResumeAfter(double delaySeconds, const TaskContext& ctx, std::coroutine_handle<> h) {
    Enqueue(delaySeconds, ctx.slot, ctx.generation, h, 0);
}

void Scheduler::ResumeNextFrame(const TaskContext& ctx, std::coroutine_handle<> h) {
    // Kept in arrival order; the due time is not compared for these entries.
    nextFrame_.emplace_back(now_, seq_++, ctx.slot, ctx.generation, h, 0);
}

std::size_t Scheduler::StoreCall(Call call) {
    if (!freeCalls_.empty()) {
        std::size_t i = freeCalls_.back();
        freeCalls_.pop_back();
        calls_[i] = std::move(call);
        return i;
    }
    calls_.push_back(std::move(call));
    return calls_.size() - 1;
}

TimerId Scheduler::CallLater(double delaySeconds, std::function<void()> fn, std::weak_ptr<void> owner) {
    TimerId id = nextTimerId_++;
    // Read before the owner is moved from, which would leave it empty.
    bool owned = HasOwner(owner);
    std::size_t index = StoreCall(Call{id, std::move(fn), std::move(owner), owned, false});
    Enqueue(delaySeconds, kNoRoot, 0, {}, index);
    return id;
}

TimerId Scheduler::EveryFrame(std::function<void()> fn, std::weak_ptr<void> owner) {
    TimerId id = nextTimerId_++;
    bool owned = HasOwner(owner);
    frameWork_.push_back(StoreCall(Call{id, std::move(fn), std::move(owner), owned, true}));
    return id;
}

void Scheduler::Cancel(TimerId id) {
    if (id == 0) return;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].id == id) {
            calls_[i].id = 0;
            calls_[i].fn = nullptr;
            calls_[i].owner.reset();
            // Per-frame work has no queue entry, so its slot is free at once. A delayed call's
            // entry still holds the index; reusing it early would make that entry run the new
            // call.
            if (calls_[i].everyFrame) {
                std::erase(frameWork_, i);
                freeCalls_.push_back(i);
            }
            // A queued call is released when its entry comes up.
            return;
        }
    }
}

void Scheduler::RunCall(std::size_t index) {
    Call& c = calls_[index];
    bool runs = c.id != 0 && c.fn && !(c.hasOwner && c.owner.expired());
    std::function<void()> fn;
    // Moved out, and the slot released, before the call runs: the function may schedule more
    // calls, which can reallocate calls_ and leave c dangling.
    if (runs) fn = std::move(c.fn);
    c.id = 0;
    c.fn = nullptr;
    c.owner.reset();
    c.hasOwner = false;
    freeCalls_.push_back(index);
    if (runs) fn();
}

[[gnu::always_inline]] inline void Scheduler::RunEntry(std::uint32_t slot, std::uint32_t gen, std::coroutine_handle<> h,
                                                        std::size_t call) {
    if (slot != kNoRoot) {
        ResumeIn(slot, gen, h);
    } else {
        RunCall(call);
    }
}

void Scheduler::RunFrameWork() {
    if (frameWork_.empty()) return;
    // A copy, because callbacks may add or cancel work and so change frameWork_ during the loop.
    std::vector<std::size_t> work = frameWork_;
    for (std::size_t i : work) {
        // A callback that called Clear has emptied calls_, leaving the copied indexes out of
        // range.
        if (i >= calls_.size()) continue;
        Call& c = calls_[i];
        if (c.id == 0 || !c.fn) continue;
        if (c.hasOwner && c.owner.expired()) {
            Cancel(c.id);
            continue;
        }
        auto fn = c.fn;  // the call may cancel itself
        fn();
    }
}

[[gnu::always_inline]] inline bool Scheduler::RunEarliest(double limit) {
    if (queue_.empty() || queue_.front().due > limit) return false;
    if (queue_.size() > 1) PopEarliestToBack();
    // Field by field rather than a copy of the entry (bench/SchedulerBench.cpp).
    const Entry& e = queue_.back();
    const double due = e.due;
    const std::uint32_t slot = e.slot;
    const std::uint32_t generation = e.generation;
    const std::coroutine_handle<> handle = e.handle;
    const std::size_t call = e.call;
    // Removed before it runs, since what it runs may queue entries or clear the queue.
    queue_.pop_back();
    // Tick has already moved the clock to the frame's end, so late wakes see that time: after
    // Tick(1.0), a Wait(0.3) begun at 0 resumes at 1.0, and a second one falls due at 1.3. Under
    // RunNext the clock jumps to the due time itself.
    now_ = std::max(now_, due);
    RunEntry(slot, generation, handle, call);
    return true;
}

void Scheduler::SiftUpLast() { std::push_heap(queue_.begin(), queue_.end(), Later{}); }

void Scheduler::PopEarliestToBack() { std::pop_heap(queue_.begin(), queue_.end(), Later{}); }

void Scheduler::Tick(double dt) {
    ++frame_;
    // Swapped out so that waits for the next frame made now wait for that one.
    std::vector<Entry> frameWaiters = std::move(spareFrame_);
    frameWaiters.clear();
    frameWaiters.swap(nextFrame_);
    // Runs before the clock moves, so these waiters still see the previous frame's time.
    for (const Entry& e : frameWaiters) RunEntry(e.slot, e.generation, e.handle, e.call);
    frameWaiters.clear();
    spareFrame_ = std::move(frameWaiters);
    // With 0.0 as the first argument, a NaN dt adds nothing, just like a negative one.
    now_ += std::max(0.0, dt);
    RunFrameWork();
    // Also picks up zero-delay waits and calls made by the entries it runs.
    while (RunEarliest(now_)) {
    }
}

bool Scheduler::RunNext() {
    if (!nextFrame_.empty()) {
        // A whole frame of zero length: per-frame work and everything due now run too.
        Tick(0);
        return true;
    }
    return RunEarliest(std::numeric_limits<double>::infinity());
}

// A zero-length Tick counts as one step however much it runs: three frame waiters that then end
// and one later call make two steps. Entries of ended sequences count as well.
std::size_t Scheduler::RunUntilIdle(std::size_t maxSteps) {
    constexpr double kAnyTime = std::numeric_limits<double>::infinity();
    std::size_t n = 0;
    for (; n < maxSteps; ++n) {
        if (!nextFrame_.empty()) {
            Tick(0);
        } else if (!RunEarliest(kAnyTime)) {
            break;
        }
    }
    return n;
}

}  // namespace hokm
