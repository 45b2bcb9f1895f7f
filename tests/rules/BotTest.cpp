/*
 * Checks the bots of each level and the sampler that deals possible hidden hands. Positions come
 * from RoundAfter or from a fresh engine, and bots and sampler get just a SeatView, while the
 * tests compare the results with the full RoundEngine. The sampler must fit what the seat has
 * seen, and the searching bot must give the same card when the hidden cards are dealt anew. Seeds
 * are fixed, so runs repeat, and several tests count the situations they met so that they cannot
 * pass without having checked something.
 */
#include "rules/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RoundPositions.h"
#include "StackedDeck.h"
#include "TestCards.h"
#include "rules/AIStrategy.h"
#include "rules/HandSampler.h"
#include "rules/RulesJudge.h"
#include "rules/SearchBot.h"

namespace hokm {
namespace {

using test::RoundAfter;
using test::WithHands;

TEST(BotLevel, NamesReadBackAndNothingElseReads) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        EXPECT_EQ(ParseBotLevel(BotLevelName(level)), level);
    }
    EXPECT_EQ(BotLevelName(BotLevel::Hard), "hard");
    // Names must match exactly: capitals, a trailing space and an empty text are all refused.
    for (const char* text : {"", "Hard", "medium", "easy "}) EXPECT_FALSE(ParseBotLevel(text)) << text;
}

// A place is an index into view.hand, and LegalPlaces gives the indexes allowed for the current
// trick.
bool IsLegal(const SeatView& view, std::size_t place) {
    const auto legal = LegalPlaces(view.hand, view.trick);
    return std::find(legal.begin(), legal.end(), place) != legal.end();
}

// Every level plays only allowed cards, and names the classic hokm unless it searches.
TEST(Bot, EveryLevelPlaysAllowedCards) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(std::string(BotLevelName(level)));
        // The hard level is built directly here, with its second argument set by the test, while
        // the other levels come from MakeBot.
        auto bot = level == BotLevel::Hard ? std::make_unique<SearchBot>(5, 4) : MakeBot(level, 5);
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const RoundEngine round = RoundAfter(seed, static_cast<int>(seed % 40));
            // Some positions may lie past the end of the round, where no seat is due to play.
            if (round.Phase() != GameState::Playing) continue;
            const SeatView view = round.ViewOf(round.Turn());
            ASSERT_TRUE(IsLegal(view, bot->ChooseCard(view))) << "seed " << seed;
        }
    }
}

TEST(Bot, EasyPicksAmongTheAllowedCardsAndNamesTheClassicHokm) {
    auto easy = MakeBot(BotLevel::Easy, 9);
    const RoundEngine round = RoundAfter(3, 0);
    const SeatView lead = round.ViewOf(round.Turn());
    std::set<std::size_t> chosen;
    // 200 draws for at most 13 places leave room for each to come up, and the fixed seed keeps the
    // result the same from run to run.
    for (int i = 0; i < 200; ++i) chosen.insert(easy->ChooseCard(lead));
    EXPECT_EQ(chosen.size(), lead.hand.size()) << "any card may lead, and each comes up";

    // This round stops before the hokm is named, when the hakem, seat 2, holds its first five
    // cards.
    RoundEngine choosing;
    choosing.NewGame(2, 7);
    SeededRandom shuffle(4);
    choosing.StartRound(shuffle);
    choosing.DealAvailable();
    const SeatView hakem = choosing.ViewOf(2);
    ASSERT_EQ(hakem.hand.size(), 5u);
    EXPECT_EQ(easy->ChooseHokm(hakem), AIStrategy::ChooseHokm(hakem.hand));
    EXPECT_EQ(MakeBot(BotLevel::Normal, 0)->ChooseHokm(hakem), AIStrategy::ChooseHokm(hakem.hand));
}

// Worlds fit what the seat has seen: counts, voids, and no card it has seen.
TEST(HandSampler, WorldsKeepTheSeatsCardsTheCountsAndTheVoids) {
    int voidsSeen = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const RoundEngine round = RoundAfter(seed, 10 + static_cast<int>(seed % 15));
        if (round.Phase() != GameState::Playing) continue;
        const int seat = round.Turn();
        const SeatView view = round.ViewOf(seat);
        const HandSampler sampler(view);
        std::set<std::string> seen;
        for (const auto& c : view.hand) seen.insert(c->GetSpriteName());
        for (const auto& p : view.round.Played()) seen.insert(Card(p.suit, p.rank).GetSpriteName());
        // Own cards, played cards and unseen cards must make up the deck. The set merges repeats,
        // so a card both held and played would make the sum fall short of 52.
        ASSERT_EQ(sampler.Unseen().size() + seen.size(), 52u);
        SeededRandom random(seed);
        for (int world = 0; world < 50; ++world) {
            const auto hands = sampler.Deal(random);
            // The seat's own hand comes back unchanged and in the same order, so an index into it
            // means the same in the view and in the dealt world.
            ASSERT_EQ(hands[static_cast<std::size_t>(seat)], std::vector<CardPtr>(view.hand.begin(), view.hand.end()));
            std::set<std::string> dealt;
            for (int other = 0; other < 4; ++other) {
                if (other == seat) continue;
                const auto& hand = hands[static_cast<std::size_t>(other)];
                EXPECT_EQ(hand.size(), round.Hand(other).size()) << "seat " << other << " holds as many as it does";
                for (const auto& c : hand) {
                    EXPECT_FALSE(seen.count(c->GetSpriteName())) << c->GetSpriteName() << " was seen";
                    // insert reports false for a card already in the set, which catches one card
                    // dealt to two seats as well as twice to one.
                    EXPECT_TRUE(dealt.insert(c->GetSpriteName()).second) << "dealt twice";
                    EXPECT_FALSE(sampler.Lacks(other, c->CardSuit)) << "seat " << other << " showed it lacks the suit";
                }
            }
            // No unseen card may be left over: the hidden hands together take all of them.
            EXPECT_EQ(dealt.size(), sampler.Unseen().size());
        }
        for (int other = 0; other < 4; ++other) {
            for (Suit suit : kAllSuits) voidsSeen += other != seat && sampler.Lacks(other, suit);
        }
    }
    // Without any voids in the positions, the Lacks check above would pass without testing
    // anything.
    EXPECT_GT(voidsSeen, 10) << "the positions showed voids to respect";
}

