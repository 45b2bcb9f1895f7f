#pragma once
// Replays a match record through the rules' round engine: each round dealt
// from its revealed seed (and checked against its commitment), the hokm
// named, every card played in turn under the follow-suit rule, every trick
// judged and every round scored, up to the recorded final score. A record
// that does not replay is refused with a message naming the round and card.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "protocol/DealProof.h"
#include "protocol/MatchHistory.h"
#include "rules/Card.h"

namespace hokm::protocol {

struct ReplayedTrick {
    std::array<SeatCard, 4> cards;  // in playing order; seats 0..3
    std::array<std::int64_t, 4> at{};
    int winner = 0;                 // seat
    std::array<int, 2> tricks{};    // taken so far this round by team A and team B
};

struct ReplayedRound {
    int round = 0;
    int hakem = 0;  // seat
    std::optional<Suit> hokm;
    std::int64_t hokmAt = 0;
    std::array<std::vector<Card>, 4> hands;  // as dealt, by seat
    std::vector<ReplayedTrick> tricks;       // complete tricks
    std::vector<SeatCard> unfinished;        // cards of a trick a resignation cut short
    std::array<int, 2> score{};              // game score of team A and team B after the round
    bool complete = false;                   // a team took seven tricks
};

struct ReplayedMatch {
    std::vector<ReplayedRound> rounds;
    std::array<int, 2> score{};  // final, team A and team B
    int winningTeam = 0;         // 1 = team A, 2 = team B
};

std::optional<ReplayedMatch> ReplayMatch(const MatchRecord& record, std::string& error);

}  // namespace hokm::protocol
