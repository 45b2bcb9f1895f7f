#pragma once
// What an online card view asks of the online game controller.

#include "rules/Card.h"

namespace hokm::client {

class OnlineCardRules {
public:
    virtual ~OnlineCardRules() = default;
    virtual bool CanPlay(const Card& card) = 0;
    // The user let go of the card above the play line; true when it is sent.
    virtual bool CardClicked(const Card& card) = 0;
};

}  // namespace hokm::client
