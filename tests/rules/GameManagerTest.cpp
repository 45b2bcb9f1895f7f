/*
 * Plays whole rounds of the game on a simulated clock and checks what the controller tells its
 * view, in what order and when. A test queues a stacked deck before the shuffle that should use
 * it, starts a game with a chosen hakem, then steps the clock until the state it needs. The
 * recording view also serves as the sound player, so interface calls and sounds land in one list
 * and their relative order can be asserted. The game stops whenever seat 0 must act, so a test
 * either acts for the user or installs LetStrategyPlaySeat0 first.
 */
#include "rules/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecordingView.h"
#include "StackedDeck.h"
#include "TestCards.h"
#include "platform/Log.h"
#include "rules/AIStrategy.h"
#include "rules/ClassicBot.h"

namespace hokm {
namespace {

using test::CompleteHands;
using test::Hand;
using test::OrderDealing;
using test::RecordingView;
using test::StackedDeck;

// Both texts are compared with the whole warning line from the log, so they must match the
// controller's wording exactly.
const char* const kNotYourTurn = "نوبت شما نیست!";
const char* const kIllegalMove = "حرکت غیر مجاز!";

// Ranks ascend from 2 to the ace at 14, which makes the two the first of these cards to be dealt.
std::vector<CardPtr> AllOf(Suit suit) {
    std::vector<CardPtr> cards;
    for (int r = 2; r <= 14; ++r) cards.push_back(std::make_shared<Card>(suit, static_cast<Rank>(r)));
    return cards;
}

// Seat 0 holds every heart: with hearts as hokm team 1 takes every trick.
test::DeckOrder Team1Sweeps() { return OrderDealing(CompleteHands({AllOf(Suit::Hearts), {}, {}, {}})); }
// Seat 1 holds every heart: team 2 takes every trick.
test::DeckOrder Team2Sweeps() { return OrderDealing(CompleteHands({{}, AllOf(Suit::Hearts), {}, {}})); }

// Shared setup that wires one controller to the clock, the view and the deck source. The
// controller is declared after these three, so it is destroyed before them and its pointers to
// them stay valid for its whole life. TearDown resets the log before the members go, because the
// sink writes into warnings.
class GameManagerTest : public ::testing::Test {
protected:
    Scheduler clock;
    RecordingView view;
    StackedDeck stacked;
    std::unique_ptr<GameManager> gm;
    std::vector<std::string> warnings;

    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        gm = std::make_unique<GameManager>(clock);
        gm->uiManager = &view;
        gm->SetSounds(&view);
        gm->SetShuffleSource(&stacked);
    }
    void TearDown() override { Log::Reset(); }

