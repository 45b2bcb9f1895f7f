/*
 * Carries a round from phase to phase: dealing, the hokm choice, play, and a stop at each full
 * trick until CloseTrick judges it. That call goes back to play or ends the round, and StartRound
 * then deals the next one to the hakem already chosen. Each operation checks the phase first and
 * leaves the state alone when it refuses. A hand and its HandIndex must change together, since
 * Play finds cards through the index.
 */
#include "rules/RoundEngine.h"

#include <algorithm>
#include <utility>

namespace hokm {
RoundEngine::RoundEngine(DealStyle style) : style_(style) { played_.reserve(kWholeDeal); }

void RoundEngine::ClearHands() {
    for (Player& p : players_) p.ClearHand();
    indexes_.fill(HandIndex{});
}

// With both deal counters at 0, DealNext has nothing to give until StartRound sets up a deck.
void RoundEngine::NewGame(int firstHakem, int roundTarget) {
    ClearHands();
    trick_.Clear();
    played_.clear();
    hokm_.reset();
    dealt_ = dealable_ = 0;
    tricks_ = {0, 0};
    score_ = {0, 0};
    hakem_ = turn_ = trickStarter_ = firstHakem;
    roundTarget_ = roundTarget;
    round_ = 0;
    phase_ = GameState::Setup;
}

void RoundEngine::NewDeck(RandomSource& shuffle) {
    ClearHands();
    // The last trick's cards go too, so that the deck's card block is free
    // to be reused.
    trick_ = TrickMap{};
    deck_.CreateShuffled(shuffle);
    dealt_ = 0;
    // Either 20 or 52 cards. DealNext stops at this count and, with no hokm yet, moves to
    // ChoosingHokm in both styles.
    dealable_ = style_.allBeforeHokm ? kWholeDeal : kFirstDeal;
    dealStart_ = style_.fromHakem ? hakem_ : 0;
    phase_ = GameState::Dealing;
}

bool RoundEngine::StartRound(RandomSource& shuffle) {
    if (phase_ == GameState::GameOver) return false;
    ++round_;
    trick_.Clear();
    played_.clear();
    // Must be empty before the deal: DealNext reads it to choose between ChoosingHokm and Playing.
    hokm_.reset();
    tricks_ = {0, 0};
    trickStarter_ = turn_ = hakem_;
    NewDeck(shuffle);
    return true;
}

bool RoundEngine::Redeal(RandomSource& shuffle) {
    // When the rest is dealt after the naming, the phase is still ChoosingHokm meanwhile, so hokm_
    // must be checked too.
    if (phase_ != GameState::ChoosingHokm || hokm_) return false;
    NewDeck(shuffle);
    return true;
}

int RoundEngine::DealAvailable() {
    int count = 0;
    while (DealNext()) ++count;
    return count;
}

bool RoundEngine::NameHokm(int seat, Suit suit) {
    if (phase_ != GameState::ChoosingHokm || hokm_ || seat != hakem_) return false;
    hokm_ = suit;
    // With 20 cards dealt, this lets DealNext go on, and the 52nd card starts play. With all 52
    // already dealt, play starts here.
    dealable_ = kWholeDeal;
    if (dealt_ == kWholeDeal) phase_ = GameState::Playing;
    return true;
}

PlayResult RoundEngine::Play(int seat, const CardPtr& card) {
    if (const PlayRefusal refusal = TurnRefusal(seat); refusal != PlayRefusal::None) return {refusal};
    const auto& hand = players_[Index(seat)].Hand;
    // A null card gets a place past any hand and so ends as NotHeld.
    const std::size_t at = card ? indexes_[Index(seat)].PositionOf(*card) : SIZE_MAX;
    // Compares pointers, so another object with the same face is refused.
    if (at >= hand.size() || hand[at] != card) return {PlayRefusal::NotHeld};
    return PlayHeld(seat, at);
}

// Callers have already checked the turn and that the place is within the hand. Nothing changes
// before the suit check passes.
PlayResult RoundEngine::PlayHeld(int seat, std::size_t at) {
    auto& hand = players_[Index(seat)].Hand;
    HandIndex& index = indexes_[Index(seat)];
    const Card& card = *hand[at];
    const Suit suit = card.CardSuit;
    const Rank rank = card.CardRank;
    // A leading card sets the led suit itself, so it passes the check below.
    const Suit led = trick_.empty() ? suit : trick_.front().card->CardSuit;
    if (!FollowsSuit(suit, led, index.Holds(led))) return {PlayRefusal::MustFollowSuit};

    PlayResult result;
    result.cutsLedSuit = suit != led && hokm_ == suit;
    // The history before the index: the index's byte stores would have the
    // card read again (bench/GameBench.cpp).
    played_.push_back({seat, suit, rank});
    index.Remove(card);
    trick_.Add(seat, std::move(hand[at]));
    // The emptied place goes to the end by swaps rather than by the erase's
    // moves (bench/GameBench.cpp).
    for (std::size_t i = at + 1; i < hand.size(); ++i) hand[i - 1].swap(hand[i]);
    hand.pop_back();
    // A full trick leaves turn_ at the seat that played last; CloseTrick gives it to the winner.
    if (static_cast<int>(trick_.size()) == kSeats) {
        phase_ = GameState::EvaluatingTrick;
        result.completesTrick = true;
    } else {
        turn_ = (turn_ + 1) % kSeats;
    }
    return result;
}

void RoundEngine::SetUpPlay(const PlayPosition& position) {
    for (int seat = 0; seat < kSeats; ++seat) {
        players_[Index(seat)].Hand = position.hands[Index(seat)];
        indexes_[Index(seat)] = HandIndex(position.hands[Index(seat)]);
    }
    // An empty deck with both counters at 0 leaves DealNext nothing to deal.
    deck_.cards.clear();
    dealt_ = dealable_ = 0;
    hokm_ = position.hokm;
    hakem_ = position.hakem;
    trick_ = position.trick;
    played_ = position.played;
    tricks_ = position.tricks;
    score_ = position.score;
    roundTarget_ = position.roundTarget;
    trickStarter_ = trick_.empty() ? position.leader : trick_.front().seat;
    // With seat 3 leading and two cards down, (3 + 2) % 4 puts seat 1 on turn.
    turn_ = (trickStarter_ + static_cast<int>(trick_.size())) % kSeats;
    phase_ = static_cast<int>(trick_.size()) == kSeats ? GameState::EvaluatingTrick : GameState::Playing;
    // Four cards bring the sum above back to the starter; this matches what PlayHeld leaves after
    // a fourth card.
    if (phase_ == GameState::EvaluatingTrick) turn_ = trick_[trick_.size() - 1].seat;
}

TrickResult RoundEngine::CloseTrick() {
    TrickResult result;
    if (phase_ != GameState::EvaluatingTrick) return result;
    // The hokm is set here: Playing is entered only with one named, and SetUpPlay always supplies
    // one.
    result.winner = TrickWinner(trick_, *hokm_);
    const int team = TeamOf(result.winner);
    const int team1 = team == 1 ? 1 : 0;
    // Each count is stored from its register: a copy of the pair read back
    // from the stores of its halves would wait on them (bench/GameBench.cpp).
    const int tricks1 = tricks_[0] + team1;
    const int tricks2 = tricks_[1] + 1 - team1;
    tricks_ = {tricks1, tricks2};
    result.tricks = {tricks1, tricks2};
    trick_.Clear();
    trickStarter_ = turn_ = result.winner;
    if ((team1 ? tricks1 : tricks2) >= kTricksToWin) {
        result.round = ScoreRound(team);
    } else {
        phase_ = GameState::Playing;
    }
    return result;
}

RoundResult RoundEngine::ScoreRound(int winningTeam) {
    RoundResult r;
    r.winningTeam = winningTeam;
    r.tricks = tricks_;
    // Team 2 reads its own count at index 1 and the loser's at 2 - 2 = 0. The points depend on
    // this round's hakem, so they come before hakem_ moves on.
    r.points = RoundPoints(tricks_[Index(winningTeam - 1)], tricks_[Index(2 - winningTeam)], hakem_, winningTeam);
    score_[Index(winningTeam - 1)] += r.points;
    r.score = score_;
    r.hakem = hakem_;
    r.nextHakem = hakem_ = NextHakem(hakem_, winningTeam);
    r.gameOver = std::max(score_[0], score_[1]) >= roundTarget_;
    phase_ = r.gameOver ? GameState::GameOver : GameState::RoundOver;
    return r;
}

CardPtr RoundEngine::HeldCard(int seat, Suit suit, Rank rank) const {
    for (const CardPtr& card : Hand(seat)) {
        if (card->CardSuit == suit && card->CardRank == rank) return card;
    }
    return nullptr;
}

// Hands keep the order received, so the first five are the first packet until a card is played. A
// shorter hand gives a shorter span.
std::span<const CardPtr> RoundEngine::HokmHand() const {
    const auto& hand = Hand(hakem_);
    return std::span<const CardPtr>(hand).first(std::min<std::size_t>(kFirstPacket, hand.size()));
}

// Looks at the suit rule only, not at the turn or whether the seat holds the card; null gives
// false.
bool RoundEngine::MayPlay(int seat, const CardPtr& card) const { return card && IsValidPlay(Hand(seat), card, trick_); }

std::vector<CardPtr> RoundEngine::LegalCards(int seat) const { return ValidCards(Hand(seat), trick_); }

}  // namespace hokm
