#pragma once
// The simulator's table: shows nothing, ends every flight at once, lets the
// strategy answer the user's panels through the user's own entry points,
// and turns the controller's calls into game events for the listeners.
// The user's seat is one sequence on the scheduler that a panel wakes, so
// each answer costs a resumption rather than a new delayed call.

#include <array>
#include <vector>

#include "SimListener.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"
#include "rules/ClassicBot.h"
#include "rules/GameManager.h"
#include "rules/TableView.h"

namespace hokm::sim {

class SimTableView final : public TableView {
public:
    // The user's seat is played by the bot (the classic strategy when null).
    SimTableView(Scheduler& scheduler, GameManager& game, Bot* userBot = nullptr);

    // wantsDetail: the listener needs the deal, the hokm and every card, not
    // only tricks, rounds and games. Without such a listener the table is
    // not told of each card (FollowsCards).
    void AddListener(SimListener* listener, bool wantsDetail);
    // Call before each game's StartNewGame.
    void BeginGame(int rounds);

    void UpdateTotalScoresUI(int team1Score, int team2Score) override;
    void UpdateScoresUI(int team1Tricks, int team2Tricks) override;
    void ClearAllHandsUI() override {}
    void ShowHideDeckImage(bool show) override;
    double AnimateCardToHand(const CardPtr& card, const Player& player) override;
    void SetHakemHud(int, int, bool) override {}
    void UpdatePlayerHandUI(const Player&) override {}
    void ShowHokmSelectionPanel(bool show) override;
    void UpdateHokmUI(Suit hokm, bool animate) override;
    void ArrangeOtherPlayerHands() override {}
    void ArrangePlayerCards(bool) override {}
    void ShowYourTurnPanel(bool show) override;
    void PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3 cardPos) override;
    void BreakEffect() override {}
    void ClearTrickUI(int winningSeat) override;
    void ShowEnd(int team1Score, int team2Score, int myPlace) override;

private:
    Task<> UserSeat();
    void WakeUser();
    void NameHokmForTheUser();
    void PlayForTheUser();
    void ReportDeal();

    Scheduler& scheduler_;
    GameManager& game_;
    ClassicBot classic_;
    Bot& userBot_;
    std::vector<SimListener*> listeners_;
    std::vector<SimListener*> detailListeners_;
    bool wantsDeal_ = false;

    Lifetime userLifetime_;
    Resumption wakeUser_;
    bool userAsleep_ = false;  // wakeUser_ may be called
    bool hokmAsked_ = false;
    bool turnAsked_ = false;

    // The round in progress, for the events that span several calls.
    std::vector<CardPtr> deck_;
    std::array<std::vector<CardPtr>, 4> hands_;
    bool hokmPending_ = false;
    Suit hokm_ = Suit::Clubs;
    int tricks1_ = 0;
    int tricks2_ = 0;
    int lastWinner_ = -1;
    int score1_ = 0;
    int score2_ = 0;
    int hakemAtDeal_ = 0;
};

}  // namespace hokm::sim