    // Relies on the controller's first draw after seeding being the one that picks the hakem; any
    // earlier draw in StartNewGame would break it. The search has no upper limit, so a seat the
    // draw cannot produce would loop forever.
    static std::uint64_t SeedGivingHakem(int seat) {
        for (std::uint64_t seed = 1;; ++seed) {
            UniformRandom::Seed(seed);
            if (UniformRandom::Range(0, 4) == seat) return seed;
        }
    }
    void StartWithHakem(int seat) {
        // The search has already used up the draw it tested, so the generator is seeded again to
        // make StartNewGame see that same draw.
        UniformRandom::Seed(SeedGivingHakem(seat));
        gm->StartNewGame();
    }
    // The condition is tested before each scheduler step, so one that already holds moves no time,
    // and several view calls made within one step are seen together. The loop also ends when
    // nothing is pending. A failed ASSERT returns from this helper only, not from the test that
    // called it.
    template <class Pred>
    void RunUntil(Pred done) {
        while (!done() && clock.RunNext()) {
        }
        ASSERT_TRUE(done()) << "the game stalled after " << (view.calls.empty() ? "" : view.calls.back());
    }
    void RunToState(GameState state) {
        RunUntil([&] { return gm->currentState == state; });
    }
    const Player& Human() const { return gm->players[0]; }
    // The user plays as the strategy would, whenever the turn panel comes up.
    void LetStrategyPlaySeat0() {
        // The panel call arrives while the controller is still passing the turn, before the card
        // sound. Playing right here would re-enter it halfway, so the move is put off to a
        // scheduler step of its own.
        view.onCall = [this](const std::string& call) {
            if (call != "ShowYourTurnPanel(true)") return;
            clock.CallLater(0, [this] {
                // The game may have moved on before the delayed call runs. Checking the state
                // first also protects the dereference of HokmSuit below, which is empty until a
                // hokm is named.
                if (gm->currentState != GameState::Playing || gm->CurrentPlayerIndex() != 0) return;
                CardPtr card = AIStrategy::ChooseCardToPlay(Human(), gm->CurrentTrickCards(), *gm->HokmSuit(),
                                                            gm->TrickStarterIndex());
                gm->CardPlayed(card, Human(), Vec3{});
            });
        };
    }
    // Plays the round from the hokm choice (hearts if the user names it) to its scoring.
    void PlayRoundNamingHearts() {
        // Called right after a finished round, this first runs through the pause and the next
        // deal, which is how a test plays several rounds in a row.
        RunToState(GameState::ChoosingHokm);
        if (gm->HakemPlayerIndex() == 0) gm->SetHokm(Suit::Hearts);
        LetStrategyPlaySeat0();
        // Either state may follow the last trick, depending on whether the new score reaches the
        // target.
        RunUntil([&] { return gm->currentState == GameState::RoundOver || gm->currentState == GameState::GameOver; });
    }
};

TEST_F(GameManagerTest, FirstDealGivesPacketsOfFiveFromSeatZeroThenTheHumanHakemChooses) {
    std::vector<std::string> deckOrder;
    // The callback must be in place before the start, because the deal begins inside StartNewGame.
    // It copies the deck when its image appears, before the first card leaves it.
    view.onCall = [&](const std::string& call) {
        if (call != "ShowHideDeckImage(true)") return;
        for (const auto& c : gm->UndealtCards()) deckOrder.push_back(c->GetSpriteName());
    };
    StartWithHakem(0);
    EXPECT_EQ(gm->currentState, GameState::Dealing);
    ASSERT_EQ(deckOrder.size(), 52u) << "the full shuffled deck when the deal begins";

    RunToState(GameState::ChoosingHokm);
    std::vector<std::string> expected = {"UpdateTotalScoresUI(0,0)", "UpdateScoresUI(0,0)", "ClearAllHandsUI",
                                         "ShowHideDeckImage(true)"};
    // Seat s receives deck positions 5s to 5s + 4, so seat 2 gets cards 10 to 14. One shuffle
    // sound precedes each packet, not each card.
    for (int seat = 0; seat < 4; ++seat) {
        expected.push_back("sfx:shuffle");
        for (int i = 0; i < 5; ++i) {
            expected.push_back("AnimateCardToHand(" + deckOrder[seat * 5 + i] + "," + std::to_string(seat) + ")");
        }
    }
    expected.insert(expected.end(),
                    {"SetHakemHud(1,1,false)", "UpdatePlayerHandUI(0)", "ShowHokmSelectionPanel(true)"});
    EXPECT_EQ(view.calls, expected);
    for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 5u);
    EXPECT_EQ(gm->players[0].IsHuman, true);
    EXPECT_FALSE(gm->HokmSuit());
    EXPECT_EQ(gm->CurrentPlayerIndex(), 0) << "the hakem leads the first trick";
}

TEST_F(GameManagerTest, DealWaitsOutEachCardsFlightAndOneFrame) {
    view.flightSeconds = 0.5;
    StartWithHakem(0);
    clock.Tick(0.49);
    EXPECT_EQ(view.CountPrefix("AnimateCardToHand"), 1);
    clock.Tick(0.01);
    EXPECT_EQ(view.CountPrefix("AnimateCardToHand"), 2);
    // One card leaves every half second: the second at 0.5 s and, after these 18 ticks, the
    // twentieth at 9.5 s. Its flight ends at 10 s, and one more tick is needed after that.
    for (int i = 0; i < 18; ++i) clock.Tick(0.5);
    EXPECT_EQ(view.CountPrefix("AnimateCardToHand"), 20);
    EXPECT_EQ(gm->currentState, GameState::Dealing) << "the last flight is still under way";
    clock.Tick(0.5);
    EXPECT_EQ(gm->currentState, GameState::Dealing) << "one frame passes before the choice";
    clock.Tick(0.016);
    EXPECT_EQ(gm->currentState, GameState::ChoosingHokm);
}

