// Thousands of seeded games through the controller, every seat played by
// the strategy (the user's seat through the user's entry points), with the
// controller's invariants checked at every call it makes to the table.

#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "rules/AIStrategy.h"
#include "rules/GameManager.h"

namespace hokm {
namespace {

// Sits where the table would be and checks the controller while games run on a shared clock. The
// controller reports what it did; the view compares that with its own tally of cards, tricks and
// scores, and answers the hokm and turn panels from timers, which sets off the next events. The
// tally relies on call order: BeginGame before StartNewGame, ClearAllHandsUI before a deal, the
// trick count before the round's score, that score before ShowEnd. The test runs the clock until
// it is idle, then asks whether the game ended.
class InvariantView final : public TableView {
public:
    InvariantView(Scheduler& clock, GameManager& game) : clock_(clock), game_(game) {}

    int games = 0;
    int rounds = 0;
    int redeals = 0;

    void BeginGame() {
        score_[0] = score_[1] = 0;
        ended_ = false;
    }
    bool Ended() const { return ended_; }

    void UpdateTotalScoresUI(int s1, int s2) override {
        // Both totals at zero can only be a reset, since a scored round gives one side at least a
        // point.
        if (s1 == 0 && s2 == 0) return;  // a new game
        RoundScored(s1, s2);
    }
    void UpdateScoresUI(int t1, int t2) override {
        if (t1 == 0 && t2 == 0) return;  // a new round
        // One call per finished trick: a report of 3:2 must follow a tally of 4, so a skipped or
        // repeated update fails here.
        EXPECT_EQ(t1 + t2, tricks_ + 1);
        tricks_ = t1 + t2;
    }
    void ClearAllHandsUI() override {
        for (const auto& p : game_.players) EXPECT_TRUE(p.Hand.empty());
        dealt_.clear();
        played_.clear();
        tricks_ = 0;
        // Kept for RoundScored: by the time the score is reported, the controller has already
        // passed the hakem on.
        hakemAtDeal_ = game_.HakemPlayerIndex();
    }
    void ShowHideDeckImage(bool show) override {
        if (show) {
            EXPECT_EQ(game_.UndealtCards().size(), 52u);
            return;
        }
        EXPECT_EQ(dealt_.size(), 52u);
        EXPECT_TRUE(game_.UndealtCards().empty());
        for (const auto& p : game_.players) EXPECT_EQ(p.Hand.size(), 13u);
        EXPECT_TRUE(game_.HokmSuit().has_value());
    }
    double AnimateCardToHand(const CardPtr& card, const Player& player) override {
        EXPECT_TRUE(dealt_.insert(card.get()).second) << "a card dealt twice";
        EXPECT_EQ(player.Hand.back(), card);
        return 0.3;
    }
    // Places count from 1 and seats from 0: seat 2 shows at place 3.
    void SetHakemHud(int place, int, bool) override { EXPECT_EQ(place, game_.HakemPlayerIndex() + 1); }
    void UpdatePlayerHandUI(const Player& player) override { EXPECT_TRUE(player.IsHuman); }
    void ShowHokmSelectionPanel(bool show) override {
        if (!show) return;
        EXPECT_EQ(game_.HakemPlayerIndex(), 0);
        EXPECT_EQ(game_.currentState, GameState::ChoosingHokm);
        clock_.CallLater(3, [this] {
            // Now and then the user pays for a redeal first.
            if (UniformRandom::Range(0, 8) == 0 && game_.ReShuffleWithTicket()) {
                // After a granted redeal no hokm is named here, so the panel has to open again for
                // the choice. A refused one falls through to SetHokm, and the game goes on.
                ++redeals;
                return;
            }
            game_.SetHokm(AIStrategy::ChooseHokm(game_.players[0].Hand));
        });
    }
    void UpdateHokmUI(Suit hokm, bool) override { EXPECT_EQ(game_.HokmSuit(), hokm); }
    void ArrangeOtherPlayerHands() override {}
    void ArrangePlayerCards(bool) override {}
    void ShowYourTurnPanel(bool show) override {
        EXPECT_TRUE(show);
        EXPECT_EQ(game_.currentState, GameState::Playing);
        EXPECT_EQ(game_.CurrentPlayerIndex(), 0);
        CheckTurn();
        clock_.CallLater(2, [this] {
            const Player& user = game_.players[0];
            CardPtr card = AIStrategy::ChooseCardToPlay(user, game_.CurrentTrickCards(), *game_.HokmSuit(), 0);
            EXPECT_TRUE(game_.CardPlayed(card, user, Vec3{}));
        });
    }
    void PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3) override {
        const TrickMap& trick = game_.CurrentTrickCards();
        ASSERT_FALSE(trick.empty());
        EXPECT_EQ(trick[trick.size() - 1].card, card);
        EXPECT_EQ(trick[trick.size() - 1].seat, player.PlayerId);
        // The trick already holds this card, hence the - 1: with seat 2 leading and three cards
        // down, (2 + 3 - 1) % 4 gives seat 0.
        EXPECT_EQ(player.PlayerId, (game_.TrickStarterIndex() + static_cast<int>(trick.size()) - 1) % 4);
        EXPECT_TRUE(dealt_.count(card.get())) << "a card from outside the deal";
        EXPECT_TRUE(played_.insert(card.get()).second) << "a card played twice";
        for (const auto& held : player.Hand) EXPECT_NE(held, card) << "a played card still in the hand";
        Suit led = trick.front().card->CardSuit;
        if (card->CardSuit != led) {
            // The card has left the hand by now, so any card of the led suit still there shows
            // that the player could have followed.
            for (const auto& held : player.Hand) EXPECT_NE(held->CardSuit, led) << "revoke";
        }
        EXPECT_EQ(player.Hand.size() + CardsPlayedBy(player.PlayerId), 13u);
        EXPECT_EQ(game_.CurrentPlayerIndex(), player.PlayerId) << "the turn passes after the table is told";
        EXPECT_EQ(game_.currentState, GameState::Playing);
    }
    void BreakEffect() override {
        const TrickMap& trick = game_.CurrentTrickCards();
        EXPECT_NE(trick.front().card->CardSuit, *game_.HokmSuit());
    }
    void ClearTrickUI(int winner) override {
        EXPECT_TRUE(game_.CurrentTrickCards().empty());
        EXPECT_GE(winner, 0);
        EXPECT_LE(winner, 3);
    }
    void ShowEnd(int s1, int s2, int place) override {
        EXPECT_EQ(place, 1);
        EXPECT_FALSE(ended_);
        EXPECT_GE(std::max(s1, s2), game_.settings.roundCount);
        EXPECT_EQ(s1, score_[0]);
        EXPECT_EQ(s2, score_[1]);
        ended_ = true;
        ++games;
    }

private:
    void CheckTurn() const {
        EXPECT_EQ(game_.CurrentPlayerIndex(),
                  (game_.TrickStarterIndex() + static_cast<int>(game_.CurrentTrickCards().size())) % 4);
        // With four cards down the trick is waiting to be judged and no seat is to move, so three
        // is the most a player can face.
        EXPECT_LE(game_.CurrentTrickCards().size(), 3u);
    }
    std::size_t CardsPlayedBy(int seat) const {
        return static_cast<std::size_t>(13) - game_.players[static_cast<std::size_t>(seat)].Hand.size();
    }
    void RoundScored(int s1, int s2) {
        ++rounds;
        int t1 = game_.Team1TricksWon();
        int t2 = game_.Team2TricksWon();
        EXPECT_TRUE((t1 == 7 && t2 < 7) || (t2 == 7 && t1 < 7)) << t1 << ":" << t2;
        EXPECT_EQ(t1 + t2, tricks_);
        // Four cards to a trick: a round of 7:2 has 36 played and 16 still held.
        EXPECT_EQ(played_.size(), static_cast<std::size_t>(4 * tricks_));
        std::size_t held = 0;
        for (const auto& p : game_.players) held += p.Hand.size();
        EXPECT_EQ(held + played_.size(), 52u);
        int winner = t1 == 7 ? 0 : 1;
        int gain = (winner == 0 ? s1 - score_[0] : s2 - score_[1]);
        EXPECT_EQ(winner == 0 ? s2 : s1, score_[1 - winner]) << "the losers gain nothing";
        EXPECT_GE(gain, 1);
        EXPECT_LE(gain, 3);
        EXPECT_EQ(gain == 1, (winner == 0 ? t2 : t1) > 0);
        // Seats 0 and 2 are side 0 here, seats 1 and 3 side 1. When a hakem at seat 3 loses, the
        // role goes to (3 + 1) % 4 = 0.
        bool hakemWon = (hakemAtDeal_ % 2) == winner;
        EXPECT_EQ(game_.HakemPlayerIndex(), hakemWon ? hakemAtDeal_ : (hakemAtDeal_ + 1) % 4);
        // Reads the old totals, so it must come before they are overwritten: a side already at the
        // target means the game should have stopped.
        EXPECT_LT(std::max(score_[0], score_[1]), game_.settings.roundCount) << "a round after the end";
        score_[0] = s1;
        score_[1] = s2;
    }

