#pragma once
// The rules of a game of Hokm as a value: the hands, the deal, the hokm, the
// trick in progress, the turn, the tricks taken and the game score. Every
// operation checks the rules and says what happened; the engine has no
// clock, no I/O and no view, so the offline controller, the server's match
// and the computer players' searches all run the same rounds on it.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/Random.h"
#include "rules/Card.h"
#include "rules/Deck.h"
#include "rules/GameState.h"
#include "rules/HandIndex.h"
#include "rules/Player.h"
#include "rules/RulesJudge.h"
#include "rules/SeatView.h"
#include "rules/TrickMap.h"

namespace hokm {

// How a round is dealt. Both ways deal packets of five, then of four and
// four, each packet to one seat in playing order.
struct DealStyle {
    // The first packet goes to the hakem; otherwise to seat 0, whoever is hakem.
    bool fromHakem = false;
    // All thirteen cards are dealt before the hokm is named; otherwise only
    // the first five, and the rest once it is named.
    bool allBeforeHokm = false;

    // The offline game: from seat 0, the rest after the hokm.
    static constexpr DealStyle Offline() { return {false, false}; }
    // The server's matches: from the hakem, all before the hokm.
    static constexpr DealStyle Server() { return {true, true}; }
};

// One card of the deal.
struct DealtCard {
    int seat;
    // Now the last card of the seat's hand (so valid until that hand changes).
    const CardPtr& card;
    bool opensPacket;  // the first card of the seat's packet
};

enum class PlayRefusal {
    None,
    NotPlaying,      // no trick is being played (dealing, hokm choice, a full trick, round over)
    NotYourTurn,
    NotHeld,         // the seat does not hold this very card
    MustFollowSuit,  // the seat holds the led suit
};

struct PlayResult {
    PlayRefusal refusal = PlayRefusal::None;
    // The fourth card: the trick waits for CloseTrick.
    bool completesTrick = false;
    // A hokm card on a trick led in another suit.
    bool cutsLedSuit = false;

    bool Accepted() const { return refusal == PlayRefusal::None; }
};

struct RoundResult {
    int winningTeam = 0;  // 1 or 2
    int points = 0;       // 1; 2 or 3 for a sweep
    std::array<int, 2> tricks{};  // taken this round by team 1 and team 2
    std::array<int, 2> score{};   // game points of team 1 and team 2 after it
    int hakem = 0;                // of this round
    int nextHakem = 0;
    bool gameOver = false;  // a score has reached the round target
};

// A round already in play, as a seat's search imagines it.
struct PlayPosition {
    std::array<std::vector<CardPtr>, kSeats> hands;
    Suit hokm = Suit::Clubs;
    int hakem = 0;
    // The seat that leads the next trick when the trick below is empty.
    int leader = 0;
    TrickMap trick;  // the trick in progress, in playing order
    std::vector<PlayedCard> played;  // every card played this round, the trick's included
    std::array<int, 2> tricks{};
    std::array<int, 2> score{};
    int roundTarget = 7;
};

struct TrickResult {
    int winner = -1;
    std::array<int, 2> tricks{};  // taken so far this round by team 1 and team 2
    // Set when this trick ended the round.
    std::optional<RoundResult> round;
};

class RoundEngine {
public:
    explicit RoundEngine(DealStyle style = DealStyle::Offline());

    // A new game: both scores 0, the first hakem, the game points a team
    // must reach. Phase Setup until the first round starts.
    void NewGame(int firstHakem, int roundTarget);
    // The target may change until a score reaches it.
    void SetRoundTarget(int points) { roundTarget_ = points; }
    // The next round: hands emptied, a new deck shuffled from the source,
    // the hakem to lead. Phase Dealing. Refused (false) once the game is over.
    bool StartRound(RandomSource& shuffle);
    // Deals the next card, or nothing when the deal must wait for the hokm
    // or is complete. The first packet complete: ChoosingHokm; the whole
    // deal complete with the hokm named: Playing.
    std::optional<DealtCard> DealNext() {
        if (dealt_ >= dealable_) return std::nullopt;
        const DealSlot slot = kDealOrder[Index(dealt_)];
        const int seat = (dealStart_ + slot.seatAfterFirst) & (kSeats - 1);
        CardPtr& top = deck_.cards[Index(dealt_)];
        indexes_[Index(seat)].Add(*top);
        auto& hand = players_[Index(seat)].Hand;
        hand.push_back(std::move(top));
        if (++dealt_ == dealable_) phase_ = hokm_ ? GameState::Playing : GameState::ChoosingHokm;
        return DealtCard{seat, hand.back(), slot.opensPacket};
    }
    // Deals every card that may be dealt now; returns how many.
    int DealAvailable();
    // A new deck for the same round while the hokm is still to be named:
    // hands emptied, phase Dealing again; hakem, leader and scores unchanged.
    bool Redeal(RandomSource& shuffle);
    // The hakem names the hokm, once, while it is to be named.
    bool NameHokm(int seat, Suit suit);
    // A seat plays a card it holds, in turn, under the follow-suit rule.
    PlayResult Play(int seat, const CardPtr& card);
    // The same for the card at that place in the seat's hand (a computer
    // player's choice, say). Inline: its checks are a few compares ahead
    // of PlayHeld (bench/GameBench.cpp).
    PlayResult PlayAt(int seat, std::size_t place) {
        if (const PlayRefusal refusal = TurnRefusal(seat); refusal != PlayRefusal::None) return {refusal};
        if (place >= players_[Index(seat)].Hand.size()) return {PlayRefusal::NotHeld};
        return PlayHeld(seat, place);
    }
    // Goes on from a position instead of a deal: phase Playing, or
    // EvaluatingTrick when its trick is full.
    void SetUpPlay(const PlayPosition& position);
    // Judges the full trick: the winner takes it and leads next. A seventh
    // trick for a team scores the round, passes the hakem on and may end
    // the game. Only in EvaluatingTrick; otherwise winner is -1.
    TrickResult CloseTrick();

