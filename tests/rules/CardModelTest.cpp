/*
 * Pins down cards, decks, tricks, hand lookups and seating on their own, without a running game.
 * Deck orders are compared through test::CreationIndex, which numbers a fresh deck's faces 0 to
 * 51, while raw pointers tell apart two card objects with the same face. Random sources are passed
 * in, so a seed can repeat a shuffle and FailingSource can break one off halfway. The tests share
 * no objects, but the log sink is process-wide, so the dealing test that replaces it must reset it
 * before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "StackedDeck.h"
#include "TestCards.h"
#include "platform/Log.h"
#include "rules/Deck.h"
#include "rules/HandIndex.h"
#include "rules/Player.h"
#include "rules/TrickMap.h"

namespace hokm {
namespace {

TEST(Card, ACardInPlayKeepsItsFace) {
    // Hands, tricks and the engine's index of each hand read a card's face
    // at any time: through a CardPtr it cannot change.
    EXPECT_FALSE((std::is_assignable_v<decltype((std::declval<const CardPtr&>()->CardSuit)), Suit>));
    // The doubled parentheses make decltype yield an lvalue reference that carries the pointee's
    // constness. With single ones it would give the bare enum type, which can never be assigned
    // to, and the check would pass even if cards were mutable.
    EXPECT_FALSE((std::is_assignable_v<decltype((std::declval<const CardPtr&>()->CardRank)), Rank>));
    // A card as a value (a face read off the wire, say) is an ordinary value.
    Card face(Suit::Diamonds, Rank::Queen);
    face = Card(Suit::Hearts, Rank::Two);
    EXPECT_EQ(face.GetSpriteName(), "Hearts_2");
}

TEST(Card, SpriteNameIsSuitNameAndRankValue) {
    struct Case {
        Suit suit;
        Rank rank;
        const char* name;
    };
    // Aces count high, so the name ends in 14 and not in 1.
    const Case cases[] = {{Suit::Hearts, Rank::Ace, "Hearts_14"},   {Suit::Clubs, Rank::Two, "Clubs_2"},
                          {Suit::Diamonds, Rank::Ten, "Diamonds_10"}, {Suit::Spades, Rank::Jack, "Spades_11"}};
    for (const auto& c : cases) EXPECT_EQ(Card(c.suit, c.rank).GetSpriteName(), c.name);
}

TEST(Deck, FreshDeckHoldsTheFiftyTwoCardsSuitBySuitTwoToAce) {
    Deck deck;
    ASSERT_EQ(deck.cards.size(), 52u);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(test::CreationIndex(*deck.cards[i]), i) << "position " << i;
    EXPECT_EQ(deck.cards.front()->GetSpriteName(), "Clubs_2");
    EXPECT_EQ(deck.cards.back()->GetSpriteName(), "Hearts_14");
}

TEST(Deck, ShuffleKeepsTheSameCardObjectsAndASeedRepeatsTheOrder) {
    Deck deck;
    // Addresses are compared, not faces: a shuffle that rebuilt the deck from new cards would pass
    // a face check but fail this one.
    std::set<const Card*> before;
    for (const auto& c : deck.cards) before.insert(c.get());
    SeededRandom source(7);
    deck.Shuffle(source);
    std::set<const Card*> after;
    std::vector<int> order;
    for (const auto& c : deck.cards) {
        after.insert(c.get());
        order.push_back(test::CreationIndex(*c));
    }
    EXPECT_EQ(before, after);

    Deck again;
    SeededRandom same(7);
    again.Shuffle(same);
    std::vector<int> repeated;
    for (const auto& c : again.cards) repeated.push_back(test::CreationIndex(*c));
    EXPECT_EQ(order, repeated);
    // Without this check, a shuffle that moved nothing would satisfy everything above.
    std::vector<int> creation(52);
    for (int i = 0; i < 52; ++i) creation[i] = i;
    EXPECT_NE(order, creation);

    // No seed is known for this overload, so the order cannot be predicted and the test settles
    // for 52 distinct faces.
    Deck clockShuffled;
    clockShuffled.Shuffle();
    std::set<int> faces;
    for (const auto& c : clockShuffled.cards) faces.insert(test::CreationIndex(*c));
    EXPECT_EQ(faces.size(), 52u);
}

TEST(Deck, ShuffleIsFisherYatesFromTheEndOverWhatIsLeft) {
    // Reference: swap positions k and i for i from the end, k drawn below i + 1.
    auto reference = [](std::vector<int> order, std::uint64_t seed) {
        SeededRandom draws(seed);
        for (std::size_t i = order.size(); i > 1;) {
            // The draw has to come before the decrement, because its bound is the number of cards
            // not yet placed. Three cards take draws below 3 and then below 2. When k equals the
            // last open position, the card stays where it is.
            std::size_t k = draws.NextBelow(static_cast<std::uint32_t>(i));
            --i;
            std::swap(order[k], order[i]);
        }
        return order;
    };
    // These leave 52, 51, 22 and 1 cards. With a single card the reference makes no draw at all.
    for (std::size_t dealt : {0u, 1u, 30u, 51u}) {
        Deck deck;
        for (std::size_t i = 0; i < dealt; ++i) deck.Deal();
        std::vector<int> before;
        for (const auto& c : deck.cards) before.push_back(test::CreationIndex(*c));
        SeededRandom source(11);
        deck.Shuffle(source);
        std::vector<int> after;
        for (const auto& c : deck.cards) after.push_back(test::CreationIndex(*c));
        EXPECT_EQ(after, reference(before, 11)) << dealt << " dealt";
    }
}

// Fails on the nth draw, as the system's generator can.
class FailingSource final : public RandomSource {
public:
    explicit FailingSource(int failAt) : left_(failAt) {}
    std::uint32_t NextBelow(std::uint32_t bound) override {
        // Counting starts at 1: with failAt 20, nineteen draws succeed and the twentieth throws.
        // Later calls answer again, since left_ is then below zero.
        if (--left_ == 0) throw std::runtime_error("no entropy");
        return bound - 1;
    }

private:
    int left_;
};

TEST(Deck, ANewDeckNeverHandsOutACardStillHeldFromAnOldOne) {
    Deck deck;
    // Position 7 of a fresh deck is the club of rank 2 + 7. Holding the pointer keeps that object
    // alive, so no new card can get its address and the pointer comparisons below stay meaningful.
    const CardPtr kept = deck.cards[7];
    SeededRandom draws(3);
    deck.CreateDeck();
    deck.Shuffle(draws);
    ASSERT_EQ(deck.cards.size(), 52u);
    for (const auto& c : deck.cards) EXPECT_NE(c.get(), kept.get());
    deck.CreateShuffled(draws);
    for (const auto& c : deck.cards) EXPECT_NE(c.get(), kept.get());
    EXPECT_EQ(kept->GetSpriteName(), "Clubs_9") << "the kept card is unchanged";
}

TEST(Deck, CreateShuffledDealsAsCreateDeckThenShuffle) {
    Deck apart, together;
    // Both generators start from one seed and run on through three rounds. CreateShuffled must
    // therefore use as many draws as Shuffle does, or the rounds after the first would drift
    // apart.
    SeededRandom a(11), b(11);
    for (int round = 0; round < 3; ++round) {
        apart.CreateDeck();
        apart.Shuffle(a);
        // Round after round with no card held, and once with the deck's own cards still in it.
        if (round != 1) together.cards.clear();
        together.CreateShuffled(b);
        ASSERT_EQ(together.cards.size(), 52u);
        for (std::size_t i = 0; i < 52; ++i) {
            EXPECT_EQ(test::CreationIndex(*together.cards[i]), test::CreationIndex(*apart.cards[i])) << round << ' ' << i;
        }
    }
    // The deck is full at this point, and the throw comes after nineteen answered draws, so the
    // cards must survive a shuffle broken off midway.
    FailingSource failing(20);
    EXPECT_THROW(together.CreateShuffled(failing), std::runtime_error);
    std::set<int> faces;
    for (const auto& c : together.cards) faces.insert(test::CreationIndex(*c));
    EXPECT_EQ(faces.size(), 52u) << "a failing source loses no card";
}

TEST(TrickMap, HoldsOneCardPerSeatAndNoFifthCard) {
    TrickMap trick;
    const auto cards = test::Hand({"S14", "S2", "H10", "C3", "D9"});
    EXPECT_TRUE(trick.Add(2, cards[0]));
    EXPECT_FALSE(trick.Add(2, cards[1])) << "a seat plays once to a trick";
    EXPECT_FALSE(trick.Add(3, nullptr));
    // Seats run from 0 to 3, so -1 and 4 are the nearest values outside on either side.
    for (int seat : {-1, 4, 31, 32}) EXPECT_FALSE(trick.Add(seat, cards[4])) << "seat " << seat << " is not at the table";
    EXPECT_TRUE(trick.Add(3, cards[1]));
    EXPECT_TRUE(trick.Add(0, cards[2]));
    EXPECT_TRUE(trick.Add(1, cards[3]));
    EXPECT_FALSE(trick.Add(4, cards[4])) << "a full trick takes no fifth card";
    ASSERT_EQ(trick.size(), 4u);
    // Indexing follows the order of play, not the seat order: seat 2 led, so it comes first.
    const int seats[] = {2, 3, 0, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(trick[i].seat, seats[i]);
        EXPECT_EQ(trick[i].card, cards[i]);
    }
    EXPECT_EQ(cards[4].use_count(), 1) << "the refused card is not kept";
    EXPECT_EQ(*trick.Find(0), cards[2]);
    EXPECT_EQ(trick.Find(4), nullptr);
}

TEST(TrickMap, AClearedTrickShowsNoCardAndTakesEverySeatAgain) {
    TrickMap trick;
    auto first = std::make_shared<Card>(Suit::Spades, Rank::Ace);
    trick.Add(2, first);
    trick.Add(3, std::make_shared<Card>(Suit::Spades, Rank::Two));
    trick.Clear();
    EXPECT_TRUE(trick.empty());
    EXPECT_EQ(trick.Find(2), nullptr);
    EXPECT_FALSE(trick.Contains(3));
    auto next = std::make_shared<Card>(Suit::Hearts, Rank::Ten);
    // The new card takes the first place, where the old ace was. The release is checked only after
    // this, so Clear itself is free to keep the old pointer for a while.
    EXPECT_TRUE(trick.Add(2, next));
    ASSERT_EQ(trick.size(), 1u);
    EXPECT_EQ(trick.front().card, next);
    EXPECT_EQ(first.use_count(), 1) << "the cleared card was let go when its place was taken";
}

TEST(HandIndex, AnEmptySuitHasTheKeysOfNoCardWhateverTheOtherSuitsHold) {
    for (Suit empty : kAllSuits) {
        // The ace, two and three of every other suit, the aces first.
        std::vector<CardPtr> hand;
        // This gives nine cards: aces at positions 0 to 2, twos at 3 to 5, threes at 6 to 8. Every
        // other suit holds both extremes and a three above the two, so a lookup that strayed out
        // of the empty suit would return a real key.
        for (Rank rank : {Rank::Ace, Rank::Two, Rank::Three}) {
            for (Suit suit : kAllSuits) {
                if (suit != empty) hand.push_back(std::make_shared<Card>(suit, rank));
            }
        }
        const HandIndex index(hand);
        const std::string name(SuitName(empty));
        EXPECT_FALSE(index.Holds(empty)) << name;
        EXPECT_EQ(index.Lowest(empty), HandIndex::kNoLowKey) << name;
        EXPECT_EQ(index.LowestAbove(empty, Rank::Two), HandIndex::kNoLowKey) << name;
        EXPECT_EQ(index.Highest(empty), HandIndex::kNoHighKey) << name;
        for (std::size_t at = 0; at < hand.size(); ++at) {
            const Suit suit = hand[at]->CardSuit;
            if (hand[at]->CardRank == Rank::Two) {
                // A key leads back to the card's position in the hand, so the lowest of each held
                // suit must name its two, even though the ace was added first.
                EXPECT_EQ(index.PositionOfLowKey(index.Lowest(suit)), at) << name;
            }
            if (hand[at]->CardRank == Rank::Ace) {
                EXPECT_EQ(index.PositionOfHighKey(index.Highest(suit)), at) << name;
            }
            EXPECT_EQ(index.PositionOf(*hand[at]), at) << name;
        }
    }
}

TEST(Deck, AFailingShuffleSourceLosesNoCard) {
    // A failed ASSERT leaves only this lambda, which must return void for that reason. The null
    // check comes before the dereference, as a slot emptied during a swap would otherwise crash
    // the test.
    auto expectWholeDeck = [](const Deck& deck) {
        ASSERT_EQ(deck.cards.size(), 52u);
        std::set<int> faces;
        for (const auto& c : deck.cards) {
            ASSERT_TRUE(c);
            faces.insert(test::CreationIndex(*c));
        }
        EXPECT_EQ(faces.size(), 52u);
    };
    Deck deck;
    FailingSource source(20);
    EXPECT_THROW(deck.Shuffle(source), std::runtime_error);
    expectWholeDeck(deck);
}

TEST(Deck, DealsFromTheTopUntilEmptyThenLogsAndReturnsNothing) {
    std::vector<std::string> errors;
    // The sink captures a local vector by reference, so Log::Reset has to run before that vector
    // goes out of scope.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Deck deck;
    for (int i = 0; i < 52; ++i) {
        CardPtr card = deck.Deal();
        ASSERT_TRUE(card);
        EXPECT_EQ(test::CreationIndex(*card), i);
    }
    EXPECT_TRUE(deck.cards.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(deck.Deal(), nullptr);
    Log::Reset();
    EXPECT_EQ(errors, std::vector<std::string>{"Deck is empty!"});
}

TEST(Player, HandKeepsDealOrderAndPlayCardRemovesOnlyThatObject) {
    Player player(2, false);
    auto cards = test::Hand({"H9", "C2", "S14", "C2"});
    for (const auto& c : cards) player.AddCardToHand(c);
    EXPECT_EQ(player.Hand, cards);

    // Cards are matched by object, so a second nine of hearts removes nothing.
    player.PlayCard(test::C("H9"));  // same face, different card
    EXPECT_EQ(player.Hand.size(), 4u);
    player.PlayCard(cards[3]);
    EXPECT_EQ(player.Hand, (std::vector<CardPtr>{cards[0], cards[1], cards[2]})) << "the first C2 stays";
    player.ClearHand();
    EXPECT_TRUE(player.Hand.empty());
}

TEST(Player, TeamsAndPartners) {
    const int team[] = {1, 2, 1, 2};
    // Partners sit two seats apart, wrapping at four: seat 3 gets (3 + 2) % 4 = 1.
    const int partner[] = {2, 3, 0, 1};
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(TeamOf(seat), team[seat]);
        EXPECT_EQ(PartnerOf(seat), partner[seat]);
    }
}

}  // namespace
}  // namespace hokm
