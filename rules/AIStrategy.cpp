#include "rules/AIStrategy.h"

#include <algorithm>
#include <array>

#include "rules/RulesJudge.h"

namespace hokm {
namespace {

int RankOf(const CardPtr& c) { return static_cast<int>(c->CardRank); }

constexpr std::size_t kNone = SIZE_MAX;

// Index of the lowest card the filter accepts, by rank alone; the earlier
// card on equal ranks. kNone when it accepts none.
template <class Accept>
std::size_t LowestWhere(std::span<const CardPtr> hand, Accept accept) {
    std::size_t best = kNone;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (accept(*hand[i]) && (best == kNone || hand[i]->CardRank < hand[best]->CardRank)) best = i;
    }
    return best;
}

// The highest card not of the hokm suit, the earlier on equal ranks;
// otherwise (only hokm cards) the lowest card.
std::size_t ChooseLead(std::span<const CardPtr> hand, Suit hokm) {
    std::size_t best = kNone;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand[i]->CardSuit != hokm && (best == kNone || hand[i]->CardRank > hand[best]->CardRank)) best = i;
    }
    return best != kNone ? best : LowestWhere(hand, [](const Card&) { return true; });
}

// The partner winning: the lowest valid card. Otherwise the lowest valid
// card that beats the winning one (higher in its suit, or a hokm card on a
// plain winner), else the lowest valid card.
std::size_t ChooseFollow(std::span<const CardPtr> hand, int seat, const TrickMap& trick, Suit hokm) {
    const Suit led = trick.front().card->CardSuit;
    const bool holdsLed = std::any_of(hand.begin(), hand.end(), [led](const CardPtr& c) { return c->CardSuit == led; });
    auto valid = [&](const Card& c) { return !holdsLed || c.CardSuit == led; };
    const TrickMap::Entry& winning = trick[WinningPlay(trick, hokm)];
    if (winning.seat == PartnerOf(seat)) return LowestWhere(hand, valid);
    const Card& w = *winning.card;
    auto beats = [&](const Card& c) {
        const bool cuts = c.CardSuit == hokm && w.CardSuit != hokm;
        const bool higher = c.CardSuit == w.CardSuit && c.CardRank > w.CardRank;
        return valid(c) && (cuts || higher);
    };
    const std::size_t beating = LowestWhere(hand, beats);
    return beating != kNone ? beating : LowestWhere(hand, valid);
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
    const Suit hokm = view.hokm.value_or(Suit::Clubs);
    return view.trick.empty() ? ChooseLead(view.hand, hokm) : ChooseFollow(view.hand, view.seat, view.trick, hokm);
}

std::vector<CardPtr> AIStrategy::GetValidCards(const Player& player, const TrickMap& currentTrick) {
    return ValidCards(player.Hand, currentTrick);
}

int AIStrategy::GetCurrentWinningPlayer(const TrickMap& trick, Suit hokmSuit) { return TrickWinner(trick, hokmSuit); }

CardPtr AIStrategy::ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                     int /*trickStarterIndex*/) {
    std::size_t index = ChooseCardIndex(aiPlayer, currentTrick, hokmSuit);
    return index < aiPlayer.Hand.size() ? aiPlayer.Hand[index] : nullptr;
}

std::size_t AIStrategy::ChooseCardIndex(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit) {
    return ChooseCardIndex(SeatView(aiPlayer.PlayerId, aiPlayer.Hand, currentTrick, hokmSuit));
}

std::size_t AIStrategy::ChooseCardIndex(const detail::HandFaces&, const Player& aiPlayer, const TrickMap& currentTrick,
                                        Suit hokmSuit) {
    return ChooseCardIndex(aiPlayer, currentTrick, hokmSuit);
}

}  // namespace hokm
