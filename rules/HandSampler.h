#pragma once
// What one seat knows of the cards it cannot see, and worlds dealt at random
// within that knowledge: the unseen cards are every card but its own and
// those played; each other seat holds 13 less what it has played; a seat
// that did not follow a led suit holds none of it. Nothing else of the other
// hands is known, so nothing else shapes a world.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "rules/Card.h"
#include "rules/RulesJudge.h"
#include "rules/SeatView.h"

namespace hokm {

class HandSampler {
public:
    // While the hokm is to be named, the view's five cards are the hakem's
    // first packet and the rest of its hand is unseen too.
    explicit HandSampler(const SeatView& view);

    // Every seat's hand in one world: the seat's own cards as it holds them
    // (then, before the hokm, its unseen rest), the others' at random.
    std::array<std::vector<CardPtr>, kSeats> Deal(RandomSource& random) const;

    const std::vector<CardPtr>& Unseen() const { return unseen_; }
    int CardsToDeal(int seat) const { return toDeal_[static_cast<std::size_t>(seat)]; }
    bool Lacks(int seat, Suit suit) const {
        return lacks_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)];
    }

private:
    bool TryDeal(RandomSource& random, std::array<std::vector<CardPtr>, kSeats>& hands, bool heedVoids) const;

    int seat_;
    std::vector<CardPtr> own_;
    // Card objects of the search's own for the faces the seat cannot see.
    std::shared_ptr<std::array<Card, 52>> block_;
    std::vector<CardPtr> unseen_;
    std::array<int, kSeats> toDeal_{};
    std::array<std::array<bool, 4>, kSeats> lacks_{};
};

}  // namespace hokm