TEST_F(GameManagerTest, AViewThatDoesNotFollowCardsIsToldOfNoneAndItsDealHasNoFlights) {
    view.FollowCards(false);
    LetStrategyPlaySeat0();  // the user's first turn comes up as the hokm is named
    StartWithHakem(0);
    RunToState(GameState::ChoosingHokm);
    EXPECT_EQ(clock.Now(), 0.0) << "no flight is waited out";
    for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 5u);

    PlayRoundNamingHearts();
    EXPECT_EQ(view.CountPrefix("AnimateCardToHand"), 0);
    EXPECT_EQ(view.CountPrefix("PlayerPlayedCard"), 0);
    const int tricks = view.CountPrefix("ClearTrickUI");
    // Seven tricks win the round, so it takes between 7 and 13 of them; the exact number depends
    // on the cards.
    EXPECT_GE(tricks, 7);
    EXPECT_EQ(view.Count("sfx:card"), 4 * tricks) << "every card is still played, with its sound";
    // One of the two updates is the 0:0 shown when the game starts, the other is the round's
    // result.
    EXPECT_EQ(view.CountPrefix("UpdateTotalScoresUI"), 2) << "and the round is scored";
}

TEST_F(GameManagerTest, NamingTheHokmDealsTheRestInTwoPassesOfFourAndTheHakemLeads) {
    StartWithHakem(0);
    RunToState(GameState::ChoosingHokm);
    std::vector<std::string> rest;
    for (const auto& c : gm->UndealtCards()) rest.push_back(c->GetSpriteName());
    // Forgetting the first deal lets the expected list below begin with the calls made by SetHokm.
    view.calls.clear();

    gm->SetHokm(Suit::Spades);
    // The suit is already set while the state still says ChoosingHokm, so the state alone cannot
    // tell whether a choice is still open. The second SetHokm must be refused because a hokm
    // exists.
    EXPECT_EQ(gm->currentState, GameState::ChoosingHokm) << "the state holds during the rest of the deal";
    gm->SetHokm(Suit::Clubs);
    EXPECT_EQ(gm->HokmSuit(), Suit::Spades) << "a second choice is ignored";
    RunToState(GameState::Playing);

    std::vector<std::string> expected = {"ShowHokmSelectionPanel(false)", "UpdateHokmUI(Spades,true)"};
    for (int pass = 0; pass < 2; ++pass) {
        for (int seat = 0; seat < 4; ++seat) {
            expected.push_back("sfx:shuffle");
            for (int i = 0; i < 4; ++i) {
                // The 32 remaining cards go out in two passes of 16. Seat 2 in the second pass
                // gets 16 + 8 = 24 to 27, and every hand ends at 5 + 4 + 4 = 13.
                expected.push_back("AnimateCardToHand(" + rest[pass * 16 + seat * 4 + i] + "," +
                                   std::to_string(seat) + ")");
            }
        }
    }
    expected.insert(expected.end(), {"UpdatePlayerHandUI(0)", "ArrangeOtherPlayerHands", "ArrangePlayerCards(false)",
                                     "ShowYourTurnPanel(true)", "ShowHideDeckImage(false)"});
    EXPECT_EQ(view.calls, expected);
    for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 13u);
    EXPECT_TRUE(gm->UndealtCards().empty());
}

