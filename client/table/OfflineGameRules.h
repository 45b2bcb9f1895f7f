/*
 * Adapts GameManager to the interface the card views call, passing each question and its answer
 * through unchanged.
 */
#pragma once
// The offline card views' controller: the running GameManager.

#include "client/table/OfflineCardRules.h"
#include "rules/GameManager.h"

namespace hokm::client {

class OfflineGameRules : public OfflineCardRules {
public:
    explicit OfflineGameRules(GameManager& game) : game_(game) {}

    bool CanPlay(const CardPtr& card, const Player& player) override { return game_.CanPlay(card, player); }
    bool CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos) override {
        return game_.CardPlayed(card, player, cardPos);
    }

private:
    // Held by reference and not owned, so the game must outlive this adapter.
    GameManager& game_;
};

}  // namespace hokm::client
