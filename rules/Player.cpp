/*
 * Removes a card by pointer identity, keeping the others in order; a card not held changes
 * nothing.
 */
#include "rules/Player.h"

#include <algorithm>

namespace hokm {

void Player::PlayCard(const CardPtr& card) {
    auto it = std::find(Hand.begin(), Hand.end(), card);
    if (it != Hand.end()) Hand.erase(it);
}

}  // namespace hokm