TEST_F(GameManagerTest, ComputerHakemNamesTheStrategysHokmAtOnceWithoutShowingTheUsersCards) {
    StartWithHakem(2);
    RunUntil([&] { return gm->HokmSuit().has_value(); });
    // More cards may have arrived by the time the wait above notices the hokm. Hands keep deal
    // order, so the first five are the ones the choice was based on.
    std::vector<CardPtr> firstFive(gm->players[2].Hand.begin(), gm->players[2].Hand.begin() + 5);
    EXPECT_EQ(*gm->HokmSuit(), AIStrategy::ChooseHokm(firstFive));
    EXPECT_EQ(view.Count("ShowHokmSelectionPanel(true)"), 0);
    EXPECT_EQ(view.CountPrefix("UpdatePlayerHandUI"), 0) << "the user sees no card before the full deal";
    // The first argument is the hakem's seat counted from 1, so seat 2 appears as 3.
    int hud = view.IndexOf("SetHakemHud(3,1,false)");
    ASSERT_GE(hud, 0);
    EXPECT_EQ(view.calls[hud + 1], "ShowHokmSelectionPanel(false)") << "no delay after the first 20 cards";

    RunToState(GameState::Playing);
    EXPECT_EQ(gm->CurrentPlayerIndex(), 2);
    EXPECT_EQ(view.Count("ShowYourTurnPanel(true)"), 0) << "the computer hakem leads";
}

TEST_F(GameManagerTest, RefusesCardsAndHokmOutOfPlace) {
    StartWithHakem(0);
    // The first card is dealt within StartNewGame, so seat 0 already holds one without any clock
    // step.
    const CardPtr dealt = gm->players[0].Hand.at(0);
    EXPECT_FALSE(gm->CardPlayed(dealt, Human(), {}));
    EXPECT_EQ(warnings, std::vector<std::string>{kNotYourTurn}) << "during the deal";
    gm->SetHokm(Suit::Hearts);
    EXPECT_FALSE(gm->HokmSuit()) << "SetHokm while dealing is ignored";

    RunToState(GameState::ChoosingHokm);
    warnings.clear();
    EXPECT_FALSE(gm->CardPlayed(Human().Hand.at(0), Human(), {}));
    EXPECT_TRUE(warnings.empty()) << "refused silently during the hokm choice";

    stacked.Queue(Team2Sweeps());
    gm->SetHokm(Suit::Hearts);
    RunToState(GameState::Playing);
    gm->SetHokm(Suit::Clubs);
    EXPECT_EQ(gm->HokmSuit(), Suit::Hearts) << "SetHokm while playing is ignored";
    EXPECT_EQ(view.CountPrefix("UpdateHokmUI"), 1);

    // Seat 0 leads; seat 1 may not play before it.
    EXPECT_FALSE(gm->CardPlayed(gm->players[1].Hand.at(0), gm->players[1], {}));
    EXPECT_EQ(warnings.back(), kNotYourTurn);
    // This copy has the face of a held card and the trick is empty, so no suit rule stands against
    // it. It is refused because the hand does not contain this very object.
    auto stranger = std::make_shared<Card>(Human().Hand.at(0)->CardSuit, Human().Hand.at(0)->CardRank);
    EXPECT_FALSE(gm->CardPlayed(stranger, Human(), {})) << "a card the seat does not hold";
    EXPECT_EQ(warnings.back(), kIllegalMove);
    EXPECT_EQ(Human().Hand.size(), 13u);
    EXPECT_TRUE(gm->CurrentTrickCards().empty());
}

TEST_F(GameManagerTest, OffSuitCardIsRefusedWhileTheLedSuitIsHeldAndCanPlayIgnoresTurn) {
    // Seat 3 names diamonds from its first five and leads its club ace.
    stacked.Queue(OrderDealing(CompleteHands(
        {Hand({"C2", "C3", "C4", "C5", "C6", "C7", "C8", "H2", "H3", "H4", "H5", "H6", "H7"}), {}, {},
         Hand({"D2", "D3", "D4", "D5", "D6", "C9", "C10", "C11", "C12", "C13", "C14", "D7", "D8"})})));
    StartWithHakem(3);
    RunToState(GameState::Playing);
    ASSERT_EQ(gm->HokmSuit(), Suit::Diamonds);
    // Hands keep the order given above: positions 0 to 6 are clubs and position 7 is the two of
    // hearts.
    const CardPtr heart = Human().Hand.at(7);
    const CardPtr club = Human().Hand.at(0);
    EXPECT_TRUE(gm->CanPlay(heart, Human())) << "an empty trick takes any card, whoever's turn it is";

    // Play goes from seat 3 round to seat 0, so just the lead is on the table when this stops.
    RunUntil([&] { return gm->CurrentPlayerIndex() == 0; });
    ASSERT_EQ(gm->CurrentTrickCards().size(), 1u);
    EXPECT_EQ(gm->CurrentTrickCards().front().card->GetSpriteName(), "Clubs_14");
    EXPECT_FALSE(gm->CanPlay(heart, Human()));
    EXPECT_FALSE(gm->CardPlayed(heart, Human(), {}));
    EXPECT_EQ(warnings, std::vector<std::string>{kIllegalMove});
    EXPECT_TRUE(gm->CanPlay(club, Human()));
    // The refused heart left the turn with seat 0, so a legal club is still accepted and passes
    // the turn to seat 1.
    EXPECT_TRUE(gm->CardPlayed(club, Human(), {}));
    EXPECT_EQ(gm->CurrentPlayerIndex(), 1);
}

