#pragma once
// The phases of a game, shared by the offline and the online controller.

#include <cstdint>

namespace hokm {

enum class GameState : std::int32_t {
    Setup = 0,
    Dealing = 1,
    ChoosingHokm = 2,
    Playing = 3,
    EvaluatingTrick = 4,
    RoundOver = 5,
    GameOver = 6,
    NON = 7
};

}  // namespace hokm
