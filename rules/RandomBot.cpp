/*
 * Borrows the classic strategy for the hokm and draws each card evenly from the places LegalPlaces
 * allows.
 */
#include "rules/RandomBot.h"

#include <vector>

#include "rules/AIStrategy.h"
#include "rules/RulesJudge.h"

namespace hokm {

Suit RandomBot::ChooseHokm(const SeatView& view) { return AIStrategy::ChooseHokm(view.hand); }

std::size_t RandomBot::ChooseCard(const SeatView& view) {
    const std::vector<std::size_t> legal = LegalPlaces(view.hand, view.trick);
    // Only an empty hand has no legal place; the draw below needs a bound above 0.
    if (legal.empty()) return 0;
    return legal[random_.NextBelow(static_cast<std::uint32_t>(legal.size()))];
}

}  // namespace hokm