TEST_F(GameManagerTest, NextTurnIsSetUpBeforeTheCardSoundAndTheBreakEffect) {
    stacked.Queue(Team2Sweeps());  // seat 1 holds every heart and cuts the user's lead
    // Team 2's sweep is worth 3 points. A target of 3 or less would end in GameOver, and the wait
    // for RoundOver at the end would stall.
    gm->settings.roundCount = 7;
    StartWithHakem(0);
    RunToState(GameState::ChoosingHokm);
    gm->SetHokm(Suit::Hearts);
    RunToState(GameState::Playing);
    // At each card sound: the call before it, and how long until the next wait ends.
    std::vector<std::pair<std::string, std::optional<double>>> atCardSound;
    view.onCall = [&](const std::string& call) {
        if (call != "sfx:card") return;
        std::optional<double> due = clock.NextDue();
        // The sound is already recorded when this callback runs, so the call before it is the
        // second from the end.
        atCardSound.emplace_back(view.calls[view.calls.size() - 2],
                                 due ? std::optional<double>(*due - clock.Now()) : std::nullopt);
    };
    ASSERT_TRUE(gm->CardPlayed(Human().Hand.at(0), Human(), {}));
    ASSERT_EQ(atCardSound.size(), 1u);
    // The time left equals the full thinking wait, which shows that the wait was scheduled at this
    // same moment and before the sound.
    EXPECT_EQ(atCardSound[0].second, GameManager::kAIThinkSeconds) << "seat 1's turn has begun when the sound starts";

    RunUntil([&] { return gm->CurrentTrickCards().size() == 2; });
    // Seat 1 holds nothing but hearts and the user led another suit, so its card is a hokm cut and
    // must set off the break effect after the sound.
    const std::string cut = "PlayerPlayedCard(" + gm->CurrentTrickCards()[1].card->GetSpriteName() + ",1)";
    int played = view.IndexOf(cut);
    ASSERT_GE(played, 0);
    EXPECT_EQ(view.calls[played + 1], "sfx:card");
    EXPECT_EQ(view.calls[played + 2], "BreakEffect");
    EXPECT_EQ(atCardSound.back().second, GameManager::kAIThinkSeconds) << "seat 2's wait has begun within seat 1's turn";

    // Seat 1 now leads hokm cards: the break effect never shows again, and
    // when seat 3 passes the turn to the user the panel comes before the sound.
    LetStrategyPlaySeat0();
    // Seat 1 won the first trick and leads the second, so three cards on the table means seat 3
    // has just played and the user is next. Installing the strategy has replaced the callback that
    // filled atCardSound, so nothing more is added to it.
    RunUntil([&] { return gm->Team2TricksWon() == 1 && gm->CurrentTrickCards().size() == 3; });
    std::string seat3Card = "PlayerPlayedCard(" + gm->CurrentTrickCards()[2].card->GetSpriteName() + ",3)";
    int third = view.IndexOf(seat3Card);
    ASSERT_GE(third, 0);
    EXPECT_EQ(view.calls[third + 1], "ShowYourTurnPanel(true)");
    EXPECT_EQ(view.calls[third + 2], "sfx:card");
    RunToState(GameState::RoundOver);
    EXPECT_EQ(view.Count("BreakEffect"), 1);
}

