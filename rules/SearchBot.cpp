#include "rules/SearchBot.h"

#include <array>
#include <vector>

#include "rules/AIStrategy.h"
#include "rules/HandSampler.h"
#include "rules/Player.h"

namespace hokm {
namespace {

// The round played on to its end with the classic strategy at every seat;
// its result for the team, in points won or lost.
int PlayOut(RoundEngine& round, int team) {
    for (;;) {
        if (round.Phase() == GameState::Playing) {
            const int seat = round.Turn();
            round.PlayAt(seat, AIStrategy::ChooseCardIndex(round.ViewOf(seat)));
            continue;
        }
        const TrickResult trick = round.CloseTrick();
        if (trick.round) return trick.round->winningTeam == team ? trick.round->points : -trick.round->points;
        if (trick.winner < 0) return 0;  // no round in play
    }
}

PlayPosition PositionOf(const SeatView& view) {
    PlayPosition position;
    position.hokm = view.hokm.value_or(Suit::Clubs);
    position.hakem = view.round.Hakem();
    position.leader = view.trick.empty() ? view.seat : view.trick.front().seat;
    position.trick = view.trick;
    position.played = view.round.Played();
    position.tricks = view.round.Tricks();
    position.score = view.round.Scores();
    position.roundTarget = view.round.RoundTarget();
    return position;
}

}  // namespace

Suit SearchBot::ChooseHokm(const SeatView& view) {
    const HandSampler sampler(view);
    std::array<int, 4> total{};
    PlayPosition position = PositionOf(view);
    position.leader = view.seat;  // the hakem leads the first trick
    for (int world = 0; world < worlds_; ++world) {
        position.hands = sampler.Deal(random_);
        for (Suit suit : kAllSuits) {
            position.hokm = suit;
            RoundEngine round;
            round.SetUpPlay(position);
            total[static_cast<std::size_t>(suit)] += PlayOut(round, TeamOf(view.seat));
        }
    }
    // On equal results the suit the classic strategy names, then the earlier suit.
    Suit best = AIStrategy::ChooseHokm(view.hand);
    for (Suit suit : kAllSuits) {
        if (total[static_cast<std::size_t>(suit)] > total[static_cast<std::size_t>(best)]) best = suit;
    }
    return best;
}

std::size_t SearchBot::ChooseCard(const SeatView& view) {
    const std::vector<std::size_t> legal = LegalPlaces(view.hand, view.trick);
    if (legal.size() <= 1) return legal.empty() ? 0 : legal.front();
    const HandSampler sampler(view);
    std::vector<int> total(legal.size(), 0);
    PlayPosition position = PositionOf(view);
    for (int world = 0; world < worlds_; ++world) {
        position.hands = sampler.Deal(random_);
        RoundEngine dealt;
        dealt.SetUpPlay(position);
        for (std::size_t choice = 0; choice < legal.size(); ++choice) {
            RoundEngine round = dealt;
            round.PlayAt(view.seat, legal[choice]);
            total[choice] += PlayOut(round, TeamOf(view.seat));
        }
    }
    // On equal results the classic strategy's card, then the earlier card.
    const std::size_t classic = AIStrategy::ChooseCardIndex(view);
    std::size_t best = 0;
    for (std::size_t choice = 0; choice < legal.size(); ++choice) {
        if (legal[choice] == classic) best = choice;
    }
    for (std::size_t choice = 0; choice < legal.size(); ++choice) {
        if (total[choice] > total[best]) best = choice;
    }
    return legal[best];
}

}  // namespace hokm
