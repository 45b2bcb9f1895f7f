// hokm-sim: complete bot-only games through the offline controller, every
// wait ending at once; prints speed and results.

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "DealPrinter.h"
#include "Narrator.h"
#include "SimOptions.h"
#include "SimStats.h"
#include "SimTableView.h"
#include "TimedBot.h"
#include "TraceWriter.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "rules/Bot.h"
#include "rules/GameManager.h"

namespace {

using namespace hokm;
using namespace hokm::sim;

// Peak resident memory (VmHWM) in MiB, -1 when unknown.
double PeakRssMb() {
    // Without a readable /proc the loop never runs and the result is -1.
    std::ifstream status("/proc/self/status");
    std::string key;
    // Takes the first word of each line as the key and skips the rest of the line. The value is in
    // kB, so 5120 gives 5 MiB.
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

std::uint64_t SeedFromClock() {
    ClockSeededRandom clock;
    // The shift clears the top bit, so the printed seed also fits a signed 64-bit integer.
    return clock.NextU64() >> 1;
}

// The computer players of a match-up, team A at seats 0 and 2 and team B at
// 1 and 3, each decision timed.
struct MatchUp {
    BotLevel levels[2] = {BotLevel::Normal, BotLevel::Normal};
    std::array<std::unique_ptr<Bot>, 4> bots;
    // These wrappers hold references to the bots above and to the lists in taken, so a MatchUp
    // must stay at one address while they are in use.
    std::array<std::unique_ptr<TimedBot>, 4> timed;
    std::vector<double> taken[2];  // milliseconds per decision, by team

    MatchUp(const SimOptions& options, std::uint64_t seed) {
        // One team option is enough to set up a match-up; the other team then plays at Normal.
        levels[0] = options.teamA.value_or(BotLevel::Normal);
        levels[1] = options.teamB.value_or(BotLevel::Normal);
        // One stream gives each seat its own bot seed, drawn in seat order, so the same run seed
        // hands out the same four.
        SplitMix seeds{seed};
        for (int seat = 0; seat < 4; ++seat) {
            // Teams are numbered from 1, the arrays here from 0.
            const int team = TeamOf(seat) - 1;
            bots[static_cast<std::size_t>(seat)] = MakeBot(levels[team], seeds.Next());
            timed[static_cast<std::size_t>(seat)] = std::make_unique<TimedBot>(*bots[static_cast<std::size_t>(seat)], taken[team]);
        }
    }
    // SplitMix64: the state advances by a fixed odd constant, wrapping at 64 bits, and a copy is
    // scrambled into the result. Run seeds that lie close together thus still give unrelated bot
    // seeds.
    struct SplitMix {
        std::uint64_t state;
        std::uint64_t Next() {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        }
    };
};

// Wilson's 95 % interval for a proportion.
std::pair<double, double> Interval95(double successes, double trials) {
    // No trials would divide by zero below.
    if (trials <= 0) return {0, 0};
    constexpr double z = 1.959964;
    const double p = successes / trials;
    const double denominator = 1 + z * z / trials;
    const double centre = (p + z * z / (2 * trials)) / denominator;
    // For 50 wins in 100 games the centre is 0.5 and the half width 0.096, giving 0.404..0.596.
    // With 0 wins in 10 the interval is 0..0.278, where the plain normal formula would shrink to a
    // single point.
    const double half = z * std::sqrt(p * (1 - p) / trials + z * z / (4 * trials * trials)) / denominator;
    return {centre - half, centre + half};
}

int Run(const SimOptions& options) {
    std::uint64_t seed = options.seed ? *options.seed : SeedFromClock();
    UniformRandom::Seed(seed);
    // The XOR gives the shuffle a different starting seed from the general generator, while both
    // still follow from the one printed seed.
    SeededRandom shuffle(seed ^ 0x9E3779B97F4A7C15ULL);

    Scheduler scheduler;
    GameManager game(scheduler);
    game.settings.roundCount = options.rounds;
    // The game gets only a pointer, so shuffle is declared before it and outlives it.
    game.SetShuffleSource(&shuffle);
    std::unique_ptr<MatchUp> matchUp;
    // With neither team given, no seat bot is replaced, nothing is timed and the match-up line at
    // the end is left out.
    if (options.teamA || options.teamB) {
        matchUp = std::make_unique<MatchUp>(options, seed);
        for (int seat = 0; seat < 4; ++seat) game.SetSeatBot(seat, matchUp->timed[static_cast<std::size_t>(seat)].get());
    }
    SimTableView view(scheduler, game, matchUp ? matchUp->timed[0].get() : nullptr);
    game.uiManager = &view;

    SimStats stats;
    view.AddListener(&stats, false);
    std::unique_ptr<TraceWriter> trace;
    if (!options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(options.tracePath);
        // Checked before the first game, because a writer without a file would silently drop every
        // event.
        if (!trace->Ok()) {
            std::cerr << "hokm-sim: cannot write the trace file '" << options.tracePath << "'\n";
            return 1;
        }
        view.AddListener(trace.get(), true);
    }
    Narrator narrator(std::cout);
    if (options.narrate) view.AddListener(&narrator, true);

    std::cout << "seed=" << seed << '\n';
    // Started after the setup, so the speed covers the games along with any tracing and narration
    // done during them.
    auto start = std::chrono::steady_clock::now();
    for (std::uint64_t g = 0; g < options.games; ++g) {
        view.BeginGame(options.rounds);
        game.StartNewGame();
        // The game advances inside this call. If the scheduler runs out of work before GameOver,
        // nothing is left to move the game on, so the run ends with 1.
        scheduler.RunUntilIdle();
        if (game.currentState != GameState::GameOver) {
            std::cerr << "hokm-sim: game " << g + 1 << " stopped before its end\n";
            return 1;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Closed by hand because the destructor would discard the result. The time was taken before,
    // so the final flush does not count.
    if (trace && !trace->Close()) {
        std::cerr << "hokm-sim: writing the trace file '" << options.tracePath << "' failed\n";
        return 1;
    }

    double gamesPerSecond = seconds > 0 ? static_cast<double>(stats.games) / seconds : 0;
    double tricksPerSecond = seconds > 0 ? static_cast<double>(stats.tricks) / seconds : 0;
    std::printf("time_s=%.3f\n", seconds);
    std::printf("games/s: %.0f  tricks/s: %.0f\n", gamesPerSecond, tricksPerSecond);
    // The win counters are indexed by team number, so the entries read are 1 and 2.
    std::printf("round wins: team1=%llu team2=%llu\n", static_cast<unsigned long long>(stats.roundWins[1]),
                static_cast<unsigned long long>(stats.roundWins[2]));
    std::printf("game wins: team1=%llu team2=%llu\n", static_cast<unsigned long long>(stats.gameWins[1]),
                static_cast<unsigned long long>(stats.gameWins[2]));
    std::printf("sweeps: 2-point=%llu 3-point=%llu\n", static_cast<unsigned long long>(stats.sweeps2),
                static_cast<unsigned long long>(stats.sweeps3));
    std::printf("games=%llu rounds=%llu tricks=%llu games_per_s=%.0f tricks_per_s=%.0f rss_mb=%.1f\n",
                static_cast<unsigned long long>(stats.games), static_cast<unsigned long long>(stats.rounds),
                static_cast<unsigned long long>(stats.tricks), gamesPerSecond, tricksPerSecond, PeakRssMb());
    if (matchUp) {
        const double games = static_cast<double>(stats.games);
        // Team A sits at seats 0 and 2, which is team 1 in the statistics.
        const double wins = static_cast<double>(stats.gameWins[1]);
        const auto [low, high] = Interval95(wins, games);
        std::printf("games=%llu team_a=%s team_b=%s team_a_win_rate=%.4f ci95=%.4f..%.4f decision_ms_p99_a=%.4f "
                    "decision_ms_p99_b=%.4f\n",
                    static_cast<unsigned long long>(stats.games), std::string(BotLevelName(matchUp->levels[0])).c_str(),
                    std::string(BotLevelName(matchUp->levels[1])).c_str(), games > 0 ? wins / games : 0.0, low, high,
                    Percentile99(matchUp->taken[0]), Percentile99(matchUp->taken[1]));
    }
    return 0;
}

}  // namespace

// Exit code 2 means that the arguments did not parse, and help ends with 0. Otherwise the code is
// that of PrintDeal or Run; a request to verify a deal takes the place of playing.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = SimOptions::Parse(args, error);
    if (!options) {
        std::cerr << "hokm-sim: " << error << '\n' << SimOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << SimOptions::Usage();
        return 0;
    }
    if (options->verifyDeal) return PrintDeal(*options->verifyDeal, std::cout, std::cerr);
    return Run(*options);
}