TEST_F(GameManagerTest, FourthCardStartsTheJudgingBeforeTheSoundAndTheTrickEndsTwoSecondsLater) {
    stacked.Queue(Team1Sweeps());
    StartWithHakem(0);
    RunToState(GameState::ChoosingHokm);
    gm->SetHokm(Suit::Hearts);
    LetStrategyPlaySeat0();
    RunUntil([&] { return gm->CurrentTrickCards().size() == 4; });
    ASSERT_EQ(gm->currentState, GameState::EvaluatingTrick);
    EXPECT_EQ(view.calls.back(), "sfx:card");
    const double playedAt = clock.Now();
    RunUntil([&] { return gm->currentState != GameState::EvaluatingTrick; });
    EXPECT_DOUBLE_EQ(clock.Now() - playedAt, 2.0);
    // The next turn is set up before the trick sound here too. The user's answer to the panel runs
    // in a later scheduler step, so the sound is still the last call.
    std::vector<std::string> tail(view.calls.end() - 4, view.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"UpdateScoresUI(1,0)", "ClearTrickUI(0)", "ShowYourTurnPanel(true)",
                                               "sfx:trick"}))
        << "the winner leads the next trick";
}

TEST_F(GameManagerTest, RedealOnlyForTheHumanHakemBeforeTheHokm) {
    StartWithHakem(0);
    EXPECT_FALSE(gm->ReShuffleWithTicket()) << "refused while dealing";
    RunToState(GameState::ChoosingHokm);
    // Keeping the old card alive stops a new one from taking its address, which would spoil the
    // inequality check after the redeal.
    const CardPtr before = Human().Hand.at(0);
    const int starter = gm->TrickStarterIndex();
    view.calls.clear();

    stacked.Queue(Team1Sweeps());
    ASSERT_TRUE(gm->ReShuffleWithTicket());
    EXPECT_EQ(view.calls.at(0), "ClearAllHandsUI");
    EXPECT_EQ(view.calls.at(1), "ShowHideDeckImage(true)");
    EXPECT_EQ(gm->currentState, GameState::Dealing);
    EXPECT_EQ(Human().Hand.size(), 1u) << "hands were emptied and the new deal has begun";
    RunToState(GameState::ChoosingHokm);
    for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 5u);
    EXPECT_NE(Human().Hand.at(0), before);
    EXPECT_EQ(Human().Hand.at(0)->GetSpriteName(), "Hearts_2");
    EXPECT_EQ(gm->HakemPlayerIndex(), 0);
    EXPECT_EQ(gm->TrickStarterIndex(), starter);
    EXPECT_EQ(view.Count("ShowHokmSelectionPanel(true)"), 1);
    EXPECT_EQ(view.CountPrefix("UpdateTotalScoresUI"), 0) << "scores are untouched";

    gm->SetHokm(Suit::Hearts);
    // The state is still ChoosingHokm here, so the refusal has to come from the hokm being set.
    EXPECT_FALSE(gm->ReShuffleWithTicket()) << "refused once the hokm is named";
    RunToState(GameState::Playing);
    EXPECT_FALSE(gm->ReShuffleWithTicket()) << "refused while playing";
    for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 13u);
}

TEST_F(GameManagerTest, RedealIsRefusedToAComputerHakemsRound) {
    StartWithHakem(1);
    RunUntil([&] { return gm->HokmSuit().has_value(); });
    EXPECT_FALSE(gm->ReShuffleWithTicket());
    RunToState(GameState::Playing);
    for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 13u);
}

