/*
 * Turns what one seat has seen into limits on the hidden cards, then deals random worlds within
 * them. The constructor works out the unseen faces, each seat's remaining places and its known
 * voids once; Deal only reads them, so one sampler can supply many worlds. Deal repeats TryDeal
 * under the voids and falls back to one try without them.
 */
#include "rules/HandSampler.h"

#include <algorithm>

#include "rules/Deck.h"

namespace hokm {
namespace {

constexpr int kFaces = 52;
constexpr int kAttempts = 16;

// Suits must count from 0 and ranks from 2 to 14 to fill 0 to 51: suit 1, rank 14 gives 13 + 14 -
// 2 = 25.
int FaceIndex(Suit suit, Rank rank) { return static_cast<int>(suit) * 13 + static_cast<int>(rank) - 2; }
int FaceIndex(const Card& card) { return FaceIndex(card.CardSuit, card.CardRank); }

}  // namespace

HandSampler::HandSampler(const SeatView& view) : seat_(view.seat), own_(view.hand.begin(), view.hand.end()) {
    std::array<bool, kFaces> seen{};
    for (const CardPtr& card : own_) seen[static_cast<std::size_t>(FaceIndex(*card))] = true;
    std::array<int, kSeats> played{};
    // A trick is four plays; the first of each is the led card.
    const std::vector<PlayedCard>& plays = view.round.Played();
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const PlayedCard& play = plays[i];
        seen[static_cast<std::size_t>(FaceIndex(play.suit, play.rank))] = true;
        ++played[static_cast<std::size_t>(play.seat)];
        // Play 6 belongs to the trick that starts at 6 - 6 % 4 = 4, so play 4 gives its led suit.
        const Suit led = plays[i - i % kSeats].suit;
        if (play.suit != led) lacks_[static_cast<std::size_t>(play.seat)][static_cast<std::size_t>(led)] = true;
    }
    // The seat's own need is 0 once its whole hand is in view; with five cards before the hokm it
    // is 13 - 0 - 5 = 8.
    for (int seat = 0; seat < kSeats; ++seat) {
        const int held = seat == seat_ ? static_cast<int>(own_.size()) : 0;
        toDeal_[static_cast<std::size_t>(seat)] = kHandSize - played[static_cast<std::size_t>(seat)] - held;
    }
    block_ = Deck::NewCardSet();
    for (int face = 0; face < kFaces; ++face) {
        // Each pointer shares ownership of the whole block, so a dealt card may outlive the
        // sampler. The block must be laid out in FaceIndex order.
        if (!seen[static_cast<std::size_t>(face)]) unseen_.emplace_back(block_, &(*block_)[static_cast<std::size_t>(face)]);
    }
}

std::array<std::vector<CardPtr>, kSeats> HandSampler::Deal(RandomSource& random) const {
    std::array<std::vector<CardPtr>, kSeats> hands;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (TryDeal(random, hands, true)) return hands;
    }
    // Voids can tie the deal in knots that random tries miss; a world that
    // ignores them beats none.
    TryDeal(random, hands, false);
    return hands;
}

bool HandSampler::TryDeal(RandomSource& random, std::array<std::vector<CardPtr>, kSeats>& hands,
                          bool heedVoids) const {
    // A failed try leaves its hands half filled, so each try starts afresh.
    for (auto& hand : hands) hand.clear();
    hands[static_cast<std::size_t>(seat_)] = own_;
    std::array<int, kSeats> left = toDeal_;
    // The cards that fewer seats may take go first; at random otherwise.
    std::vector<CardPtr> cards = unseen_;
    for (std::size_t i = cards.size(); i > 1;) {
        const std::size_t k = random.NextBelow(static_cast<std::uint32_t>(i));
        --i;
        std::swap(cards[k], cards[i]);
    }
    // Counts from toDeal_ rather than left, so a suit's key stays the same throughout the sort.
    auto takers = [&](Suit suit) {
        int n = 0;
        for (int seat = 0; seat < kSeats; ++seat) n += !(heedVoids && Lacks(seat, suit)) && toDeal_[static_cast<std::size_t>(seat)] > 0;
        return n;
    };
    // Stable, so cards with equally many takers keep their shuffled order.
    std::stable_sort(cards.begin(), cards.end(),
                     [&](const CardPtr& a, const CardPtr& b) { return takers(a->CardSuit) < takers(b->CardSuit); });
    for (const CardPtr& card : cards) {
        // A seat with more cards to take is the likelier to hold this one.
        int open = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            if (!(heedVoids && Lacks(seat, card->CardSuit))) open += left[static_cast<std::size_t>(seat)];
        }
        // Reached when voids block the card. Without them the places in toDeal_ add up to the
        // number of unseen cards, so one is left for each.
        if (open == 0) return false;
        // Draws one of the open places: with 0, 3, 5 and 2 left, a pick of 4 passes seats 0 and 1
        // and falls below 0 at seat 2.
        int pick = static_cast<int>(random.NextBelow(static_cast<std::uint32_t>(open)));
        for (int seat = 0; seat < kSeats; ++seat) {
            if (heedVoids && Lacks(seat, card->CardSuit)) continue;
            pick -= left[static_cast<std::size_t>(seat)];
            if (pick < 0) {
                hands[static_cast<std::size_t>(seat)].push_back(card);
                --left[static_cast<std::size_t>(seat)];
                break;
            }
        }
    }
    return true;
}

}  // namespace hokm
