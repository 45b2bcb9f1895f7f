#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Log.h"

namespace hokm {

namespace {
constexpr std::uint32_t kNoRoot = UINT32_MAX;
}

void Resumption::operator()() const {
    if (scheduler_ && scheduler_->RootAlive(slot_, generation_)) {
        TaskContext ctx{scheduler_, slot_, generation_};
        scheduler_->ResumeAfter(0, ctx, handle_);
    }
}

bool Resumption::Alive() const { return scheduler_ && scheduler_->RootAlive(slot_, generation_); }

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    while (!queue_.empty()) queue_.pop();
    nextFrame_.clear();
    frameWork_.clear();
    calls_.clear();
    freeCalls_.clear();
    for (std::uint32_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].live) DropRoot(i);
    }
}

bool Scheduler::HasPending() const { return !queue_.empty() || !nextFrame_.empty(); }

bool Scheduler::RootAlive(std::uint32_t slot, std::uint32_t gen) const {
    if (slot >= roots_.size()) return false;
    const Root& r = roots_[slot];
    if (!r.live || r.context->generation != gen) return false;
    return !(r.hasOwner && r.owner.expired());
}

static bool HasOwner(const std::weak_ptr<void>& owner) {
    std::weak_ptr<void> empty;
    return owner.owner_before(empty) || empty.owner_before(owner);
}

void Scheduler::Spawn(Task<> task, std::weak_ptr<void> owner) {
    if (!task.Valid()) return;
    std::uint32_t slot;
    if (!freeRoots_.empty()) {
        slot = freeRoots_.back();
        freeRoots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(roots_.size());
        roots_.emplace_back();
        roots_.back().context = std::make_unique<TaskContext>();
    }
    Root& r = roots_[slot];
    r.task = std::move(task);
    r.context->scheduler = this;
    r.context->slot = slot;
    r.context->generation += 1;
    r.hasOwner = HasOwner(owner);
    r.owner = std::move(owner);
    r.live = true;
    ++liveRoots_;
    auto handle = r.task.RawHandle();
    handle.promise().context = r.context.get();
    ResumeIn(slot, r.context->generation, handle);
}

void Scheduler::ResumeIn(std::uint32_t slot, std::uint32_t gen, std::coroutine_handle<> h) {
    if (!RootAlive(slot, gen)) {
        if (slot < roots_.size() && roots_[slot].live && roots_[slot].context->generation == gen) DropRoot(slot);
        return;
    }
    h.resume();
    FinishIfDone(slot);
}

void Scheduler::FinishIfDone(std::uint32_t slot) {
    Root& r = roots_[slot];
    if (!r.live || !r.task.Done()) return;
    std::exception_ptr error = r.task.RawHandle().promise().error;
    DropRoot(slot);
    if (error) {
        if (onError_) {
            onError_(error);
        } else {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("sequence failed: ") + e.what());
            } catch (...) {
                Log::Error("sequence failed");
            }
        }
    }
}

void Scheduler::DropRoot(std::uint32_t slot) {
    Root& r = roots_[slot];
    if (!r.live) return;
    r.live = false;
    --liveRoots_;
    Task<> dead = std::move(r.task);  // destroys the frame chain on scope exit
    r.owner.reset();
    r.hasOwner = false;
    freeRoots_.push_back(slot);
}

void Scheduler::ResumeAfter(double delaySeconds, const TaskContext& ctx, std::coroutine_handle<> h) {
    queue_.push(Entry{now_ + std::max(0.0, delaySeconds), seq_++, ctx.slot, ctx.generation, h, 0});
}

void Scheduler::ResumeNextFrame(const TaskContext& ctx, std::coroutine_handle<> h) {
    nextFrame_.push_back(Entry{now_, seq_++, ctx.slot, ctx.generation, h, 0});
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
    bool owned = HasOwner(owner);
    std::size_t index = StoreCall(Call{id, std::move(fn), std::move(owner), owned, false});
    queue_.push(Entry{now_ + std::max(0.0, delaySeconds), seq_++, kNoRoot, 0, {}, index});
    return id;
}

TimerId Scheduler::EveryFrame(std::function<void()> fn, std::weak_ptr<void> owner) {
    TimerId id = nextTimerId_++;
    bool owned = HasOwner(owner);
    frameWork_.push_back(StoreCall(Call{id, std::move(fn), std::move(owner), owned, true}));
    return id;
}

void Scheduler::Cancel(TimerId id) {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].id == id) {
            calls_[i].id = 0;
            calls_[i].fn = nullptr;
            calls_[i].owner.reset();
            if (calls_[i].everyFrame) {
                std::erase(frameWork_, i);
                freeCalls_.push_back(i);
            }
            // A queued call is released when its entry comes up.
            return;
        }
    }
}

void Scheduler::RunEntry(const Entry& e) {
    if (e.slot != kNoRoot) {
        ResumeIn(e.slot, e.generation, e.handle);
        return;
    }
    Call call = std::move(calls_[e.call]);
    calls_[e.call] = Call{};
    freeCalls_.push_back(e.call);
    if (call.id == 0 || !call.fn) return;
    if (call.hasOwner && call.owner.expired()) return;
    call.fn();
}

void Scheduler::RunFrameWork() {
    std::vector<std::size_t> work = frameWork_;
    for (std::size_t i : work) {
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

void Scheduler::Tick(double dt) {
    ++frame_;
    std::vector<Entry> frameWaiters;
    frameWaiters.swap(nextFrame_);
    for (const Entry& e : frameWaiters) RunEntry(e);
    now_ += std::max(0.0, dt);
    RunFrameWork();
    while (!queue_.empty() && queue_.top().due <= now_) {
        Entry e = queue_.top();
        queue_.pop();
        RunEntry(e);
    }
}

bool Scheduler::RunNext() {
    if (!nextFrame_.empty()) {
        Tick(0);
        return true;
    }
    if (queue_.empty()) return false;
    Entry e = queue_.top();
    queue_.pop();
    if (e.due > now_) now_ = e.due;
    RunEntry(e);
    return true;
}

std::size_t Scheduler::RunUntilIdle(std::size_t maxSteps) {
    std::size_t n = 0;
    while (n < maxSteps && RunNext()) ++n;
    return n;
}

}  // namespace hokm
