#include "rules/GameManager.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "rules/AIStrategy.h"
#include "rules/RulesJudge.h"

namespace hokm {
namespace {

constexpr int kFirstPacket = 5;
constexpr int kLaterPacket = 4;
constexpr int kHumanSeat = 0;

// Stands in while no table is attached, so the game still runs.
class NoTableView final : public TableView {
public:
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

struct HandScan {
    std::size_t index;  // of the card in the hand, when held
    bool holds;
    bool valid;  // under the follow-suit rule
};

// Finds the card and applies the follow-suit rule in one pass without
// early exits, whose branches the shuffled hands make unpredictable.
HandScan ScanHand(const std::vector<CardPtr>& hand, const Card* card, const TrickMap& trick) {
    HandScan scan{hand.size(), false, false};
    if (!card) return scan;
    const Suit led = trick.empty() ? card->CardSuit : trick.front().card->CardSuit;
    bool holdsLed = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card* held = hand[i].get();
        scan.index = held == card ? i : scan.index;
        holdsLed |= held->CardSuit == led;
    }
    scan.holds = scan.index < hand.size();
    scan.valid = card->CardSuit == led || !holdsLed;
    return scan;
}

// The same answers from the seat's record of its hand, without the pass.
HandScan ScanFaces(const detail::HandFaces& faces, const std::vector<CardPtr>& hand, const Card* card,
                   const TrickMap& trick) {
    HandScan scan{hand.size(), false, false};
    if (!card) return scan;
    const Suit led = trick.empty() ? card->CardSuit : trick.front().card->CardSuit;
    scan.index = faces.PositionOfFace(*card);
    // Identity, not the face: another card object of the same face is not held.
    scan.holds = scan.index < hand.size() && hand[scan.index].get() == card;
    scan.valid = card->CardSuit == led || !faces.Holds(led);
    return scan;
}

}  // namespace

GameManager::GameManager(Scheduler& scheduler) : scheduler_(scheduler) {}

// The turn sequence may be asleep with nothing queued, so it would outlive
// the lifetime that owns it.
GameManager::~GameManager() { scheduler_.Stop(turns_); }

TableView& GameManager::View() const { return uiManager ? *uiManager : noTable; }

void GameManager::Spawn(Task<> task) { scheduler_.Spawn(std::move(task), lifetime_.Watch()); }

bool GameManager::Start() {
    if (settings.isOnline) return false;
    StartNewGame();
    return true;
}

void GameManager::StartNewGame() {
    team1Score_ = 0;
    team2Score_ = 0;
    View().UpdateTotalScoresUI(0, 0);
    hakemPlayerIndex_ = UniformRandom::Range(0, kSeats);
    StartNewRound();
}

void GameManager::StartNewRound() {
    // A round restarted from outside must not share the table with the
    // sequences of the one it replaces.
    lifetime_.Reset();
    StartTurnSequence();
    currentState = GameState::Setup;
    team1TricksWon_ = 0;
    team2TricksWon_ = 0;
    View().UpdateScoresUI(0, 0);
    currentTrickCards_.ReleaseCards();  // so that the last deck can be reused
    hokmSuit_.reset();
    CreatePlayersIfMissing();
    ClearHands();
    NewShuffledDeck();
    trickStarterIndex_ = hakemPlayerIndex_;
    currentPlayerIndex_ = hakemPlayerIndex_;
    Spawn(DealCards());
}

void GameManager::StartTurnSequence() {
    scheduler_.Stop(turns_);
    nextStep_ = Step::None;
    turns_ = scheduler_.Spawn(RunTurns(), lifetime_.Watch());
}

Task<> GameManager::RunTurns() {
    co_await Suspend([this](Resumption wake) { wakeTurns_ = wake; });
    for (;;) {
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

void GameManager::ScheduleStep(Step step, double delaySeconds) {
    nextStep_ = step;
    wakeTurns_.After(delaySeconds);
}

void GameManager::CreatePlayersIfMissing() {
    if (!players.empty()) return;
    players.reserve(kSeats);
    for (int seat = 0; seat < kSeats; ++seat) players.emplace_back(seat, seat == kHumanSeat);
}

void GameManager::ClearHands() {
    for (auto& player : players) player.ClearHand();
    seatFaces_.fill(detail::HandFaces{});
    View().ClearAllHandsUI();
}

void GameManager::NewShuffledDeck() {
    if (shuffleSource_) {
        deck_.CreateShuffled(*shuffleSource_);
    } else {
        ClockSeededRandom source;
        deck_.CreateShuffled(source);
    }
}

double GameManager::DealTopCardTo(int seat) {
    if (deck_.cards.empty()) {
        deck_.Deal();  // logs the empty deck
        return -1;
    }
    Player& player = players[static_cast<std::size_t>(seat)];
    // Straight from the deck into the hand: Deal and AddCardToHand would
    // move the card twice more.
    player.Hand.push_back(std::move(deck_.cards.front()));
    deck_.cards.pop_front();
    seatFaces_[static_cast<std::size_t>(seat)].Add(*player.Hand.back());
    return View().AnimateCardToHand(player.Hand.back(), player);
}

GameManager::PacketDealt GameManager::DealPacket(int seat, int count) {
    for (int i = 0; i < count; ++i) {
        const double flight = DealTopCardTo(seat);
        if (flight < 0) return {i, flight};
        if (flight > 0) return {i + 1, flight};
    }
    return {count, 0};
}

Task<> GameManager::DealCards() {
    currentState = GameState::Dealing;
    View().ShowHideDeckImage(true);
    for (int seat = 0; seat < kSeats; ++seat) {
        if (sounds_) sounds_->PlayShuffleSfx();
        for (int left = kFirstPacket; left > 0;) {
            const PacketDealt dealt = DealPacket(seat, left);
            if (dealt.flight < 0) co_return;
            left -= dealt.cards;
            if (dealt.flight > 0) co_await Wait(dealt.flight);
        }
    }
    co_await NextFrame();
    View().SetHakemHud(hakemPlayerIndex_ + 1, 1, false);
    currentState = GameState::ChoosingHokm;
    const Player& hakem = players[static_cast<std::size_t>(hakemPlayerIndex_)];
    if (hakem.IsHuman) {
        View().UpdatePlayerHandUI(players[kHumanSeat]);
        View().ShowHokmSelectionPanel(true);
    } else {
        SetHokm(AIStrategy::ChooseHokm(hakem.Hand));
    }
}

bool GameManager::ReShuffleWithTicket() {
    bool humanChoosing = currentState == GameState::ChoosingHokm && !hokmSuit_ && !players.empty() &&
                         players[static_cast<std::size_t>(hakemPlayerIndex_)].IsHuman;
    if (!humanChoosing) {
        Log::Warning("redeal refused: only the user, as hakem, may redeal before naming the hokm");
        return false;
    }
    ClearHands();
    NewShuffledDeck();
    Spawn(DealCards());
    return true;
}

void GameManager::SetHokm(Suit suit) {
    // Once named, the rest of the deal is under way; a second call would
    // deal from an exhausted deck.
    if (currentState != GameState::ChoosingHokm || hokmSuit_) return;
    View().ShowHokmSelectionPanel(false);
    hokmSuit_ = suit;
    View().UpdateHokmUI(suit, true);
    Spawn(DealRemainingCards());
}

Task<> GameManager::DealRemainingCards() {
    for (int pass = 0; pass < 2; ++pass) {
        for (int seat = 0; seat < kSeats; ++seat) {
            if (sounds_) sounds_->PlayShuffleSfx();
            for (int left = kLaterPacket; left > 0;) {
                const PacketDealt dealt = DealPacket(seat, left);
                if (dealt.flight < 0) co_return;
                left -= dealt.cards;
                if (dealt.flight > 0) co_await Wait(dealt.flight);
            }
        }
    }
    View().UpdatePlayerHandUI(players[kHumanSeat]);
    View().ArrangeOtherPlayerHands();
    currentState = GameState::Playing;
    View().ArrangePlayerCards(false);
    CheckForAITurn();
    View().ShowHideDeckImage(false);
}

void GameManager::CheckForAITurn() {
    if (currentState != GameState::Playing || currentPlayerIndex_ == kHumanSeat) {
        View().ShowYourTurnPanel(true);
        return;
    }
    ScheduleStep(Step::PlayAITurn, kAIThinkSeconds);
}

void GameManager::PlayAITurn() {
    if (currentState != GameState::Playing || !hokmSuit_) return;
    Player& ai = players[static_cast<std::size_t>(currentPlayerIndex_)];
    // The strategy picks only valid cards of the hand, so the hand scan
    // CardPlayed makes for outside callers is not needed here.
    detail::HandFaces& faces = seatFaces_[static_cast<std::size_t>(currentPlayerIndex_)];
    if (!faces.Tracks(ai.Hand.size())) faces = detail::HandFaces(ai.Hand);  // changed from outside
    std::size_t index = AIStrategy::ChooseCardIndex(faces, ai, currentTrickCards_, *hokmSuit_);
    // Playing, and the seat is the current one: its turn is open.
    if (index < ai.Hand.size()) PlayHeldCard(ai, index, Vec3{});
}

bool GameManager::TurnOpenFor(const Player& player) const {
    if (currentState == GameState::ChoosingHokm) return false;
    if (currentState != GameState::Playing || player.PlayerId != currentPlayerIndex_ || players.empty()) {
        Log::Warning("نوبت شما نیست!");
        return false;
    }
    return true;
}

bool GameManager::CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos) {
    if (!TurnOpenFor(player)) return false;
    Player& mover = players[static_cast<std::size_t>(player.PlayerId)];
    // A card the seat does not hold would enter the trick from nowhere.
    const detail::HandFaces& faces = seatFaces_[static_cast<std::size_t>(player.PlayerId)];
    HandScan scan = faces.Tracks(mover.Hand.size()) ? ScanFaces(faces, mover.Hand, card.get(), currentTrickCards_)
                                                    : ScanHand(mover.Hand, card.get(), currentTrickCards_);
    if (!card || !scan.holds || !scan.valid) {
        Log::Warning("حرکت غیر مجاز!");
        return false;
    }
    PlayHeldCard(mover, scan.index, cardPos);
    return true;
}

void GameManager::PlayHeldCard(Player& mover, std::size_t index, Vec3 cardPos) {
    const int seat = mover.PlayerId;
    auto& hand = mover.Hand;
    auto held = hand.begin() + static_cast<std::ptrdiff_t>(index);
    seatFaces_[static_cast<std::size_t>(seat)].Remove(**held);
    // Its turn: the seat is not in the trick yet, and the trick has room.
    currentTrickCards_.Push(seat, std::move(*held));
    // Player::PlayCard without searching twice: the emptied slot moves to
    // the end by swaps, which are cheaper than shared_ptr move-assignments.
    for (auto next = held + 1; next != hand.end(); ++held, ++next) held->swap(*next);
    hand.pop_back();
    const CardPtr& card = currentTrickCards_[currentTrickCards_.size() - 1].card;
    const Suit played = card->CardSuit;
    const Suit led = currentTrickCards_.front().card->CardSuit;
    View().PlayerPlayedCard(card, mover, cardPos);
    if (currentTrickCards_.size() < kSeats) {
        currentPlayerIndex_ = (currentPlayerIndex_ + 1) & (kSeats - 1);
        CheckForAITurn();
    } else {
        currentState = GameState::EvaluatingTrick;
        ScheduleStep(Step::EvaluateTrick, kTrickShowSeconds);
    }
    if (sounds_) sounds_->PlayCardSfx();
    if (led != played && hokmSuit_ && played == *hokmSuit_) View().BreakEffect();
}

bool GameManager::IsValidPlay(const CardPtr& card, const Player& player) const {
    return card && hokm::IsValidPlay(player.Hand, card, currentTrickCards_);
}

bool GameManager::CanPlay(const CardPtr& card, const Player& player) const {
    return currentState == GameState::Playing && IsValidPlay(card, player);
}

Suit GameManager::AIElectHokm(const Player& aiPlayer) const { return AIStrategy::ChooseHokm(aiPlayer.Hand); }

void GameManager::EvaluateTrick() {
    int winner = TrickWinner(currentTrickCards_, hokmSuit_.value_or(Suit::Clubs));
    if (TeamOf(winner) == 1) {
        ++team1TricksWon_;
    } else {
        ++team2TricksWon_;
    }
    View().UpdateScoresUI(team1TricksWon_, team2TricksWon_);
    currentTrickCards_.Clear();
    View().ClearTrickUI(winner);
    trickStarterIndex_ = winner;
    currentPlayerIndex_ = winner;
    if (team1TricksWon_ >= kTricksToWin || team2TricksWon_ >= kTricksToWin) {
        currentState = GameState::RoundOver;
        EndRound();
    } else {
        currentState = GameState::Playing;
        CheckForAITurn();
    }
    if (sounds_) sounds_->PlayTrickEndSfx();
}

void GameManager::EndRound() {
    int winningTeam = team1TricksWon_ >= kTricksToWin ? 1 : 2;
    int winnerTricks = winningTeam == 1 ? team1TricksWon_ : team2TricksWon_;
    int loserTricks = winningTeam == 1 ? team2TricksWon_ : team1TricksWon_;
    int points = RoundPoints(winnerTricks, loserTricks, hakemPlayerIndex_, winningTeam);
    (winningTeam == 1 ? team1Score_ : team2Score_) += points;
    hakemPlayerIndex_ = NextHakem(hakemPlayerIndex_, winningTeam);
    View().UpdateTotalScoresUI(team1Score_, team2Score_);
    if (team1Score_ < settings.roundCount && team2Score_ < settings.roundCount) {
        scheduler_.CallLater(kNextRoundSeconds, [this] { StartNewRound(); }, lifetime_.Watch());
        return;
    }
    View().ShowEnd(team1Score_, team2Score_, 1);
    currentState = GameState::GameOver;
}

}  // namespace hokm
