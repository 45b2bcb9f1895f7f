#pragma once
// Tells a game in plain words on a stream: hakem, hokm, every card, trick
// winners, round results and the final score.

#include <ostream>

#include "SimListener.h"

namespace hokm::sim {

class Narrator final : public SimListener {
public:
    explicit Narrator(std::ostream& out) : out_(out) {}

    void OnGameStart(int rounds) override;
    void OnDeal(int hakem, const std::vector<CardPtr>& deck, const std::array<std::vector<CardPtr>, 4>& hands) override;
    void OnHokm(Suit suit) override;
    void OnPlay(int seat, const Card& card) override;
    void OnTrick(int winner, int team1Tricks, int team2Tricks) override;
    void OnRound(const RoundResult& r) override;
    void OnGame(int score1, int score2) override;

private:
    static const char* SeatName(int seat);
    static std::string CardName(const Card& card);

    std::ostream& out_;
    int round_ = 0;
    int trick_ = 0;
    int cardsInTrick_ = 0;
};

}  // namespace hokm::sim
