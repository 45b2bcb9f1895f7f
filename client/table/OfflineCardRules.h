#pragma once
// What an offline card view asks of the offline game controller.

#include "rules/Card.h"
#include "rules/Player.h"
#include "rules/Vec3.h"

namespace hokm::client {

class OfflineCardRules {
public:
    virtual ~OfflineCardRules() = default;
    // Whether the card follows suit now (the turn is not checked).
    virtual bool CanPlay(const CardPtr& card, const Player& player) = 0;
    // Offers the card at a table position; true when the controller took it.
    virtual bool CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos) = 0;
};

}  // namespace hokm::client
