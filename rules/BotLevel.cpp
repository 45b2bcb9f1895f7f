/*
 * Converts levels to names and back, with BotLevelName as the single list for both directions.
 */
#include "rules/BotLevel.h"

namespace hokm {

std::optional<BotLevel> ParseBotLevel(std::string_view name) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        // The match is exact, so "Easy" gives nothing.
        if (BotLevelName(level) == name) return level;
    }
    return std::nullopt;
}

std::string_view BotLevelName(BotLevel level) {
    switch (level) {
        case BotLevel::Easy: return "easy";
        case BotLevel::Normal: return "normal";
        case BotLevel::Hard: return "hard";
    }
    // For values outside the enum.
    return "normal";
}

}  // namespace hokm
