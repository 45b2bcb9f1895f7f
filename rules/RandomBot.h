#pragma once
// The "easy" computer player: any card the rules allow, at random, and the
// classic strategy's hokm.

#include <cstdint>

#include "platform/Random.h"
#include "rules/Bot.h"

namespace hokm {

class RandomBot final : public Bot {
public:
    explicit RandomBot(std::uint64_t seed) : random_(seed) {}
    Suit ChooseHokm(const SeatView& view) override;
    std::size_t ChooseCard(const SeatView& view) override;

private:
    SeededRandom random_;
};

}  // namespace hokm
