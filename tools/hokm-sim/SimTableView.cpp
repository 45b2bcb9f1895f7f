#include "SimTableView.h"

#include "rules/AIStrategy.h"

namespace hokm::sim {

SimTableView::SimTableView(Scheduler& scheduler, GameManager& game, Bot* userBot)
    : scheduler_(scheduler), game_(game), userBot_(userBot ? *userBot : classic_) {
    SetFollowsCards(false);
    scheduler_.Spawn(UserSeat(), userLifetime_.Watch());
}

void SimTableView::AddListener(SimListener* listener, bool wantsDetail) {
    listeners_.push_back(listener);
    if (wantsDetail) detailListeners_.push_back(listener);
    wantsDeal_ = wantsDeal_ || wantsDetail;
    SetFollowsCards(wantsDeal_);
}

Task<> SimTableView::UserSeat() {
    co_await Suspend([this](Resumption wake) {
        wakeUser_ = wake;
        userAsleep_ = true;
    });
    for (;;) {
        if (hokmAsked_) {
            hokmAsked_ = false;
            NameHokmForTheUser();
        }
        if (turnAsked_) {
            turnAsked_ = false;
            PlayForTheUser();
        }
        // A panel that asked while the seat was busy still gets its answer
        // on a later step of the clock, as a panel's button press would.
        if (hokmAsked_ || turnAsked_) {
            wakeUser_();
        } else {
            userAsleep_ = true;
        }
        // The kept wake handle resumes the seat here, its only wait.
        co_await std::suspend_always{};
    }
}

void SimTableView::WakeUser() {
    if (!userAsleep_) return;  // already woken, or busy: it looks at the requests before it sleeps
    userAsleep_ = false;
    wakeUser_();
}

void SimTableView::BeginGame(int rounds) {
    score1_ = 0;
    score2_ = 0;
    for (auto* l : listeners_) l->OnGameStart(rounds);
}

void SimTableView::ShowHideDeckImage(bool show) {
    if (show) {
        hakemAtDeal_ = game_.HakemPlayerIndex();
        if (!wantsDeal_) return;
        const auto cards = game_.UndealtCards();
        deck_.assign(cards.begin(), cards.end());
        for (auto& hand : hands_) hand.clear();
        return;
    }
    // The full deal is over: the deal comes before the hokm in the trace.
    ReportDeal();
    if (hokmPending_) {
        for (auto* l : detailListeners_) l->OnHokm(hokm_);
        hokmPending_ = false;
    }
}

void SimTableView::ReportDeal() {
    if (!wantsDeal_) return;
    for (auto* l : detailListeners_) l->OnDeal(hakemAtDeal_, deck_, hands_);
}

// Told of cards only while a listener wants them (FollowsCards).
double SimTableView::AnimateCardToHand(const CardPtr& card, const Player& player) {
    hands_[static_cast<std::size_t>(player.PlayerId)].push_back(card);
    return 0;
}

void SimTableView::ShowHokmSelectionPanel(bool show) {
    if (!show) return;
    hokmAsked_ = true;
    WakeUser();
}

void SimTableView::NameHokmForTheUser() { game_.SetHokm(userBot_.ChooseHokm(game_.Engine().ViewOf(0))); }

void SimTableView::UpdateHokmUI(Suit hokm, bool) {
    hokm_ = hokm;
    hokmPending_ = true;
}

void SimTableView::ShowYourTurnPanel(bool show) {
    if (show && game_.currentState == GameState::Playing && game_.CurrentPlayerIndex() == 0) {
        turnAsked_ = true;
        WakeUser();
    }
}

void SimTableView::PlayForTheUser() {
    const RoundEngine& engine = game_.Engine();
    const std::size_t index = userBot_.ChooseCard(engine.ViewOf(0));
    const auto& hand = engine.Hand(0);
    if (index < hand.size()) game_.CardPlayed(hand[index], game_.players[0], Vec3{});
}

void SimTableView::PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3) {
    for (auto* l : detailListeners_) l->OnPlay(player.PlayerId, *card);
}

void SimTableView::UpdateScoresUI(int team1Tricks, int team2Tricks) {
    tricks1_ = team1Tricks;
    tricks2_ = team2Tricks;
}

void SimTableView::ClearTrickUI(int winningSeat) {
    lastWinner_ = winningSeat;
    for (auto* l : listeners_) l->OnTrick(winningSeat, tricks1_, tricks2_);
}

void SimTableView::UpdateTotalScoresUI(int team1Score, int team2Score) {
    RoundResult r;
    r.team1Tricks = tricks1_;
    r.team2Tricks = tricks2_;
    r.winner = team1Score > score1_ ? 1 : 2;
    r.points = (team1Score - score1_) + (team2Score - score2_);
    r.score1 = team1Score;
    r.score2 = team2Score;
    r.nextHakem = game_.HakemPlayerIndex();
    score1_ = team1Score;
    score2_ = team2Score;
    if (r.points == 0) return;  // the 0 : 0 of a new game
    for (auto* l : listeners_) l->OnRound(r);
}

void SimTableView::ShowEnd(int team1Score, int team2Score, int) {
    for (auto* l : listeners_) l->OnGame(team1Score, team2Score);
}

}  // namespace hokm::sim
