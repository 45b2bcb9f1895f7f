/*
 * Passes both decisions on to AIStrategy and keeps no state between calls.
 */
#include "rules/ClassicBot.h"

#include "rules/AIStrategy.h"

namespace hokm {

Suit ClassicBot::ChooseHokm(const SeatView& view) { return AIStrategy::ChooseHokm(view.hand); }

std::size_t ClassicBot::ChooseCard(const SeatView& view) { return AIStrategy::ChooseCardIndex(view); }

}  // namespace hokm
