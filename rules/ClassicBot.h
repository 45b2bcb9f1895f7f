#pragma once
// The "normal" computer player: the classic strategy.

#include "rules/Bot.h"

namespace hokm {

class ClassicBot final : public Bot {
public:
    Suit ChooseHokm(const SeatView& view) override;
    std::size_t ChooseCard(const SeatView& view) override;
};

}  // namespace hokm
