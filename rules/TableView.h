#pragma once
// What the offline game controller asks of the table screen. Seats are
// absolute seats; offline they equal screen positions (the user is seat 0).

#include <optional>

#include "rules/Card.h"
#include "rules/Player.h"
#include "rules/Vec3.h"

namespace hokm {

class TableView {
public:
    virtual ~TableView() = default;

    virtual void UpdateTotalScoresUI(int team1Score, int team2Score) = 0;
    virtual void UpdateScoresUI(int team1Tricks, int team2Tricks) = 0;
    virtual void ClearAllHandsUI() = 0;
    virtual void ShowHideDeckImage(bool show) = 0;
    // Starts the dealt card's flight to the player's seat; returns the
    // flight's length in game seconds, which the deal waits out.
    virtual double AnimateCardToHand(const CardPtr& card, const Player& player) = 0;
    virtual void SetHakemHud(int hakemPlace, int kind, bool instant) = 0;
    virtual void UpdatePlayerHandUI(const Player& player) = 0;
    // Closing the panel (false) also gathers the user's shown cards into a
    // pile (rotation 0, local position (0, -6, 0)) before the rest is dealt.
    virtual void ShowHokmSelectionPanel(bool show) = 0;
    virtual void UpdateHokmUI(Suit hokm, bool animate) = 0;
    virtual void ArrangeOtherPlayerHands() = 0;
    virtual void ArrangePlayerCards(bool instant) = 0;
    virtual void ShowYourTurnPanel(bool show) = 0;
    virtual void PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3 cardPos) = 0;
    virtual void BreakEffect() = 0;
    virtual void ClearTrickUI(int winningSeat) = 0;
    virtual void ShowEnd(int team1Score, int team2Score, int myPlace) = 0;

    // Whether the view is told of each dealt and played card. One that
    // shows neither (the simulator with no listener for them) is spared
    // both calls, and its deal has no flights (bench/GameBench.cpp).
    bool FollowsCards() const { return followsCards_; }

protected:
    void SetFollowsCards(bool follows) { followsCards_ = follows; }

private:
    bool followsCards_ = true;
};

// The game sounds the controller plays.
class GameSounds {
public:
    virtual ~GameSounds() = default;
    virtual void PlayShuffleSfx() = 0;
    virtual void PlayCardSfx() = 0;
    virtual void PlayTrickEndSfx() = 0;
};

}  // namespace hokm
