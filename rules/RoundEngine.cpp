#include "rules/RoundEngine.h"

#include <algorithm>
#include <utility>

namespace hokm {
namespace {

constexpr int kFirstPacket = 5;
constexpr int kLaterPacket = 4;
constexpr int kFirstDeal = kSeats * kFirstPacket;
constexpr int kWholeDeal = kSeats * kHandSize;

}  // namespace

RoundEngine::RoundEngine(DealStyle style) : style_(style) { played_.reserve(kWholeDeal); }

void RoundEngine::NewGame(int firstHakem, int roundTarget) {
    for (Player& p : players_) p.ClearHand();
    trick_.Clear();
    played_.clear();
    hokm_.reset();
    dealt_ = 0;
    tricks_ = {0, 0};
    score_ = {0, 0};
    hakem_ = turn_ = trickStarter_ = firstHakem;
    roundTarget_ = roundTarget;
    round_ = 0;
    phase_ = GameState::Setup;
}

void RoundEngine::NewDeck(RandomSource& shuffle) {
    for (Player& p : players_) p.ClearHand();
    deck_.CreateDeck();
    deck_.Shuffle(shuffle);
    dealt_ = 0;
    phase_ = GameState::Dealing;
}

bool RoundEngine::StartRound(RandomSource& shuffle) {
    if (phase_ == GameState::GameOver) return false;
    ++round_;
    trick_.Clear();
    played_.clear();
    hokm_.reset();
    tricks_ = {0, 0};
    trickStarter_ = turn_ = hakem_;
    NewDeck(shuffle);
    return true;
}

bool RoundEngine::Redeal(RandomSource& shuffle) {
    if (phase_ != GameState::ChoosingHokm || hokm_) return false;
    NewDeck(shuffle);
    return true;
}

int RoundEngine::NextDealtSeat() const {
    const int start = style_.fromHakem ? hakem_ : 0;
    const int packet = dealt_ < kFirstDeal ? dealt_ / kFirstPacket : (dealt_ - kFirstDeal) / kLaterPacket;
    return (start + packet) % kSeats;
}

bool RoundEngine::NextOpensPacket() const {
    return dealt_ < kFirstDeal ? dealt_ % kFirstPacket == 0 : (dealt_ - kFirstDeal) % kLaterPacket == 0;
}

bool RoundEngine::MayDealNow() const {
    const bool dealing = phase_ == GameState::Dealing || phase_ == GameState::ChoosingHokm;
    return dealing && dealt_ < kWholeDeal && (dealt_ < kFirstDeal || hokm_ || style_.allBeforeHokm);
}

std::optional<DealtCard> RoundEngine::DealNext() {
    if (!MayDealNow()) return std::nullopt;
    DealtCard dealt;
    dealt.seat = NextDealtSeat();
    dealt.opensPacket = NextOpensPacket();
    dealt.card = deck_.Deal();
    players_[Index(dealt.seat)].AddCardToHand(dealt.card);
    ++dealt_;
    if (dealt_ == kFirstDeal && !style_.allBeforeHokm) phase_ = GameState::ChoosingHokm;
    if (dealt_ == kWholeDeal) phase_ = hokm_ ? GameState::Playing : GameState::ChoosingHokm;
    return dealt;
}

int RoundEngine::DealAvailable() {
    int count = 0;
    while (DealNext()) ++count;
    return count;
}

bool RoundEngine::NameHokm(int seat, Suit suit) {
    if (phase_ != GameState::ChoosingHokm || hokm_ || seat != hakem_) return false;
    hokm_ = suit;
    if (dealt_ == kWholeDeal) phase_ = GameState::Playing;
    return true;
}

PlayResult RoundEngine::Play(int seat, const CardPtr& card) {
    if (phase_ != GameState::Playing) return {PlayRefusal::NotPlaying};
    if (seat != turn_) return {PlayRefusal::NotYourTurn};
    auto& hand = players_[Index(seat)].Hand;
    auto held = card ? std::find(hand.begin(), hand.end(), card) : hand.end();
    if (held == hand.end()) return {PlayRefusal::NotHeld};
    if (!IsValidPlay(hand, card, trick_)) return {PlayRefusal::MustFollowSuit};

    // The card may be the hand's own pointer, which the erase moves.
    CardPtr played = std::move(*held);
    hand.erase(held);
    PlayResult result;
    const Suit led = trick_.empty() ? played->CardSuit : trick_.front().card->CardSuit;
    result.cutsLedSuit = played->CardSuit != led && hokm_ == played->CardSuit;
    played_.push_back({seat, played});
    trick_.Add(seat, std::move(played));
    if (static_cast<int>(trick_.size()) == kSeats) {
        phase_ = GameState::EvaluatingTrick;
        result.completesTrick = true;
    } else {
        turn_ = (turn_ + 1) % kSeats;
    }
    return result;
}

TrickResult RoundEngine::CloseTrick() {
    TrickResult result;
    if (phase_ != GameState::EvaluatingTrick) return result;
    result.winner = TrickWinner(trick_, *hokm_);
    const int team = TeamOf(result.winner);
    ++tricks_[Index(team - 1)];
    result.tricks = tricks_;
    trick_.Clear();
    trickStarter_ = turn_ = result.winner;
    if (tricks_[Index(team - 1)] >= kTricksToWin) {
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

std::span<const CardPtr> RoundEngine::HokmHand() const {
    const auto& hand = Hand(hakem_);
    return std::span<const CardPtr>(hand).first(std::min<std::size_t>(kFirstPacket, hand.size()));
}

bool RoundEngine::MayPlay(int seat, const CardPtr& card) const { return card && IsValidPlay(Hand(seat), card, trick_); }

std::vector<CardPtr> RoundEngine::LegalCards(int seat) const { return ValidCards(Hand(seat), trick_); }

SeatView RoundEngine::ViewOf(int seat) const {
    std::span<const CardPtr> hand = Hand(seat);
    // Before the whole hand is dealt and the hokm named, a seat plays from its first packet alone.
    const bool beforePlay = phase_ == GameState::Dealing || phase_ == GameState::ChoosingHokm;
    if (beforePlay) hand = hand.first(std::min<std::size_t>(kFirstPacket, hand.size()));
    SeatView view(seat, hand, trick_, hokm_);
    view.phase = phase_;
    view.hakem = hakem_;
    view.played = played_;
    view.tricks = tricks_;
    view.score = score_;
    view.roundTarget = roundTarget_;
    return view;
}

}  // namespace hokm
