#pragma once
// Where the hub's loops and shuffles come from: the live server's (asio strands,
// the system's cryptographic generator) or a test's (loops on a clock the test
// moves, seeded shuffles). The hub never asks which.

#include <memory>

#include "gameserver/match/MatchLoop.h"
#include "platform/Random.h"

namespace hokm::server {

class MatchLoops {
public:
    virtual ~MatchLoops() = default;
    // A new loop; it runs nothing until its owner is set.
    virtual std::shared_ptr<MatchLoop> Make() = 0;
    // The generator that shuffles one new match's decks.
    virtual std::unique_ptr<RandomSource> Shuffler() = 0;
    // Lets this much match time pass, running every due timer and all posted
    // work; the live loops follow the real clock and ignore it.
    virtual void AdvanceTime(int milliseconds) = 0;
};

}  // namespace hokm::server
