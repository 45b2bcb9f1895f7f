#include "rules/AIStrategy.h"

#include <algorithm>

namespace hokm {
namespace {

int RankOf(const CardPtr& c) { return static_cast<int>(c->CardRank); }

// First card of lowest rank (stable: earliest in the list wins ties).
CardPtr Lowest(const std::vector<CardPtr>& cards) {
    CardPtr best;
    for (const auto& c : cards) {
        if (!best || RankOf(c) < RankOf(best)) best = c;
    }
    return best;
}

CardPtr Highest(const std::vector<CardPtr>& cards) {
    CardPtr best;
    for (const auto& c : cards) {
        if (!best || RankOf(c) > RankOf(best)) best = c;
    }
    return best;
}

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

CardPtr AIStrategy::ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                     int /*trickStarterIndex*/) {
    std::vector<CardPtr> valid = GetValidCards(aiPlayer, currentTrick);
    if (valid.empty()) return nullptr;
    if (currentTrick.empty()) {
        std::vector<CardPtr> plain;
        for (const auto& c : valid) {
            if (c->CardSuit != hokmSuit) plain.push_back(c);
        }
        return plain.empty() ? Lowest(valid) : Highest(plain);
    }
    int winner = GetCurrentWinningPlayer(currentTrick, hokmSuit);
    if (winner == PartnerOf(aiPlayer.PlayerId)) return Lowest(valid);
    const CardPtr& winning = *currentTrick.Find(winner);
    std::vector<CardPtr> beating;
    for (const auto& c : valid) {
        if (Beats(*c, *winning, hokmSuit)) beating.push_back(c);
    }
    return beating.empty() ? Lowest(valid) : Lowest(beating);
}

}  // namespace hokm
