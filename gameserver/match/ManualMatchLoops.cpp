/*
 * Drives several loops from one shared clock, nowMs_, so that timers on different loops fire in
 * due order across all of them. AdvanceTime steps from one earliest due time to the next and
 * drains posted work before each step. The loops are held weakly, so a dead one drops out at the
 * next Live.
 */
#include "gameserver/match/ManualMatchLoops.h"

#include <algorithm>
#include <optional>

namespace hokm::server {

std::shared_ptr<MatchLoop> ManualMatchLoops::Make() {
    std::lock_guard lock(mutex_);
    auto loop = std::make_shared<ManualMatchLoop>(inputLimit_, nowMs_);
    loops_.push_back(loop);
    return loop;
}

std::unique_ptr<RandomSource> ManualMatchLoops::Shuffler() {
    std::lock_guard lock(mutex_);
    // The count goes up first: the first shuffler gets seed + 1, the second seed + 2.
    return std::make_unique<SeededRandom>(seed_ + ++shuffles_);
}

std::vector<std::shared_ptr<ManualMatchLoop>> ManualMatchLoops::Live() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<ManualMatchLoop>> live;
    std::erase_if(loops_, [&](const std::weak_ptr<ManualMatchLoop>& weak) {
        auto loop = weak.lock();
        if (!loop) return true;
        live.push_back(std::move(loop));
        return false;
    });
    return live;
}

void ManualMatchLoops::DrainAll() {
    bool ran = true;
    while (ran) {
        ran = false;
        // RunPending stands left of the || so it is called even when ran is already true. The
        // sweep repeats because one loop's work may post to another.
        for (auto& loop : Live()) ran = loop->RunPending() || ran;
    }
}

void ManualMatchLoops::AdvanceTime(int milliseconds) {
    const std::int64_t target = nowMs_ + std::max(0, milliseconds);
    while (true) {
        DrainAll();
        std::optional<std::int64_t> next;
        for (auto& loop : Live()) {
            auto due = loop->NextDueMs();
            if (due && (!next || *due < *next)) next = due;
        }
        if (!next || *next > target) break;
        nowMs_ = std::max(nowMs_, *next);
        for (auto& loop : Live()) loop->AdvanceTo(nowMs_);
    }
    nowMs_ = target;
    for (auto& loop : Live()) loop->AdvanceTo(target);
    DrainAll();
}

}  // namespace hokm::server
