#pragma once
// Writes the simulated games as JSON lines, one object per event.

#include <cstdio>
#include <string>

#include "SimListener.h"

namespace hokm::sim {

class TraceWriter final : public SimListener {
public:
    // Opens (truncates) the file; Ok() tells whether that worked.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool Ok() const { return file_ != nullptr; }
    // Flushes and closes; false when a write failed.
    bool Close();

    void OnGameStart(int rounds) override;
    void OnDeal(int hakem, const std::vector<CardPtr>& deck, const std::array<std::vector<CardPtr>, 4>& hands) override;
    void OnHokm(Suit suit) override;
    void OnPlay(int seat, const Card& card) override;
    void OnTrick(int winner, int team1Tricks, int team2Tricks) override;
    void OnRound(const RoundResult& r) override;
    void OnGame(int score1, int score2) override;

private:
    void Line(const std::string& text);
    static void AppendCards(std::string& out, const std::vector<CardPtr>& cards);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace hokm::sim