    GameState Phase() const { return phase_; }
    int Hakem() const { return hakem_; }
    // The seat to play; during the hokm choice and the deal, the hakem.
    int Turn() const { return turn_; }
    int TrickStarter() const { return trickStarter_; }
    std::optional<Suit> Hokm() const { return hokm_; }
    const TrickMap& Trick() const { return trick_; }
    // Rounds started in this game, the current one included.
    int Round() const { return round_; }
    int RoundTarget() const { return roundTarget_; }
    // Tricks this round and game points, of team 1 or 2.
    int TricksWon(int team) const { return tricks_[static_cast<std::size_t>(team - 1)]; }
    int Score(int team) const { return score_[static_cast<std::size_t>(team - 1)]; }
    // The cards still to be dealt, top first.
    std::span<const CardPtr> Undealt() const { return std::span<const CardPtr>(deck_.cards).subspan(Index(dealt_)); }
    // Every card played this round in playing order, four to a trick.
    const std::vector<PlayedCard>& Played() const { return played_; }

    // The seats, index = seat; their hands change only through the
    // operations above.
    const std::array<Player, kSeats>& Players() const { return players_; }
    // Marks a seat as played by a person (the owner's matter; the rules do not ask).
    void SetHuman(int seat, bool human) { players_.at(Index(seat)).IsHuman = human; }
    const std::vector<CardPtr>& Hand(int seat) const { return players_.at(Index(seat)).Hand; }
    // The card of that face in the seat's hand, or null.
    CardPtr HeldCard(int seat, Suit suit, Rank rank) const;
    // The hakem's first five cards, from which the hokm is named.
    std::span<const CardPtr> HokmHand() const;
    // The follow-suit rule for the seat's card against the trick in
    // progress, whoever's turn it is.
    bool MayPlay(int seat, const CardPtr& card) const;
    std::vector<CardPtr> LegalCards(int seat) const;
    // What the seat may see now; it reads the engine, so it holds only
    // until the next operation. Inline: built for every decision of every
    // computer player (bench/GameBench.cpp).
    SeatView ViewOf(int seat) const {
        std::span<const CardPtr> hand = Hand(seat);
        // Before the whole hand is dealt and the hokm named, a seat plays from its first packet alone.
        const bool beforePlay = phase_ == GameState::Dealing || phase_ == GameState::ChoosingHokm;
        if (beforePlay) hand = hand.first(std::min<std::size_t>(kFirstPacket, hand.size()));
        SeatView view(seat, hand, trick_, hokm_);
        if (!beforePlay) view.index = &indexes_[Index(seat)];
        view.phase = phase_;
        view.hakem = hakem_;
        view.played = played_;
        view.tricks = tricks_;
        view.score = score_;
        view.roundTarget = roundTarget_;
        return view;
    }

private:
    static constexpr int kFirstPacket = 5;
    static constexpr int kLaterPacket = 4;
    static constexpr int kFirstDeal = kSeats * kFirstPacket;
    static constexpr int kWholeDeal = kSeats * kHandSize;
    // Where each card of the deal goes: five to each seat in turn, then
    // four and four, counting seats from the one the deal starts at.
    struct DealSlot {
        int seatAfterFirst;
        bool opensPacket;
    };
    static constexpr std::array<DealSlot, kWholeDeal> kDealOrder = [] {
        std::array<DealSlot, kWholeDeal> order{};
        for (int k = 0; k < kWholeDeal; ++k) {
            const bool first = k < kFirstDeal;
            const int inPacket = first ? k % kFirstPacket : (k - kFirstDeal) % kLaterPacket;
            const int packet = first ? k / kFirstPacket : (k - kFirstDeal) / kLaterPacket;
            order[static_cast<std::size_t>(k)] = DealSlot{packet % kSeats, inPacket == 0};
        }
        return order;
    }();

    static std::size_t Index(int seat) { return static_cast<std::size_t>(seat); }
    void NewDeck(RandomSource& shuffle);
    PlayRefusal TurnRefusal(int seat) const {
        if (phase_ != GameState::Playing) return PlayRefusal::NotPlaying;
        return seat == turn_ ? PlayRefusal::None : PlayRefusal::NotYourTurn;
    }
    // Plays the held card at that place if it follows suit.
    PlayResult PlayHeld(int seat, std::size_t at);
    void ClearHands();
    RoundResult ScoreRound(int winningTeam);

    DealStyle style_;
    GameState phase_ = GameState::Setup;
    std::array<Player, kSeats> players_{Player(0, false), Player(1, false), Player(2, false), Player(3, false)};
    std::array<HandIndex, kSeats> indexes_{};  // of each seat's hand
    Deck deck_;
    int dealt_ = 0;     // cards dealt this round
    int dealable_ = 0;  // of them, how many may be dealt before the next decision
    int dealStart_ = 0;  // the seat the deal starts at
    int hakem_ = 0;
    int turn_ = 0;
    int trickStarter_ = 0;
    std::optional<Suit> hokm_;
    TrickMap trick_;
    std::vector<PlayedCard> played_;
    std::array<int, 2> tricks_{};
    std::array<int, 2> score_{};
    int roundTarget_ = 7;
    int round_ = 0;
};

}  // namespace hokm
