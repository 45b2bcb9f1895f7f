/*
 * Turns the command line into a SimOptions, or into an error message that names the offending
 * argument. One pass over the arguments splits off an inline value, handles the flags without a
 * value, then fetches and checks the value of the others. What depends on two flags together is
 * settled after the loop, so the flags may come in any order. A repeated flag overwrites the
 * earlier one.
 */
#include "SimOptions.h"

#include <charconv>
#include <limits>

namespace hokm::sim {
namespace {

constexpr std::uint64_t kMaxGames = 1'000'000'000'000ULL;
constexpr int kMaxRounds = 1000;

// Reads a whole decimal number within min and max, both included. The entire text must be digits:
// an empty text, "12x", "+5" and "-1" all fail, as does a number too large for 64 bits. On failure
// out keeps its value.
bool ParseCount(const std::string& text, std::uint64_t min, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

const char* SimOptions::Usage() {
    return "usage: hokm-sim [--games N] [--rounds R] [--seed S] [--trace FILE] [--narrate]\n"
           "                [--team-a LEVEL] [--team-b LEVEL]\n"
           "  --games N     complete games to play (default 1000)\n"
           "  --rounds R    game points a team must reach to win a game, 1 to 1000 (default 7);\n"
           "                a round won is worth 1 point, a sweep 2, or 3 against the hakem\n"
           "  --seed S      seed for the hakem draw and the shuffles, so a run repeats\n"
           "  --trace FILE  write every event as one JSON object per line\n"
           "  --narrate     tell the games in the terminal\n"
           "  --team-a LEVEL, --team-b LEVEL\n"
           "                easy, normal (the default) or hard: the computer players of team A\n"
           "                (seats 0 and 2) and team B (seats 1 and 3); given either, the last\n"
           "                line gives team A's win rate with its 95 % interval and each team's\n"
           "                99th percentile decision time\n"
           "       hokm-sim --verify-deal SEED MATCH ROUND [--hakem PLACE]\n"
           "  --verify-deal prints the commitment, the deck and the four hands an online round\n"
           "                dealt from its revealed SEED (64 hex digits) in match MATCH; rounds\n"
           "                after the first need --hakem, the round's hakem (place 1 to 4)\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    std::optional<int> hakemPlace;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--rounds=9" gives "--rounds" and "9", and "--trace=a=b"
        // keeps "a=b" as the file name. Short options are not split.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "--verify-deal") {
            // Three more arguments must follow: with the flag at index 0, the list needs at least
            // four entries. The inline form is refused because one value cannot hold all three.
            if (inlineValue || i + 3 >= args.size()) {
                error = "--verify-deal needs SEED MATCH ROUND";
                return std::nullopt;
            }
            // The seed is taken as it stands; PrintDeal checks its digits later.
            DealQuery query{args[i + 1], args[i + 2], 0, std::nullopt};
            std::uint64_t round = 0;
            if (!ParseCount(args[i + 3], 1, 1'000'000, round)) {
                error = "--verify-deal needs a round number from 1, got '" + args[i + 3] + "'";
                return std::nullopt;
            }
            // The limit of 1,000,000 above makes the number fit an int.
            query.round = static_cast<int>(round);
            options.verifyDeal = query;
            // Skips the three values; the loop's own step then moves past the flag.
            i += 3;
            continue;
        }
        bool takesValue = flag == "--games" || flag == "--rounds" || flag == "--seed" || flag == "--trace" ||
                          flag == "--team-a" || flag == "--team-b" || flag == "--hakem";
        if (!takesValue) {
            if (inlineValue) {
                error = "option '" + flag + "' takes no value";
                return std::nullopt;
            }
            if (flag == "--narrate") {
                options.narrate = true;
            } else if (flag == "--help" || flag == "-h") {
                // Parsing goes on after this, so a bad argument further along still ends in an
                // error instead of the help.
                options.help = true;
            } else {
                error = "unknown option '" + flag + "'";
                return std::nullopt;
            }
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Moves the index on as well, so the value is not read as a flag in the next pass.
            value = args[++i];
        } else {
            error = "option '" + flag + "' needs a value";
            return std::nullopt;
        }
        std::uint64_t number = 0;
        if (flag == "--team-a" || flag == "--team-b") {
            const auto level = ParseBotLevel(value);
            if (!level) {
                error = flag + " needs easy, normal or hard, got '" + value + "'";
                return std::nullopt;
            }
            (flag == "--team-a" ? options.teamA : options.teamB) = level;
        } else if (flag == "--hakem") {
            if (!ParseCount(value, 1, 4, number)) {
                error = "--hakem needs a place from 1 to 4, got '" + value + "'";
                return std::nullopt;
            }
            // Kept aside rather than stored in the query, since --hakem may come before the
            // --verify-deal it belongs to.
            hakemPlace = static_cast<int>(number);
        } else if (flag == "--games") {
            if (!ParseCount(value, 1, kMaxGames, number)) {
                error = "--games needs a whole number from 1, got '" + value + "'";
                return std::nullopt;
            }
            options.games = number;
        } else if (flag == "--rounds") {
            if (!ParseCount(value, 1, kMaxRounds, number)) {
                error = "--rounds needs a whole number from 1 to 1000, got '" + value + "'";
                return std::nullopt;
            }
            options.rounds = static_cast<int>(number);
        } else if (flag == "--seed") {
            // The whole 64-bit range is allowed, 0 included; options.seed stays empty unless the
            // flag is given, so a seed of 0 differs from none.
            if (!ParseCount(value, 0, std::numeric_limits<std::uint64_t>::max(), number)) {
                error = "--seed needs a whole number, got '" + value + "'";
                return std::nullopt;
            }
            options.seed = number;
        } else {
            // Only --trace is left here, as takesValue let through no other flag. An empty name
            // can come from "--trace=".
            if (value.empty()) {
                error = "--trace needs a file name";
                return std::nullopt;
            }
            options.tracePath = value;
        }
    }
    if (hakemPlace && !options.verifyDeal) {
        error = "--hakem goes with --verify-deal";
        return std::nullopt;
    }
    // May still be empty: whether the round needs a hakem is decided in PrintDeal, not here.
    if (options.verifyDeal) options.verifyDeal->hakemPlace = hakemPlace;
    return options;
}

}  // namespace hokm::sim
