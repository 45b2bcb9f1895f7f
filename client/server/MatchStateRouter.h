#pragma once
// Receiving match messages: each message's text is decoded (a key "event"
// reads as "eventName"), its event record read from the same text, and the
// matching operation of the online game controller called. Anything that
// does not decode, or names no known event, is logged and dropped.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "protocol/MatchRecords.h"
#include "rules/Card.h"

namespace hokm::client {

class OnlineGameEvents;

class MatchStateRouter {
public:
    struct Target {
        OnlineGameEvents* game = nullptr;    // none: events for it are dropped
        int* myPlace = nullptr;              // set from every your_hand
        std::function<void()> sendRoundCount;  // after every game_state
    };

    static void Route(std::string_view text, std::int64_t opCode, const Target& target);

    // A hand in the order received (suit and rank texts read leniently).
    static std::vector<Card> CardsOf(const std::vector<protocol::PlayCard>& hand);
};

}  // namespace hokm::client
