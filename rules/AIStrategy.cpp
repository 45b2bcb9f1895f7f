#include "rules/AIStrategy.h"

#include <algorithm>
#include <array>

#include "rules/RulesJudge.h"

namespace hokm {
namespace {

int RankOf(const CardPtr& c) { return static_cast<int>(c->CardRank); }

// A card's key orders the hand by rank, then by place: the smallest key is
// the lowest card and, on equal ranks, the earliest one, as the rules ask.
// Minima over keys rather than comparisons in branches: on shuffled hands
// every such branch is a coin toss (bench/StrategyBench.cpp).
constexpr unsigned kNoKey = ~0u;

unsigned LowKey(const Card& c, std::size_t place) {
    return static_cast<unsigned>(c.CardRank) << 8 | static_cast<unsigned>(place);
}
// For the highest card: larger is higher, then earlier.
unsigned HighKey(const Card& c, std::size_t place) {
    return static_cast<unsigned>(c.CardRank) << 8 | (255u - static_cast<unsigned>(place));
}
std::size_t PlaceOfLow(unsigned key) { return key & 0xFFu; }
std::size_t PlaceOfHigh(unsigned key) { return 255u - (key & 0xFFu); }

// The highest card not of the hokm suit; with only hokm cards, the lowest.
std::size_t ChooseLead(std::span<const CardPtr> hand, Suit hokm) {
    unsigned highestPlain = 0;
    unsigned lowest = kNoKey;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& c = *hand[i];
        highestPlain = std::max(highestPlain, HighKey(c, i) * (c.CardSuit != hokm));
        lowest = std::min(lowest, LowKey(c, i));
    }
    return highestPlain ? PlaceOfHigh(highestPlain) : PlaceOfLow(lowest);
}

// The partner winning: the lowest valid card. Otherwise the lowest valid
// card that beats the winning one (higher in its suit, or a hokm card on a
// plain winner), else the lowest valid card.
std::size_t ChooseFollow(std::span<const CardPtr> hand, int seat, const TrickMap& trick, Suit hokm) {
    const Suit led = trick.front().card->CardSuit;
    const TrickMap::Entry& winning = trick[WinningPlay(trick, hokm)];
    const Card& w = *winning.card;
    const bool holdsLed = std::any_of(hand.begin(), hand.end(), [led](const CardPtr& c) { return c->CardSuit == led; });
    unsigned lowestValid = kNoKey;
    unsigned lowestBeating = kNoKey;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& c = *hand[i];
        const bool valid = FollowsSuit(c.CardSuit, led, holdsLed);
        const bool cuts = (c.CardSuit == hokm) & (w.CardSuit != hokm);
        const bool higher = (c.CardSuit == w.CardSuit) & (c.CardRank > w.CardRank);
        const unsigned key = LowKey(c, i);
        lowestValid = std::min(lowestValid, valid ? key : kNoKey);
        lowestBeating = std::min(lowestBeating, valid & (cuts | higher) ? key : kNoKey);
    }
    if (winning.seat == PartnerOf(seat) || lowestBeating == kNoKey) return PlaceOfLow(lowestValid);
    return PlaceOfLow(lowestBeating);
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
    const std::size_t index = ChooseCardIndex(SeatView(aiPlayer.PlayerId, aiPlayer.Hand, currentTrick, hokmSuit));
    return index < aiPlayer.Hand.size() ? aiPlayer.Hand[index] : nullptr;
}

}  // namespace hokm
