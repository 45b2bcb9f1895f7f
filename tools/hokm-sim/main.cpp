// hokm-sim: complete bot-only games through the offline controller, every
// wait ending at once; prints speed and results.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Narrator.h"
#include "SimOptions.h"
#include "SimStats.h"
#include "SimTableView.h"
#include "TraceWriter.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "rules/GameManager.h"

namespace {

using namespace hokm;
using namespace hokm::sim;

// Peak resident memory (VmHWM) in MiB, -1 when unknown.
double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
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
    return clock.NextU64() >> 1;
}

int Run(const SimOptions& options) {
    std::uint64_t seed = options.seed ? *options.seed : SeedFromClock();
    UniformRandom::Seed(seed);
    SeededRandom shuffle(seed ^ 0x9E3779B97F4A7C15ULL);

    Scheduler scheduler;
    GameManager game(scheduler);
    game.settings.roundCount = options.rounds;
    game.SetShuffleSource(&shuffle);
    SimTableView view(scheduler, game);
    game.uiManager = &view;

    SimStats stats;
    view.AddListener(&stats, false);
    std::unique_ptr<TraceWriter> trace;
    if (!options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(options.tracePath);
        if (!trace->Ok()) {
            std::cerr << "hokm-sim: cannot write the trace file '" << options.tracePath << "'\n";
            return 1;
        }
        view.AddListener(trace.get(), true);
    }
    Narrator narrator(std::cout);
    if (options.narrate) view.AddListener(&narrator, true);

    std::cout << "seed=" << seed << '\n';
    auto start = std::chrono::steady_clock::now();
    for (std::uint64_t g = 0; g < options.games; ++g) {
        view.BeginGame(options.rounds);
        game.StartNewGame();
        scheduler.RunUntilIdle();
        if (game.currentState != GameState::GameOver) {
            std::cerr << "hokm-sim: game " << g + 1 << " stopped before its end\n";
            return 1;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (trace && !trace->Close()) {
        std::cerr << "hokm-sim: writing the trace file '" << options.tracePath << "' failed\n";
        return 1;
    }

    double gamesPerSecond = seconds > 0 ? static_cast<double>(stats.games) / seconds : 0;
    double tricksPerSecond = seconds > 0 ? static_cast<double>(stats.tricks) / seconds : 0;
    std::printf("time_s=%.3f\n", seconds);
    std::printf("games/s: %.0f  tricks/s: %.0f\n", gamesPerSecond, tricksPerSecond);
    std::printf("round wins: team1=%llu team2=%llu\n", static_cast<unsigned long long>(stats.roundWins[1]),
                static_cast<unsigned long long>(stats.roundWins[2]));
    std::printf("game wins: team1=%llu team2=%llu\n", static_cast<unsigned long long>(stats.gameWins[1]),
                static_cast<unsigned long long>(stats.gameWins[2]));
    std::printf("sweeps: 2-point=%llu 3-point=%llu\n", static_cast<unsigned long long>(stats.sweeps2),
                static_cast<unsigned long long>(stats.sweeps3));
    std::printf("games=%llu rounds=%llu tricks=%llu games_per_s=%.0f tricks_per_s=%.0f rss_mb=%.1f\n",
                static_cast<unsigned long long>(stats.games), static_cast<unsigned long long>(stats.rounds),
                static_cast<unsigned long long>(stats.tricks), gamesPerSecond, tricksPerSecond, PeakRssMb());
    return 0;
}

}  // namespace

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
    return Run(*options);
}