TEST_F(GameManagerTest, SweepsScoreAndTheHakemRotates) {
    struct Case {
        const char* name;
        test::DeckOrder deck;
        int score1, score2, nextHakem;
    };
    // A sweep gives 2 points to the hakem's own team and 3 to the opponents. The hakem keeps the
    // role when its team wins; otherwise it passes to the next seat, here from 0 to 1.
    const Case cases[] = {
        {"team 1 sweeps with its own hakem: 2 points, hakem stays", Team1Sweeps(), 2, 0, 0},
        {"team 2 sweeps against the hakem: 3 points, next seat", Team2Sweeps(), 0, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->settings.roundCount = 7;
        view.calls.clear();
        // The previous case ended with its following round already shuffled and dealing, so this
        // deck is left for the new game started below.
        stacked.Queue(c.deck);
        StartWithHakem(0);
        PlayRoundNamingHearts();
        ASSERT_EQ(gm->currentState, GameState::RoundOver);
        EXPECT_EQ(gm->Team1Score(), c.score1);
        EXPECT_EQ(gm->Team2Score(), c.score2);
        EXPECT_EQ(gm->HakemPlayerIndex(), c.nextHakem);
        EXPECT_EQ(view.calls.at(view.calls.size() - 2), "UpdateTotalScoresUI(" + std::to_string(c.score1) + "," +
                                         std::to_string(c.score2) + ")");
        EXPECT_EQ(view.CountPrefix("ClearTrickUI"), 7) << "the round ends at the seventh trick";
        // Each seat has played 7 of its 13 cards.
        for (const auto& p : gm->players) EXPECT_EQ(p.Hand.size(), 6u) << "the rest stays in the hands";

        // The next round starts five seconds later with the new hakem.
        clock.Tick(4.99);
        EXPECT_EQ(gm->currentState, GameState::RoundOver);
        clock.Tick(0.01);
        EXPECT_EQ(gm->currentState, GameState::Dealing);
        // The new hakem is the current player from the start of the deal, well before there is a
        // trick to lead.
        EXPECT_EQ(gm->CurrentPlayerIndex(), c.nextHakem);
        EXPECT_EQ(gm->Team1TricksWon() + gm->Team2TricksWon(), 0);
    }
}

TEST_F(GameManagerTest, GameEndsWhenAScoreReachesTheTargetEvenPastIt) {
    struct Case {
        const char* name;
        int roundCount;
        std::vector<test::DeckOrder> rounds;
        int score1, score2;
    };
    // Here roundCount is a target score, not a number of rounds. In the first case 2 is below 3,
    // so play goes on and the second sweep makes it 4; in the second case 3 passes 2 at once. The
    // score is not cut back to the target.
    const Case cases[] = {
        {"2:0 then another sweep ends a game to 3 at 4:0", 3, {Team1Sweeps(), Team1Sweeps()}, 4, 0},
        {"a 3-point round ends a game to 2 at 0:3", 2, {Team2Sweeps()}, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->settings.roundCount = c.roundCount;
        view.calls.clear();
        // Each shuffle takes one queued deck, so the decks are queued in the order of the rounds.
        for (const auto& deck : c.rounds) stacked.Queue(deck);
        StartWithHakem(0);
        for (std::size_t r = 0; r < c.rounds.size(); ++r) PlayRoundNamingHearts();
        ASSERT_EQ(gm->currentState, GameState::GameOver);
        EXPECT_EQ(view.Count("ShowEnd(" + std::to_string(c.score1) + "," + std::to_string(c.score2) + ",1)"), 1);
        EXPECT_EQ(view.CountPrefix("ShowEnd"), 1);
        view.onCall = nullptr;
        EXPECT_FALSE(clock.HasPending()) << "nothing restarts the game";
    }
}

// Plays as the classic strategy and notes which seat's view it was asked with.
class NotingBot final : public Bot {
public:
    std::vector<int> hokmFor, cardFor;
    Suit ChooseHokm(const SeatView& view) override {
        hokmFor.push_back(view.seat);
        return classic_.ChooseHokm(view);
    }
    std::size_t ChooseCard(const SeatView& view) override {
        cardFor.push_back(view.seat);
        return classic_.ChooseCard(view);
    }

private:
    ClassicBot classic_;
};

TEST_F(GameManagerTest, ComputerSeatsDecideThroughTheirOwnBotsAndTheUserThroughTheTable) {
    NotingBot bots[4];
    // Seat 0 gets a bot as well, so its empty record proves that the user's seat is never asked.
    for (int seat = 0; seat < 4; ++seat) gm->SetSeatBot(seat, &bots[seat]);
    StartWithHakem(2);
    RunUntil([&] { return gm->HokmSuit().has_value(); });
    EXPECT_EQ(bots[2].hokmFor, std::vector<int>{2});
    LetStrategyPlaySeat0();
    RunToState(GameState::RoundOver);
    EXPECT_TRUE(bots[0].cardFor.empty()) << "seat 0 is the user's";
    for (int seat = 1; seat < 4; ++seat) {
        // A bot is asked once for each trick, and a round has at least seven.
        EXPECT_GE(bots[seat].cardFor.size(), 7u) << "seat " << seat;
        EXPECT_EQ(std::count(bots[seat].cardFor.begin(), bots[seat].cardFor.end(), seat),
                  static_cast<long>(bots[seat].cardFor.size()))
            << "each bot sees its own seat";
    }
}

TEST_F(GameManagerTest, WithoutBotsOfItsOwnTheGamePlaysAtTheSettingsLevel) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Hard}) {
        SCOPED_TRACE(std::string(BotLevelName(level)));
        gm->settings.botLevel = level;
        // Any won round brings at least one point, so the game is over after a single round,
        // whichever side wins.
        gm->settings.roundCount = 1;
        StartWithHakem(1);
        LetStrategyPlaySeat0();
        RunToState(GameState::GameOver);
        EXPECT_GE(std::max(gm->Team1Score(), gm->Team2Score()), 1);
    }
}

