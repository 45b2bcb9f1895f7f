#pragma once
// The offline game: the user at seat 0 against three computer seats. The
// rules run on a RoundEngine; this controller adds the waits, drives the
// table only through TableView, plays the sounds and asks the strategy for
// the computer seats' decisions.

#include <array>
#include <memory>
#include <optional>

#include "platform/Lifetime.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"
#include "rules/Bot.h"
#include "rules/BotLevel.h"
#include "rules/Card.h"
#include "rules/Deck.h"
#include "rules/GameState.h"
#include "rules/Player.h"
#include "rules/RoundEngine.h"
#include "rules/TableView.h"
#include "rules/TrickMap.h"
#include "rules/Vec3.h"

namespace hokm {

class GameManager {
    RoundEngine engine_;

public:
    static constexpr double kAIThinkSeconds = 1.5;
    static constexpr double kTrickShowSeconds = 2.0;
    static constexpr double kNextRoundSeconds = 5.0;

    explicit GameManager(Scheduler& scheduler);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The four seats, index = seat; seat 0 is the user.
    const std::array<Player, kSeats>& players;
    // The phase as the table shows it: it follows the engine's after each
    // step's wait (one frame after the first packet, say).
    GameState currentState = GameState::Setup;
    TableView* uiManager = nullptr;

    // What the screen that starts the game chose: the game points a team
    // must reach, whether the online controller runs instead of this one,
    // and how strong the computer players are.
    struct Settings {
        int roundCount = 3;
        bool isOnline = false;
        BotLevel botLevel = BotLevel::Normal;
    };
    Settings settings;

    // A bot of the caller's for a seat (the simulator's); null gives the
    // seat back to a bot of the settings' level.
    void SetSeatBot(int seat, Bot* bot) { seatBots_.at(static_cast<std::size_t>(seat)) = bot; }

    // Null plays no sounds.
    void SetSounds(GameSounds* sounds) { sounds_ = sounds; }
    // Null shuffles with a new clock-seeded generator per deck.
    void SetShuffleSource(RandomSource* source) { shuffleSource_ = source; }

    // Table screen start: false (and nothing done) when the online
    // controller runs instead; otherwise starts a new game. Registering with
    // the view and hiding the chat and emoji buttons is the screen's part.
    bool Start();

    void StartNewGame();
    void StartNewRound();
    // Paid redeal: only while the user, as hakem, has still to name the hokm.
    // Returns whether the redeal started.
    bool ReShuffleWithTicket();
    void SetHokm(Suit suit);
    // card may name the very pointer in the seat's hand: it is not read
    // once the card is on its way to the trick.
    bool CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos);
    bool CanPlay(const CardPtr& card, const Player& player) const;
    bool IsValidPlay(const CardPtr& card, const Player& player) const;
    Suit AIElectHokm(const Player& aiPlayer) const;

    const RoundEngine& Engine() const { return engine_; }
    std::optional<Suit> HokmSuit() const { return engine_.Hokm(); }
    int HakemPlayerIndex() const { return engine_.Hakem(); }
    int CurrentPlayerIndex() const { return currentPlayerIndex_; }
    int TrickStarterIndex() const { return engine_.TrickStarter(); }
    const TrickMap& CurrentTrickCards() const { return engine_.Trick(); }
    int Team1Score() const { return engine_.Score(1); }
    int Team2Score() const { return engine_.Score(2); }
    int Team1TricksWon() const { return engine_.TricksWon(1); }
    int Team2TricksWon() const { return engine_.TricksWon(2); }
    // The undealt cards of the current round, top first.
    std::span<const CardPtr> UndealtCards() const { return engine_.Undealt(); }

private:
    // What the round's turn sequence does when it next wakes.
    enum class Step { None, PlayAITurn, EvaluateTrick };

    Task<> DealCards();
    Task<> DealRemainingCards(double firstFlight);
    // The whole hand dealt: the table arranges the hands and the first turn comes up.
    void StartPlay();
    // Deals the rest of what the engine lets deal now after the first
    // card's flight, waiting out each flight. Started only for a flight, so
    // that a deal with none (the simulator's) makes no sequence frame
    // (bench/GameBench.cpp).
    Task<> DealAllowedCards(double firstFlight);
    // Deals until a card is in flight and returns its flight; 0 once the
    // engine lets deal no more. A plain loop, not the sequence's: most
    // cards fly in no time (bench/GameBench.cpp).
    double DealUntilAFlight();
    // One sequence runs every computer turn and trick end after its wait,
    // so a turn costs a wake-up rather than a new sequence.
    Task<> RunTurns();
    void StartTurnSequence();
    void ScheduleStep(Step step, double delaySeconds);
    void EvaluateTrick();
    void PlayAITurn();
    void EndRound(const RoundResult& result);
    void CheckForAITurn();
    // Warns of a refused card; shows an accepted one and takes the game on.
    bool ShowPlay(int seat, const PlayResult& result, Vec3 cardPos);
    // The shown phase and turn catch up with the engine.
    void ShowEngineState();
    RandomSource& ShuffleSource();
    // Inline: asked for every computer decision (bench/GameBench.cpp).
    Bot& BotFor(int seat) {
        const auto i = static_cast<std::size_t>(seat);
        if (seatBots_[i]) return *seatBots_[i];
        if (levelBots_[i] && levelBotsLevel_ == settings.botLevel) return *levelBots_[i];
        return NewLevelBots(i);
    }
    // The computer players of the settings' level, made anew.
    Bot& NewLevelBots(std::size_t seat);
    TableView& View() const;
    void Spawn(Task<> task);

    Scheduler& scheduler_;
    Lifetime lifetime_;
    SequenceId turns_ = 0;
    Resumption wakeTurns_;
    int queuedTurnWakes_ = 0;
    Step nextStep_ = Step::None;
    GameSounds* sounds_ = nullptr;
    RandomSource* shuffleSource_ = nullptr;
    std::optional<ClockSeededRandom> clockSource_;
    std::array<Bot*, kSeats> seatBots_{};
    // Made on first need for the level they were made for.
    std::array<std::unique_ptr<Bot>, kSeats> levelBots_;
    BotLevel levelBotsLevel_ = BotLevel::Normal;
    // The turn as the table shows it: it passes once the table has been
    // told of the card.
    int currentPlayerIndex_ = 0;
};

}  // namespace hokm
