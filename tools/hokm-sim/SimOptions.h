#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>

#include "rules/BotLevel.h"
#include <string>
#include <vector>

namespace hokm::sim {

// --verify-deal: recompute one round's deal from its revealed seed.
struct DealQuery {
    std::string seed;  // 64 hex digits
    std::string matchId;
    int round = 1;
    std::optional<int> hakemPlace;  // needed after the first round
};

struct SimOptions {
    std::uint64_t games = 1000;
    int rounds = 7;  // the game points that win a game
    std::optional<std::uint64_t> seed;
    std::string tracePath;
    bool narrate = false;
    // The computer players' levels of team A (seats 0 and 2) and team B
    // (seats 1 and 3); given either, the run reports the match-up.
    std::optional<BotLevel> teamA;
    std::optional<BotLevel> teamB;
    std::optional<DealQuery> verifyDeal;
    bool help = false;

    // Parses the arguments after the program name; on a bad flag returns
    // nullopt and sets error to a message naming it.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace hokm::sim
