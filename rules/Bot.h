#pragma once
// A computer player: its decisions from what its seat may see, and nothing
// else. The offline game, the server's matches and the simulator ask one per
// computer seat; MakeBot gives the bot of a level.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "rules/BotLevel.h"
#include "rules/Card.h"
#include "rules/SeatView.h"

namespace hokm {

class Bot {
public:
    virtual ~Bot() = default;
    // The hokm, from the hakem's view while it is to be named (its first five cards).
    virtual Suit ChooseHokm(const SeatView& view) = 0;
    // The place in view.hand of the card to play: always one the rules allow.
    virtual std::size_t ChooseCard(const SeatView& view) = 0;
};

// A bot of that level; the seed makes the choices of a bot that draws repeat.
std::unique_ptr<Bot> MakeBot(BotLevel level, std::uint64_t seed);

}  // namespace hokm
