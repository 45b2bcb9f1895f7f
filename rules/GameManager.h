#pragma once
// The offline game: the user at seat 0 against three computer seats. Deals,
// takes the hokm, checks and records every card, judges tricks, scores
// rounds and ends the game, driving the table only through TableView and
// waiting only through the scheduler.

#include <array>
#include <optional>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"
#include "rules/Card.h"
#include "rules/Deck.h"
#include "rules/GameState.h"
#include "rules/HandFaces.h"
#include "rules/Player.h"
#include "rules/TableView.h"
#include "rules/TrickMap.h"
#include "rules/Vec3.h"

namespace hokm {

class GameManager {
public:
    static constexpr double kAIThinkSeconds = 1.5;
    static constexpr double kTrickShowSeconds = 2.0;
    static constexpr double kNextRoundSeconds = 5.0;

    explicit GameManager(Scheduler& scheduler);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The four seats, index = seat; seat 0 is the user.
    std::vector<Player> players;
    GameState currentState = GameState::Setup;
    TableView* uiManager = nullptr;

    // What the screen that starts the game chose: the rounds a team must win,
    // and whether the online controller runs instead of this one.
    struct Settings {
        int roundCount = 3;
        bool isOnline = false;
    };
    Settings settings;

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

    std::optional<Suit> HokmSuit() const { return hokmSuit_; }
    int HakemPlayerIndex() const { return hakemPlayerIndex_; }
    int CurrentPlayerIndex() const { return currentPlayerIndex_; }
    int TrickStarterIndex() const { return trickStarterIndex_; }
    const TrickMap& CurrentTrickCards() const { return currentTrickCards_; }
    int Team1Score() const { return team1Score_; }
    int Team2Score() const { return team2Score_; }
    int Team1TricksWon() const { return team1TricksWon_; }
    int Team2TricksWon() const { return team2TricksWon_; }
    // The undealt cards of the current round, top first.
    const Deck& GetDeck() const { return deck_; }

private:
    // What the round's turn sequence does when it next wakes.
    enum class Step { None, PlayAITurn, EvaluateTrick };

    Task<> DealCards();
    Task<> DealRemainingCards();
    // One sequence per round runs every computer turn and trick end after
    // its wait, so a turn costs a wake-up rather than a new sequence.
    Task<> RunTurns();
    void StartTurnSequence();
    void ScheduleStep(Step step, double delaySeconds);
    void EvaluateTrick();
    void PlayAITurn();
    void EndRound();
    void CheckForAITurn();
    // Whether the seat may play now; warns when not.
    bool TurnOpenFor(const Player& player) const;
    // Moves the card at index of the current seat's hand into the trick and
    // takes the game on; the card has passed every check.
    void PlayHeldCard(Player& mover, std::size_t index, Vec3 cardPos);

    void CreatePlayersIfMissing();
    void ClearHands();
    void NewShuffledDeck();
    // Deals the top card to a seat; returns the length of its flight, or a
    // negative value when the deck is exhausted. Inline into DealPacket.
    inline double DealTopCardTo(int seat);
    struct PacketDealt {
        int cards;
        double flight;  // of the last card dealt; negative: the deck ran out
    };
    // Deals up to count cards to a seat, on while their flights take no
    // time (as in the simulator), so such a packet costs one call.
    PacketDealt DealPacket(int seat, int count);
    TableView& View() const;
    void Spawn(Task<> task);

    Scheduler& scheduler_;
    Lifetime lifetime_;
    SequenceId turns_ = 0;
    Resumption wakeTurns_;
    Step nextStep_ = Step::None;
    GameSounds* sounds_ = nullptr;
    RandomSource* shuffleSource_ = nullptr;

    Deck deck_;
    // Each seat's hand as the strategy reads it, kept up to date as cards
    // arrive and leave rather than read afresh for every turn.
    std::array<detail::HandFaces, 4> seatFaces_{};
    int hakemPlayerIndex_ = 0;
    int currentPlayerIndex_ = 0;
    int trickStarterIndex_ = 0;
    std::optional<Suit> hokmSuit_;
    TrickMap currentTrickCards_;
    int team1Score_ = 0;
    int team2Score_ = 0;
    int team1TricksWon_ = 0;
    int team2TricksWon_ = 0;
};

}  // namespace hokm
