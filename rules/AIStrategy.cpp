#include "rules/AIStrategy.h"

#include <algorithm>

namespace hokm {
namespace {

int RankOf(const CardPtr& c) { return static_cast<int>(c->CardRank); }

}  // namespace

Suit AIStrategy::ChooseHokm(const std::vector<CardPtr>& hand) {
    Suit choice = hand.empty() ? Suit::Clubs : hand.front()->CardSuit;
    int bestScore = -1;
    for (Suit suit : kAllSuits) {
        int score = 0;
        bool any = false;
        for (const auto& c : hand) {
            if (c->CardSuit != suit) continue;
            any = true;
            score += 2;
            if (RankOf(c) > 10) score += RankOf(c) - 10;
        }
        if (any && score > bestScore) {
            bestScore = score;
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

bool AIStrategy::Beats(const Card& card, const Card& best, Suit hokmSuit) {
    // Bitwise, not short-circuit: card data make these branches unpredictable.
    bool trumps = (card.CardSuit == hokmSuit) & (best.CardSuit != hokmSuit);
    bool higher = (card.CardSuit == best.CardSuit) & (card.CardRank > best.CardRank);
    return trumps | higher;
}

int AIStrategy::GetCurrentWinningPlayer(const TrickMap& trick, Suit hokmSuit) {
    if (trick.empty()) return -1;
    const TrickMap::Entry* best = &trick.front();
    for (const auto& e : trick) best = Beats(*e.card, *best->card, hokmSuit) ? &e : best;
    return best->seat;
}

// One pass over the hand keeps, per suit, the lowest and the highest card as
// keys rank << 8 | position (position reversed for the highest), so the
// earliest card wins among equal ranks just as a stable ordering of the
// filtered hand would choose it. Every choice the rules make follows from
// these and from the lowest card that beats the winning card in its suit.
namespace {

constexpr unsigned kNone = ~0u;

unsigned LowKey(const Card& c, std::size_t i) {
    return static_cast<unsigned>(c.CardRank) << 8 | static_cast<unsigned>(i);
}
// 0 is "none"; larger is higher, then earlier.
unsigned HighKey(const Card& c, std::size_t i) { return (LowKey(c, 0) | (255u - static_cast<unsigned>(i))) + 1; }
std::size_t LowPos(unsigned key) { return key & 0xFFu; }
std::size_t HighPos(unsigned key) { return 255u - ((key - 1) & 0xFFu); }
// Masks that keep a key in a min (or max) only when the card qualifies;
// arithmetic rather than branches, which shuffled hands make unpredictable.
unsigned NoneUnless(bool qualifies) { return static_cast<unsigned>(qualifies) - 1u; }  // ORed into a low key
unsigned ZeroUnless(bool qualifies) { return 0u - static_cast<unsigned>(qualifies); }   // ANDed with a high key

CardPtr ChooseLead(const std::vector<CardPtr>& hand, Suit hokmSuit) {
    unsigned lowest = kNone;
    unsigned highestPlain = 0;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& c = *hand[i];
        lowest = std::min(lowest, LowKey(c, i));
        highestPlain = std::max(highestPlain, HighKey(c, i) & ZeroUnless(c.CardSuit != hokmSuit));
    }
    return highestPlain ? hand[HighPos(highestPlain)] : hand[LowPos(lowest)];
}

}  // namespace

CardPtr AIStrategy::ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                     int /*trickStarterIndex*/) {
    const auto& hand = aiPlayer.Hand;
    if (hand.empty()) return nullptr;  // a hand holds at most 52 cards, so positions fit the key's 8 bits
    if (currentTrick.empty()) return ChooseLead(hand, hokmSuit);

    const Suit led = currentTrick.front().card->CardSuit;
    const int winner = GetCurrentWinningPlayer(currentTrick, hokmSuit);
    const Card& winning = **currentTrick.Find(winner);
    const Suit ws = winning.CardSuit;
    const unsigned wr = static_cast<unsigned>(winning.CardRank);
    unsigned lowest = kNone;
    unsigned lowestLed = kNone;
    unsigned lowestHokm = kNone;
    unsigned above = kNone;  // lowest card of the winning suit above the winning card
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& c = *hand[i];
        unsigned key = LowKey(c, i);
        lowest = std::min(lowest, key);
        lowestLed = std::min(lowestLed, key | NoneUnless(c.CardSuit == led));
        lowestHokm = std::min(lowestHokm, key | NoneUnless(c.CardSuit == hokmSuit));
        bool higher = (c.CardSuit == ws) & (static_cast<unsigned>(c.CardRank) > wr);
        above = std::min(above, key | NoneUnless(higher));
    }
    const bool followsSuit = lowestLed != kNone;
    unsigned valid = followsSuit ? lowestLed : lowest;
    if (winner == PartnerOf(aiPlayer.PlayerId)) return hand[LowPos(valid)];
    // Cards that beat: higher in the winning suit, or any hokm over a plain
    // winner. Following suit, only the led suit counts, and a led suit that
    // is not the winning suit has been cut, so none of it beats.
    unsigned trumps = ws != hokmSuit ? lowestHokm : kNone;
    unsigned beating = followsSuit ? (led == ws ? above : kNone) : std::min(above, trumps);
    return hand[LowPos(beating != kNone ? beating : valid)];
}

}  // namespace hokm
