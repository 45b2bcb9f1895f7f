#pragma once
// Loops on one clock that only AdvanceTime moves, for tests and tools: every
// loop made here runs its posted work and due timers when told to, in time
// order across the loops. Shuffles are seeded, one seed per match.

#include <cstdint>
#include <mutex>
#include <vector>

#include "gameserver/match/ManualMatchLoop.h"
#include "gameserver/match/MatchLoops.h"

namespace hokm::server {

class ManualMatchLoops : public MatchLoops {
public:
    ManualMatchLoops(std::size_t inputLimit, std::uint64_t seed) : inputLimit_(inputLimit), seed_(seed) {}

    std::shared_ptr<MatchLoop> Make() override;
    std::unique_ptr<RandomSource> Shuffler() override;
    void AdvanceTime(int milliseconds) override;

private:
    // The loops still alive, pruning the rest.
    std::vector<std::shared_ptr<ManualMatchLoop>> Live();
    void DrainAll();

    std::size_t inputLimit_;
    std::uint64_t seed_;
    std::mutex mutex_;
    std::uint64_t shuffles_ = 0;
    std::int64_t nowMs_ = 0;
    std::vector<std::weak_ptr<ManualMatchLoop>> loops_;
};

}  // namespace hokm::server
