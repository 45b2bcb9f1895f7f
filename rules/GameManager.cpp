/*
 * Turns the rules engine's state changes into a paced game: a change is made in engine_ first,
 * then shown through the view, often with a wait before the next. A round goes from StartNewRound
 * through DealCards, SetHokm and StartPlay into a loop where ShowPlay schedules either the next
 * computer turn or the trick's end. Deals run in sequences tied to lifetime_, while turns and
 * trick ends share the one RunTurns sequence, fed through nextStep_. currentState is a shown copy
 * of the engine's phase that may lag behind it, and SetHokm and CardPlayed test it before they ask
 * the engine.
 */
#include "rules/GameManager.h"

#include <utility>

#include "platform/Log.h"
#include "rules/AIStrategy.h"
#include "rules/RulesJudge.h"

namespace hokm {
namespace {

constexpr int kHumanSeat = 0;

// Stands in while no table is attached, so the game still runs.
class NoTableView final : public TableView {
public:
    // With this off, DealUntilAFlight and ShowPlay skip their calls per card, so a whole batch is
    // dealt in one pass.
    NoTableView() { SetFollowsCards(false); }
    void UpdateTotalScoresUI(int, int) override {}
    void UpdateScoresUI(int, int) override {}
    void ClearAllHandsUI() override {}
    void ShowHideDeckImage(bool) override {}
    double AnimateCardToHand(const CardPtr&, const Player&) override { return 0; }
    void SetHakemHud(int, int, bool) override {}
    void UpdatePlayerHandUI(const Player&) override {}
    void ShowHokmSelectionPanel(bool) override {}
    void UpdateHokmUI(Suit, bool) override {}
    void ArrangeOtherPlayerHands() override {}
    void ArrangePlayerCards(bool) override {}
    void ShowYourTurnPanel(bool) override {}
    void PlayerPlayedCard(const CardPtr&, const Player&, Vec3) override {}
    void BreakEffect() override {}
    void ClearTrickUI(int) override {}
    void ShowEnd(int, int, int) override {}
};

NoTableView noTable;

}  // namespace

// players refers to the engine's own array, so engine_ has to stay declared before it in the
// class.
GameManager::GameManager(Scheduler& scheduler) : players(engine_.Players()), scheduler_(scheduler) {
    engine_.SetHuman(kHumanSeat, true);
}

// The turn sequence may be asleep with nothing queued, so it would outlive
// the lifetime that owns it.
GameManager::~GameManager() { scheduler_.Stop(turns_); }

TableView& GameManager::View() const { return uiManager ? *uiManager : noTable; }

void GameManager::Spawn(Task<> task) { scheduler_.Spawn(std::move(task), lifetime_.Watch()); }

// Without a set source, each call replaces the generator in clockSource_, so the returned
// reference holds only until the next call.
RandomSource& GameManager::ShuffleSource() {
    if (shuffleSource_) return *shuffleSource_;
    return clockSource_.emplace();
}

// Replaces the bots of all the seats, so a reference BotFor gave out earlier dangles afterwards.
// One generator seeds them all, which gives each bot its own draw.
Bot& GameManager::NewLevelBots(std::size_t seat) {
    ClockSeededRandom seeds;
    for (auto& bot : levelBots_) bot = MakeBot(settings.botLevel, seeds.NextU64());
    levelBotsLevel_ = settings.botLevel;
    return *levelBots_[seat];
}

void GameManager::ShowEngineState() {
    currentState = engine_.Phase();
    currentPlayerIndex_ = engine_.Turn();
}

bool GameManager::Start() {
    if (settings.isOnline) return false;
    StartNewGame();
    return true;
}

void GameManager::StartNewGame() {
    View().UpdateTotalScoresUI(0, 0);
    engine_.NewGame(UniformRandom::Range(0, kSeats), settings.roundCount);
    StartNewRound();
}

// The engine is asked first: when it refuses, the running sequences and the table stay as they
// were. The target is read from the settings again here, so a changed roundCount counts from the
// next round.
void GameManager::StartNewRound() {
    engine_.SetRoundTarget(settings.roundCount);
    if (!engine_.StartRound(ShuffleSource())) return;  // the game is over
    // A round restarted from outside must not share the table with the
    // sequences of the one it replaces.
    lifetime_.Reset();
    StartTurnSequence();
    currentState = GameState::Setup;
    currentPlayerIndex_ = engine_.Turn();
    View().UpdateScoresUI(0, 0);
    View().ClearAllHandsUI();
    Spawn(DealCards());
}

void GameManager::StartTurnSequence() {
    nextStep_ = Step::None;
    // One sequence serves round after round. Only a wake still queued for
    // the round being replaced ends it, so that the new round's first turn
    // waits its own time.
    if (wakeTurns_.Alive() && queuedTurnWakes_ == 0) return;
    // Stopping the sequence and zeroing the count belong together: a count left over would make
    // the next round take its new sequence for one with a wake pending.
    scheduler_.Stop(turns_);
    queuedTurnWakes_ = 0;
    // No owner: the destructor stops it.
    turns_ = scheduler_.Spawn(RunTurns());
}

Task<> GameManager::RunTurns() {
    // This first suspension only records the handle; the first ScheduleStep of the round is what
    // resumes it.
    co_await Suspend([this](Resumption wake) { wakeTurns_ = wake; });
    for (;;) {
        if (queuedTurnWakes_ > 0) --queuedTurnWakes_;
        // The step is cleared before it runs. PlayAITurn may itself schedule EvaluateTrick, and
        // clearing afterwards would erase that.
        switch (std::exchange(nextStep_, Step::None)) {
        case Step::PlayAITurn:
            PlayAITurn();
            break;
        case Step::EvaluateTrick:
            EvaluateTrick();
            break;
        case Step::None:
            break;
        }
        // The one wake handle resumes the sequence wherever it waits, and it
        // only ever waits here, so a wake scheduled while a step runs (the
        // next turn, set up by this one) finds it back here.
        co_await std::suspend_always{};
    }
}

// There is one slot for the step, so the sequence must have at most one step pending; the count
// tells StartTurnSequence whether a wake is still queued.
void GameManager::ScheduleStep(Step step, double delaySeconds) {
    nextStep_ = step;
    ++queuedTurnWakes_;
    wakeTurns_.After(delaySeconds);
}

// The engine keeps its place in the deal, so each call goes on where the last one returned. If the
// first two cards take 0 seconds and the third 0.2, one call deals three cards and returns 0.2.
double GameManager::DealUntilAFlight() {
    TableView& view = View();
    const bool follows = view.FollowsCards();
    while (const std::optional<DealtCard> dealt = engine_.DealNext()) {
        if (dealt->opensPacket && sounds_) sounds_->PlayShuffleSfx();
        if (!follows) continue;
        const double flight = view.AnimateCardToHand(dealt->card, players[static_cast<std::size_t>(dealt->seat)]);
        if (flight > 0) return flight;
    }
    return 0;
}

Task<> GameManager::DealAllowedCards(double firstFlight) {
    for (double flight = firstFlight; flight > 0; flight = DealUntilAFlight()) co_await Wait(flight);
}

// Deals what the engine allows before the hokm is named, then hands over to the user's panel or to
// the bot's choice.
Task<> GameManager::DealCards() {
    currentState = GameState::Dealing;
    View().ShowHideDeckImage(true);
    if (const double flight = DealUntilAFlight(); flight > 0) co_await DealAllowedCards(flight);
    co_await NextFrame();
    const int hakem = engine_.Hakem();
    View().SetHakemHud(hakem + 1, 1, false);
    // Must come before the choice: SetHokm refuses unless currentState already reads ChoosingHokm,
    // and a bot's choice is made in this same step.
    ShowEngineState();
    if (players[static_cast<std::size_t>(hakem)].IsHuman) {
        View().UpdatePlayerHandUI(players[kHumanSeat]);
        View().ShowHokmSelectionPanel(true);
    } else {
        SetHokm(BotFor(hakem).ChooseHokm(engine_.ViewOf(hakem)));
    }
}

bool GameManager::ReShuffleWithTicket() {
    const bool userChoosing = currentState == GameState::ChoosingHokm &&
                              players[static_cast<std::size_t>(engine_.Hakem())].IsHuman;
    // The shown phase is tested first, so a refused request never reaches the engine's cards.
    if (!userChoosing || !engine_.Redeal(ShuffleSource())) {
        Log::Warning("redeal refused: only the user, as hakem, may redeal before naming the hokm");
        return false;
    }
    View().ClearAllHandsUI();
    Spawn(DealCards());
    return true;
}

// currentState stays at ChoosingHokm while the remaining cards fly, so CardPlayed refuses cards
// silently until StartPlay brings the phase up to date.
void GameManager::SetHokm(Suit suit) {
    if (currentState != GameState::ChoosingHokm || !engine_.NameHokm(engine_.Hakem(), suit)) return;
    View().ShowHokmSelectionPanel(false);
    View().UpdateHokmUI(suit, true);
    // A deal with no flight (the simulator's) ends here, with no sequence
    // of its own (bench/GameBench.cpp).
    if (const double flight = DealUntilAFlight(); flight > 0) {
        Spawn(DealRemainingCards(flight));
    } else {
        StartPlay();
    }
}

Task<> GameManager::DealRemainingCards(double firstFlight) {
    co_await DealAllowedCards(firstFlight);
    StartPlay();
}

void GameManager::StartPlay() {
    View().UpdatePlayerHandUI(players[kHumanSeat]);
    View().ArrangeOtherPlayerHands();
    ShowEngineState();
    View().ArrangePlayerCards(false);
    CheckForAITurn();
    View().ShowHideDeckImage(false);
}

// On the user's turn nothing is scheduled: the sequence sleeps until CardPlayed moves the game on.
void GameManager::CheckForAITurn() {
    if (currentState != GameState::Playing || currentPlayerIndex_ == kHumanSeat) {
        View().ShowYourTurnPanel(true);
        return;
    }
    ScheduleStep(Step::PlayAITurn, kAIThinkSeconds);
}

void GameManager::PlayAITurn() {
    if (currentState != GameState::Playing) return;
    const int seat = engine_.Turn();
    const std::size_t index = BotFor(seat).ChooseCard(engine_.ViewOf(seat));
    // The card the strategy chose, as CardPlayed would take it from the hand.
    if (index < engine_.Hand(seat).size()) ShowPlay(seat, engine_.PlayAt(seat, index), Vec3{});
}

bool GameManager::CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos) {
    if (currentState == GameState::ChoosingHokm) return false;
    const int seat = player.PlayerId;
    // Outside Playing the engine is not asked; the made-up refusal leads to the same warning as a
    // card out of turn.
    return ShowPlay(seat,
                    currentState == GameState::Playing ? engine_.Play(seat, card) : PlayResult{PlayRefusal::NotPlaying},
                    cardPos);
}

