#include "rules/AIStrategy.h"

#include <algorithm>
#include <array>

#include "rules/RulesJudge.h"

namespace hokm {
namespace {

int RankOf(const CardPtr& c) { return static_cast<int>(c->CardRank); }

constexpr unsigned kNoLowKey = HandIndex::kNoLowKey;

// The highest card not of the hokm suit; with only hokm cards, the lowest.
std::size_t ChooseLead(const HandIndex& hand, Suit hokm) {
    unsigned highestPlain = HandIndex::kNoHighKey;
    for (Suit suit : kAllSuits) {
        if (suit != hokm) highestPlain = std::max(highestPlain, hand.Highest(suit));
    }
    if (highestPlain != HandIndex::kNoHighKey) return hand.PositionOfHighKey(highestPlain);
    return hand.PositionOfLowKey(hand.LowestOfAll());
}

// The partner winning: the lowest valid card. Otherwise the lowest valid
// card that beats the winning one (higher in its suit, or a hokm card on a
// plain winner), else the lowest valid card.
std::size_t ChooseFollow(const HandIndex& hand, int seat, const TrickMap& trick, Suit hokm) {
    const Suit led = trick.front().card->CardSuit;
    // The follow-suit rule: holding the led suit, only its cards are valid.
    const bool holdsLed = hand.Holds(led);
    const unsigned lowestValid = holdsLed ? hand.Lowest(led) : hand.LowestOfAll();
    const TrickMap::Entry& winning = trick[WinningPlay(trick, hokm)];
    if (winning.seat == PartnerOf(seat)) return hand.PositionOfLowKey(lowestValid);
    const Card& w = *winning.card;
    const unsigned higher = hand.LowestAbove(w.CardSuit, w.CardRank);
    const unsigned cut = w.CardSuit != hokm ? hand.Lowest(hokm) : kNoLowKey;
    // Led cards beat only a winner of the led suit: one of another suit has cut it.
    const unsigned beating = holdsLed ? (w.CardSuit == led ? higher : kNoLowKey) : std::min(higher, cut);
    return hand.PositionOfLowKey(beating != kNoLowKey ? beating : lowestValid);
}

std::size_t Choose(const HandIndex& hand, const SeatView& view) {
    const Suit hokm = view.hokm.value_or(Suit::Clubs);
    return view.trick.empty() ? ChooseLead(hand, hokm) : ChooseFollow(hand, view.seat, view.trick, hokm);
}

}  // namespace

Suit AIStrategy::ChooseHokm(std::span<const CardPtr> hand) {
    // Each card adds 2 to its suit, and its rank above 10; the best suit
    // held wins, the earlier suit on a tie.
    std::array<int, 4> score{};
    std::array<bool, 4> held{};
    for (const auto& c : hand) {
        const auto suit = static_cast<std::size_t>(c->CardSuit);
        score[suit] += 2 + std::max(RankOf(c) - 10, 0);
        held[suit] = true;
    }
    Suit choice = hand.empty() ? Suit::Clubs : hand.front()->CardSuit;
    int bestScore = -1;
    for (Suit suit : kAllSuits) {
        const auto i = static_cast<std::size_t>(suit);
        if (held[i] && score[i] > bestScore) {
            bestScore = score[i];
            choice = suit;
        }
    }
    return choice;
}

std::size_t AIStrategy::ChooseCardIndex(const SeatView& view) {
    if (view.hand.empty()) return 0;
    return view.index ? Choose(*view.index, view) : Choose(HandIndex(view.hand), view);
}

std::vector<CardPtr> AIStrategy::GetValidCards(const Player& player, const TrickMap& currentTrick) {
    return ValidCards(player.Hand, currentTrick);
}

int AIStrategy::GetCurrentWinningPlayer(const TrickMap& trick, Suit hokmSuit) { return TrickWinner(trick, hokmSuit); }

CardPtr AIStrategy::ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                     int /*trickStarterIndex*/) {
    const std::size_t index = ChooseCardIndex(SeatView(aiPlayer.PlayerId, aiPlayer.Hand, currentTrick, hokmSuit));
    return index < aiPlayer.Hand.size() ? aiPlayer.Hand[index] : nullptr;
}

}  // namespace hokm