    Scheduler& clock_;
    GameManager& game_;
    std::set<const Card*> dealt_;
    std::set<const Card*> played_;
    int tricks_ = 0;
    int score_[2] = {0, 0};
    int hakemAtDeal_ = 0;
    bool ended_ = false;
};

TEST(Playout, ThousandsOfSeededGamesKeepTheInvariants) {
    UniformRandom::Seed(2024);
    SeededRandom shuffle(77);
    Scheduler clock;
    GameManager game(clock);
    game.SetShuffleSource(&shuffle);
    InvariantView view(clock, game);
    game.uiManager = &view;
    const int targets[] = {1, 3, 5, 7};
    const int kGames = 2000;
    for (int g = 0; g < kGames; ++g) {
        game.settings.roundCount = targets[g % 4];
        view.BeginGame();
        game.StartNewGame();
        // The cap turns an endless chain of timers into a failed test instead of a hang.
        std::size_t steps = clock.RunUntilIdle(1'000'000);
        ASSERT_LT(steps, 1'000'000u) << "game " << g << " never ends";
        ASSERT_TRUE(view.Ended()) << "game " << g << " stalled";
        ASSERT_EQ(game.currentState, GameState::GameOver);
        // A failed EXPECT inside the view does not stop the loop, so this ends it at the first bad
        // game and names that game.
        if (::testing::Test::HasFailure()) FAIL() << "in game " << g;
    }
    EXPECT_EQ(view.games, kGames);
    // An average above three rounds a game, with 500 games at each of the four targets.
    EXPECT_GT(view.rounds, kGames * 3);
    EXPECT_GT(view.redeals, 10) << "the redeal path was exercised";
}

}  // namespace
}  // namespace hokm