// Inlined into its two callers: every card goes through it (bench/GameBench.cpp).
[[gnu::always_inline]] inline bool GameManager::ShowPlay(int seat, const PlayResult& result, Vec3 cardPos) {
    switch (result.refusal) {
    case PlayRefusal::None:
        break;
    case PlayRefusal::NotHeld:
    case PlayRefusal::MustFollowSuit:
        Log::Warning("حرکت غیر مجاز!");
        return false;
    case PlayRefusal::NotPlaying:
    case PlayRefusal::NotYourTurn:
        Log::Warning("نوبت شما نیست!");
        return false;
    }
    if (TableView& view = View(); view.FollowsCards()) {
        // The card is read back from the end of the trick because it has left the hand by now. It
        // is still there even when it completes the trick, since only EvaluateTrick closes it.
        const TrickMap& trick = engine_.Trick();
        view.PlayerPlayedCard(trick[trick.size() - 1].card, players[static_cast<std::size_t>(seat)], cardPos);
    }
    ShowEngineState();
    if (result.completesTrick) {
        ScheduleStep(Step::EvaluateTrick, kTrickShowSeconds);
    } else {
        CheckForAITurn();
    }
    if (sounds_) sounds_->PlayCardSfx();
    if (result.cutsLedSuit) View().BreakEffect();
    return true;
}

