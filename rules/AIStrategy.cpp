#include "rules/AIStrategy.h"

#include <algorithm>
#include <array>

#include "rules/HandFaces.h"
#include "rules/RulesJudge.h"

namespace hokm {
namespace {

int RankOf(const CardPtr& c) { return static_cast<int>(c->CardRank); }

}  // namespace

Suit AIStrategy::ChooseHokm(const std::vector<CardPtr>& hand) {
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

std::vector<CardPtr> AIStrategy::GetValidCards(const Player& player, const TrickMap& currentTrick) {
    if (currentTrick.empty()) return player.Hand;
    Suit led = currentTrick.front().card->CardSuit;
    std::vector<CardPtr> following;
    for (const auto& c : player.Hand) {
        if (c->CardSuit == led) following.push_back(c);
    }
    return following.empty() ? player.Hand : following;
}

namespace {

// The entry winning a non-empty trick so far.
const TrickMap::Entry& WinningEntry(const TrickMap& trick, Suit hokmSuit) { return trick[WinningPlay(trick, hokmSuit)]; }

}  // namespace

int AIStrategy::GetCurrentWinningPlayer(const TrickMap& trick, Suit hokmSuit) {
    return trick.empty() ? -1 : WinningEntry(trick, hokmSuit).seat;
}

// Every choice the rules make follows from the lowest and highest card of
// each suit and from the lowest card that beats the winning card in its
// suit, with the earliest card winning among equal ranks (see HandFaces).
namespace {

using detail::HandFaces;
constexpr unsigned kNone = HandFaces::kNone;

[[gnu::always_inline]] inline unsigned LowestOfAll(const HandFaces& faces) {
    return std::min(std::min(faces.Lowest(Suit::Clubs), faces.Lowest(Suit::Diamonds)),
                    std::min(faces.Lowest(Suit::Spades), faces.Lowest(Suit::Hearts)));
}

std::size_t ChooseLead(const HandFaces& faces, Suit hokmSuit) {
    unsigned highestPlain = 0;
    for (Suit suit : kAllSuits) highestPlain = std::max(highestPlain, suit == hokmSuit ? 0u : faces.Highest(suit));
    if (highestPlain) return faces.HighPosition(highestPlain);
    return faces.LowPosition(LowestOfAll(faces));
}

}  // namespace

CardPtr AIStrategy::ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                     int /*trickStarterIndex*/) {
    std::size_t index = ChooseCardIndex(aiPlayer, currentTrick, hokmSuit);
    return index < aiPlayer.Hand.size() ? aiPlayer.Hand[index] : nullptr;
}

std::size_t AIStrategy::ChooseCardIndex(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit) {
    if (aiPlayer.Hand.empty()) return 0;
    return ChooseCardIndex(HandFaces(aiPlayer.Hand), aiPlayer, currentTrick, hokmSuit);
}

std::size_t AIStrategy::ChooseCardIndex(const HandFaces& faces, const Player& aiPlayer, const TrickMap& currentTrick,
                                        Suit hokmSuit) {
    if (aiPlayer.Hand.empty()) return 0;
    if (currentTrick.empty()) return ChooseLead(faces, hokmSuit);

    const Suit led = currentTrick.front().card->CardSuit;
    const TrickMap::Entry& winningEntry = WinningEntry(currentTrick, hokmSuit);
    const int winner = winningEntry.seat;
    const Card& winning = *winningEntry.card;
    const Suit ws = winning.CardSuit;
    const unsigned lowestLed = faces.Lowest(led);
    const bool followsSuit = lowestLed != kNone;
    const unsigned valid = followsSuit ? lowestLed : LowestOfAll(faces);
    if (winner == PartnerOf(aiPlayer.PlayerId)) return faces.LowPosition(valid);
    // Cards that beat: higher in the winning suit, or any hokm over a plain
    // winner. Following suit, only the led suit counts, and a led suit that
    // is not the winning suit has been cut, so none of it beats.
    const unsigned above = faces.LowestAbove(ws, winning.CardRank);
    const unsigned trumps = ws != hokmSuit ? faces.Lowest(hokmSuit) : kNone;
    const unsigned beating = followsSuit ? (led == ws ? above : kNone) : std::min(above, trumps);
    return faces.LowPosition(beating != kNone ? beating : valid);
}

}  // namespace hokm
