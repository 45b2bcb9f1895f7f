#pragma once
// Totals over all simulated games.

#include <cstdint>

#include "SimListener.h"

namespace hokm::sim {

class SimStats final : public SimListener {
public:
    std::uint64_t games = 0;
    std::uint64_t rounds = 0;
    std::uint64_t tricks = 0;
    std::uint64_t roundWins[3] = {0, 0, 0};  // by team 1, 2
    std::uint64_t gameWins[3] = {0, 0, 0};
    std::uint64_t sweeps2 = 0;  // 7 : 0 by the hakem's team
    std::uint64_t sweeps3 = 0;  // 7 : 0 against the hakem's team

    void OnTrick(int, int, int) override { ++tricks; }
    void OnRound(const RoundResult& r) override {
        ++rounds;
        ++roundWins[r.winner];
        if (r.points == 2) ++sweeps2;
        if (r.points == 3) ++sweeps3;
    }
    void OnGame(int score1, int score2) override {
        ++games;
        ++gameWins[score1 > score2 ? 1 : 2];
    }
};

}  // namespace hokm::sim