TEST(HandSampler, BeforeTheHokmTheHakemsOwnRestIsUnseenToo) {
    RoundEngine round;
    round.NewGame(1, 7);
    SeededRandom shuffle(8);
    round.StartRound(shuffle);
    round.DealAvailable();
    const HandSampler sampler(round.ViewOf(1));
    // The hakem has seen just its own five cards, and 52 - 5 = 47. The deal then gives it 13 - 5 =
    // 8 more and the other three 13 each: 8 + 39 = 47.
    EXPECT_EQ(sampler.Unseen().size(), 47u);
    EXPECT_EQ(sampler.CardsToDeal(1), 8);
    EXPECT_EQ(sampler.CardsToDeal(0), 13);
    SeededRandom random(2);
    const auto hands = sampler.Deal(random);
    for (const auto& hand : hands) EXPECT_EQ(hand.size(), 13u);
    EXPECT_EQ(std::vector<CardPtr>(hands[1].begin(), hands[1].begin() + 5), round.Hand(1)) << "its five come first";
}

// The searching bot reads only its seat's view: the same seed and the same
// view give the same card, whatever the other seats hold.
TEST(SearchBot, HiddenHandsNeverChangeTheChoiceForASeed) {
    int positions = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const RoundEngine round = RoundAfter(seed, static_cast<int>(seed % 30));
        if (round.Phase() != GameState::Playing) continue;
        const int seat = round.Turn();
        // A new bot is made for each choice, because a bot's random state moves on with every
        // decision and a reused one could answer differently.
        const std::size_t choice = SearchBot(seed, 8).ChooseCard(round.ViewOf(seat));
        std::mt19937 shuffle(static_cast<unsigned>(seed));
        for (int world = 0; world < 3; ++world) {
            // The other seats' cards dealt anew among them, each keeping its count.
            std::vector<CardPtr> hidden;
            for (int other = 0; other < 4; ++other) {
                // Pools the hidden cards alone; the deciding seat's hand stays as it is, since its
                // view must not change.
                if (other != seat) hidden.insert(hidden.end(), round.Hand(other).begin(), round.Hand(other).end());
            }
            std::shuffle(hidden.begin(), hidden.end(), shuffle);
            std::array<std::vector<CardPtr>, kSeats> hands;
            auto next = hidden.begin();
            for (int other = 0; other < 4; ++other) {
                const auto count = static_cast<std::ptrdiff_t>(round.Hand(other).size());
                hands[static_cast<std::size_t>(other)] =
                    other == seat ? round.Hand(seat) : std::vector<CardPtr>(next, next + count);
                // Moves on only after a hidden hand, as the seat's own cards were never put into
                // the pool.
                if (other != seat) next += count;
            }
            const RoundEngine other = WithHands(round, hands);
            bool differs = false;
            for (int s = 0; s < 4; ++s) differs |= other.Hand(s) != round.Hand(s);
            // The shuffle can give back the same hands, above all when few cards are left. Such a
            // world proves nothing and is not counted.
            if (!differs) continue;
            EXPECT_EQ(SearchBot(seed, 8).ChooseCard(other.ViewOf(seat)), choice) << "seed " << seed;
            ++positions;
        }
    }
    // Makes sure that enough worlds with really different hands were compared.
    EXPECT_GT(positions, 40);
}

TEST(SearchBot, AnotherSeedMayChooseOtherwiseButTheSameSeedRepeats) {
    int differences = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const RoundEngine round = RoundAfter(seed, 4);
        const SeatView view = round.ViewOf(round.Turn());
        // Two bots share seed 11 and one has seed 12, with the second argument equal, so the seed
        // is the one difference between them.
        SearchBot first(11, 6), again(11, 6), other(12, 6);
        const std::size_t a = first.ChooseCard(view);
        EXPECT_EQ(again.ChooseCard(view), a);
        differences += other.ChooseCard(view) != a;
        // A bot's second decision draws on: the same sequence again from the same seed.
        EXPECT_EQ(first.ChooseCard(view), again.ChooseCard(view));
    }
    EXPECT_GT(differences, 0) << "the seed steers the worlds";
}

TEST(SearchBot, NamesTheHokmItsFiveCardsCommand) {
    // The hakem's first five are the five top hearts.
    test::StackedDeck stacked;
    // The hearts go to the fourth hand, which is seat 3, and NewGame below makes seat 3 the hakem.
    // The other hands are left empty for CompleteHands to fill.
    stacked.Queue(test::OrderDealing(
        test::CompleteHands({{}, {}, {}, test::Hand({"H14", "H13", "H12", "H11", "H10"})})));
    RoundEngine round;
    round.NewGame(3, 7);
    round.StartRound(stacked);
    round.DealAvailable();
    const SeatView view = round.ViewOf(3);
    // The hokm is chosen from five cards, so the position must be the one before the rest of the
    // deal.
    ASSERT_EQ(view.hand.size(), 5u);
    EXPECT_EQ(SearchBot(1, 8).ChooseHokm(view), Suit::Hearts);
}

}  // namespace
}  // namespace hokm