// One turn sequence serves round after round, but a round restarted while
// a computer seat thinks does not inherit what is left of that wait.
TEST_F(GameManagerTest, ARoundRestartedWhileASeatThinksGivesItsFirstTurnTheWholeWait) {
    view.flightSeconds = 0;
    StartWithHakem(1);
    RunToState(GameState::Playing);
    // Uses up one second of seat 1's thinking time. If the restarted round inherited that wait,
    // its first card would come a second early.
    clock.Tick(1.0);
    const int played = view.CountPrefix("PlayerPlayedCard");
    gm->StartNewRound();
    RunToState(GameState::Playing);
    const double playingAt = clock.Now();
    RunUntil([&] { return view.CountPrefix("PlayerPlayedCard") > played; });
    EXPECT_DOUBLE_EQ(clock.Now() - playingAt, GameManager::kAIThinkSeconds);
}

TEST_F(GameManagerTest, DestroyingTheControllerCancelsItsSequencesAndNextRound) {
    StartWithHakem(1);
    RunUntil([&] { return gm->currentState == GameState::Playing; });
    ASSERT_GE(clock.ActiveSequences(), 1u) << "seat 1 is thinking";
    const std::size_t calls = view.calls.size();
    gm.reset();
    // Any step left in the scheduler would run now and add to the recorded calls, so an unchanged
    // count shows that nothing outlived the controller.
    clock.RunUntilIdle();
    EXPECT_EQ(view.calls.size(), calls);
    EXPECT_EQ(clock.ActiveSequences(), 0u);
}

TEST_F(GameManagerTest, DestroyingTheControllerWhileItWaitsOnTheUserLeavesNoSequence) {
    StartWithHakem(0);
    RunToState(GameState::ChoosingHokm);
    // An idle clock does not prove that no sequence exists, since one may be waiting on the user
    // without a due time. That is why the sequences are counted separately after the reset.
    EXPECT_FALSE(clock.HasPending()) << "only the user's choice moves the game on";
    gm.reset();
    EXPECT_EQ(clock.ActiveSequences(), 0u);
}

TEST_F(GameManagerTest, StartDoesNothingWhenTheOnlineControllerRuns) {
    gm->settings.isOnline = true;
    // The refusal comes before the view is touched and leaves the controller usable: the same
    // object starts normally once the flag is cleared.
    EXPECT_FALSE(gm->Start());
    EXPECT_TRUE(view.calls.empty());
    gm->settings.isOnline = false;
    EXPECT_TRUE(gm->Start());
    EXPECT_EQ(view.calls.at(0), "UpdateTotalScoresUI(0,0)");
    EXPECT_EQ(gm->players.size(), 4u);
}

}  // namespace
}  // namespace hokm
