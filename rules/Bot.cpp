/*
 * Makes a new bot for a level, owned by the caller; the seed has no effect at Normal, as
 * ClassicBot takes none.
 */
#include "rules/Bot.h"

#include "rules/ClassicBot.h"
#include "rules/RandomBot.h"
#include "rules/SearchBot.h"

namespace hokm {

std::unique_ptr<Bot> MakeBot(BotLevel level, std::uint64_t seed) {
    switch (level) {
        case BotLevel::Easy: return std::make_unique<RandomBot>(seed);
        case BotLevel::Normal: return std::make_unique<ClassicBot>();
        case BotLevel::Hard: return std::make_unique<SearchBot>(seed);
    }
    // Reached only by a value outside the enum.
    return std::make_unique<ClassicBot>();
}

}  // namespace hokm