// The hokm:: prefix is needed, as the plain name would find this member instead of the free rule.
// A null card is refused before the rule sees it.
bool GameManager::IsValidPlay(const CardPtr& card, const Player& player) const {
    return card && hokm::IsValidPlay(player.Hand, card, engine_.Trick());
}

// Tests the phase and the card, not whose turn it is; the engine settles that when the card is
// played.
bool GameManager::CanPlay(const CardPtr& card, const Player& player) const {
    return currentState == GameState::Playing && IsValidPlay(card, player);
}

Suit GameManager::AIElectHokm(const Player& aiPlayer) const { return AIStrategy::ChooseHokm(aiPlayer.Hand); }

void GameManager::EvaluateTrick() {
    const TrickResult trick = engine_.CloseTrick();
    if (trick.winner < 0) return;
    View().UpdateScoresUI(trick.tricks[0], trick.tricks[1]);
    View().ClearTrickUI(trick.winner);
    // A finished round goes to EndRound, which sets the phase itself, and no further turn is
    // scheduled.
    if (trick.round) {
        EndRound(*trick.round);
    } else {
        ShowEngineState();
        CheckForAITurn();
    }
    if (sounds_) sounds_->PlayTrickEndSfx();
}

void GameManager::EndRound(const RoundResult& result) {
    currentState = GameState::RoundOver;
    currentPlayerIndex_ = engine_.Turn();
    View().UpdateTotalScoresUI(result.score[0], result.score[1]);
    if (!result.gameOver) {
        // Tied to lifetime_ because the callback uses this; a round started during the 5 seconds
        // resets that lifetime.
        scheduler_.CallLater(kNextRoundSeconds, [this] { StartNewRound(); }, lifetime_.Watch());
        return;
    }
    View().ShowEnd(result.score[0], result.score[1], 1);
    currentState = GameState::GameOver;
}

}  // namespace hokm
