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
    if (card.CardSuit == hokmSuit && best.CardSuit != hokmSuit) return true;
    return card.CardSuit == best.CardSuit && card.CardRank > best.CardRank;
}

int AIStrategy::GetCurrentWinningPlayer(const TrickMap& trick, Suit hokmSuit) {
    if (trick.empty()) return -1;
    const TrickMap::Entry* best = &trick.front();
    for (const auto& e : trick) {
        if (Beats(*e.card, *best->card, hokmSuit)) best = &e;
    }
    return best->seat;
}

// The choice walks the hand in place: no list of valid cards is built, but
// the result is the one the filtered, stably ordered lists would give.
CardPtr AIStrategy::ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                     int /*trickStarterIndex*/) {
    const auto& hand = aiPlayer.Hand;
    if (hand.empty()) return nullptr;
    const bool leading = currentTrick.empty();
    const Suit led = leading ? Suit::Clubs : currentTrick.front().card->CardSuit;
    bool followsSuit = false;
    if (!leading) {
        for (const auto& c : hand) {
            if (c->CardSuit == led) {
                followsSuit = true;
                break;
            }
        }
    }
    auto valid = [&](const Card& c) { return !followsSuit || c.CardSuit == led; };

    const CardPtr* lowestValid = nullptr;
    for (const auto& c : hand) {
        if (valid(*c) && (!lowestValid || c->CardRank < (*lowestValid)->CardRank)) lowestValid = &c;
    }
    if (leading) {
        const CardPtr* highestPlain = nullptr;
        for (const auto& c : hand) {
            if (c->CardSuit != hokmSuit && (!highestPlain || c->CardRank > (*highestPlain)->CardRank)) {
                highestPlain = &c;
            }
        }
        return highestPlain ? *highestPlain : *lowestValid;
    }
    int winner = GetCurrentWinningPlayer(currentTrick, hokmSuit);
    if (winner == PartnerOf(aiPlayer.PlayerId)) return *lowestValid;
    const Card& winning = **currentTrick.Find(winner);
    const CardPtr* lowestBeating = nullptr;
    for (const auto& c : hand) {
        if (valid(*c) && Beats(*c, winning, hokmSuit) &&
            (!lowestBeating || c->CardRank < (*lowestBeating)->CardRank)) {
            lowestBeating = &c;
        }
    }
    return lowestBeating ? *lowestBeating : *lowestValid;
}

}  // namespace hokm
