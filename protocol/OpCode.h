#pragma once
// Op codes of match messages. Clients send 1..6 and 11..13; the server tags
// its events with the op of the client message they answer, or Event.

#include <cstdint>

namespace hokm::protocol {

enum class OpCode : std::int32_t {
    Event = 0,
    ChooseTrump = 1,
    PlayCard = 2,
    GameReady = 3,
    EmojiChat = 4,
    RoundCount = 5,
    Gift = 6,
    ResetTrumpTime = 11,
    GetGameState = 12,
    Resign = 13,
};

}  // namespace hokm::protocol
