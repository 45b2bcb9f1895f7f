#pragma once
// How strong the computer players are: the level a game, a stake or the
// simulator names, read once from its text.

#include <optional>
#include <string_view>

namespace hokm {

enum class BotLevel {
    Easy,    // a legal card at random
    Normal,  // the classic strategy
    Hard,    // a search over the hands it cannot see
};

// "easy", "normal" or "hard"; nothing for any other text.
std::optional<BotLevel> ParseBotLevel(std::string_view name);
std::string_view BotLevelName(BotLevel level);

}  // namespace hokm
