// The game clock's own cost per step, as the offline game uses it: a short
// sequence per computer turn (start, one wait, end) and zero-delay calls.

#include <benchmark/benchmark.h>

#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace hokm {
namespace {

Task<> Think(int& done) {
    co_await Wait(1.5);
    ++done;
}

void BM_Scheduler_SequenceWithOneWait(benchmark::State& state) {
    Scheduler scheduler;
    Lifetime owner;
    int done = 0;
    for (auto _ : state) {
        scheduler.Spawn(Think(done), owner.Watch());
        scheduler.RunNext();
    }
    if (done != static_cast<int>(state.iterations())) state.SkipWithError("a sequence did not end");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Scheduler_SequenceWithOneWait);

void BM_Scheduler_ZeroDelayCall(benchmark::State& state) {
    Scheduler scheduler;
    int calls = 0;
    for (auto _ : state) {
        scheduler.CallLater(0, [&calls] { ++calls; });
        scheduler.RunNext();
    }
    if (calls != static_cast<int>(state.iterations())) state.SkipWithError("a call did not run");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Scheduler_ZeroDelayCall);

// A sequence woken through a kept handle, the way the offline controller
// runs every computer turn. The run loop takes such an entry from the queue
// to the sequence's frame with no call between (Scheduler.cpp: RunEarliest,
// RunEntry, ResumeIn and Run inlined into the loops that run entries): in
// hokm-sim --seed 7 that is 506.5 -> 488.3 M instructions for 1000 games
// under callgrind (-3.6 %), and 1.12 -> 1.06 s of CPU time for 20000 games
// (nine alternating runs of each build on one pinned core, best run). The scheduler reads the entry it runs field by
// field rather than copying it whole: the entry was often queued a moment
// before, field by field, and a whole copy reads those fresh narrow stores
// back with wide loads, which the processor cannot forward and waits on
// (28.6 ns against 17.1 ns a wake here; about 3 % of hokm-sim's games/s).
// A kept handle points at its root's own context and tells a live sequence
// by the generation alone, which moves on when the sequence ends: one load
// from the handle rather than the root's table, its box and two fields
// (487.0 -> 482.4 M instructions, -1 %). A game's queue mostly holds one
// entry, so the heap's sifts are out of line, and the paths that queue and
// take an entry save no registers for them (466.4 -> 463.9 M, -0.5 %).
void BM_Scheduler_Resumption(benchmark::State& state) {
    Scheduler scheduler;
    Resumption wake;
    long resumed = 0;
    auto sleeper = [&]() -> Task<> {
        for (;;) {
            co_await Suspend([&](Resumption r) { wake = r; });
            ++resumed;
        }
    };
    scheduler.Spawn(sleeper());
    for (auto _ : state) {
        wake();
        scheduler.RunNext();
    }
    if (resumed != static_cast<long>(state.iterations())) state.SkipWithError("a resumption was lost");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Scheduler_Resumption);

}  // namespace
}  // namespace hokm
