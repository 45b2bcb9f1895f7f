#pragma once
// The "hard" computer player. For each decision it deals worlds that fit
// what its seat has seen (HandSampler), plays each choice out to the end of
// the round in every world with the classic strategy at all four seats, and
// takes the choice with the best average result for its team: the round's
// points, won (1, or 2 or 3 for a sweep) or lost. The same seed and the
// same views give the same choices.

#include <cstdint>

#include "platform/Random.h"
#include "rules/Bot.h"
#include "rules/RoundEngine.h"

namespace hokm {

class SearchBot final : public Bot {
public:
    static constexpr int kWorlds = 24;

    explicit SearchBot(std::uint64_t seed, int worlds = kWorlds) : random_(seed), worlds_(worlds) {}

    Suit ChooseHokm(const SeatView& view) override;
    std::size_t ChooseCard(const SeatView& view) override;

private:
    SeededRandom random_;
    int worlds_;
};

}  // namespace hokm
