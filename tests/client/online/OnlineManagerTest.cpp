// The online table's controller against a scripted stand-in server: what it
// sends, how it follows the server's messages and the turn, the rejoin
// rebuild, the ping watchdog, and messages that do not fit the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "OnlineFixture.h"
#include "client/shell/Init.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/EndGamePanel.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/ScoreBoard.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/TrickPile.h"
#include "platform/Prefs.h"

namespace hokm::client::testing {
namespace {

using S = Suit;
using R = Rank;

// Sorts by suit and then rank, in the order of the enums, which is the order the user's hand is
// shown in. Tests also use it on both sides of a comparison to ask for the same cards whatever
// their order.
std::vector<std::string> SortedFaces(std::vector<Card> cards) {
    std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        return a.CardSuit != b.CardSuit ? a.CardSuit < b.CardSuit : a.CardRank < b.CardRank;
    });
    std::vector<std::string> faces;
    for (const Card& c : cards) faces.push_back(c.GetSpriteName());
    return faces;
}

// Places 1 to 4 are the server's seats; positions 0 to 3 are the screen's, with the user at 0. A
// place becomes the position (place - me + 4) % 4, so the numbers expected below change with the
// user's seat.
class OnlineManagerTest : public OnlineFixture {
protected:
    int TrickCardCount() { return cards().trickHolder().count(); }
    PlayerHud& Hud(int position) { return ui->players()->hud(position); }
    // Gives the first position whose turn timer runs, or -1 for none. It stops at the first one,
    // so it does not prove that no second timer runs.
    int RunningTimer() {
        for (int p = 0; p < 4; ++p)
            if (Hud(p).timerRunning()) return p;
        return -1;
    }
};

TEST_F(OnlineManagerTest, ScreenStartSendsReadyThenTheRoundCountAndCountsTheGameAsALoss) {
    // Both messages went out while SetUp opened the table. Ready borrows the event name
    // trump_chosen with an empty trump, and its op code 3 tells it from the hakem's choice, which
    // goes out with op 1.
    const auto sent = SentMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].op, 3);
    EXPECT_EQ(sent[0].body, Json::parse(R"({"eventName":"trump_chosen","trump":""})"));
    EXPECT_EQ(sent[1].op, 5);
    EXPECT_EQ(sent[1].body, Json::parse(R"({"eventName":"set_round","round":5})"));
    // The provisional loss at stake 2: total losses and stake 2's losses.
    ASSERT_TRUE(h.WaitFor([&] { return server.Count("PUT /v2/account") == 1; }));
    const Json update = Json::parse(server.RequestsTo("PUT /v2/account")[0].body.toStdString());
    EXPECT_TRUE(QString::fromStdString(update["avatar_url"]).endsWith("|0-1-0-0-0-1-0-0-0-0"));
    EXPECT_EQ(h.client().onlineManager, online.get());
    // Ending the screen must take the controller off the client, or the client would go on
    // pointing to a table that is closed.
    online->EndScreen();
    EXPECT_EQ(h.client().onlineManager, nullptr);
}

TEST_F(OnlineManagerTest, FirstHandSetsUpTheTableLaterHandsOnlyTheHakemAndTheHand) {
    // The four names differ so that the check after the second hand can tell whether they were
    // replaced.
    Event(msg::YourHand(3, 2, StandardHand(), {"user-1", "ai_2", "user-1x", "ai_4"}));
    EXPECT_EQ(online->myPlace(), 3);
    EXPECT_EQ(online->round(), 1);
    EXPECT_EQ(online->playerNames()[1], "ai_2");
    EXPECT_EQ(online->hakemPlayerIndex(), 2);
    EXPECT_EQ(online->nextTurn(), 2);
    // The start is reported once, for the first hand; the count is still 1 after the second hand
    // below.
    EXPECT_EQ(designEvents, std::vector<std::string>{"Game:Start:2"});
    ASSERT_TRUE(h.RunUntil([&] { return !online->dealing(); }, 10));
    // Place 2 is screen position 3 for the user at place 3.
    EXPECT_TRUE(Hud(3).hakemFlag());
    EXPECT_EQ(online->currentState(), GameState::ChoosingHokm);
    EXPECT_TRUE(ui->panels()->waitHokmPanel());
    EXPECT_FALSE(ui->panels()->hokmSelectionPanel());
    // Until the hokm is known every seat holds just the first packet of five.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(HandCount(p), 5) << p;

    Event(msg::TrumpChosen(S::Spades, 2));
    EXPECT_FALSE(ui->panels()->waitHokmPanel());
    // The hakem leads the first trick, so naming the hokm leaves the turn with place 2.
    EXPECT_EQ(online->nextTurn(), 2);
    ASSERT_TRUE(h.RunUntil([&] { return online->currentState() == GameState::Playing; }, 10));
    for (int p = 0; p < 4; ++p) EXPECT_EQ(HandCount(p), 13) << p;
    EXPECT_EQ(ShownHand(), SortedFaces(StandardHand()));
    EXPECT_TRUE(ui->scoreBoard()->hokmVisible());
    EXPECT_EQ(RunningTimer(), 3);
    EXPECT_FALSE(ui->panels()->yourTurnPanel());

    // The leader comes as the text "4" and not as a number, and the event must still be taken: the
    // round moves on to 2.
    Event(R"({"eventName":"new_round","round":2,"leader":"4"})");
    EXPECT_EQ(online->round(), 2);
    std::vector<Card> second = StandardHand();
    std::reverse(second.begin(), second.end());
    // The names a to d must be ignored, as seats and names are settled by the first hand. This
    // hand changes the hakem and the cards and clears the old hokm.
    Event(msg::YourHand(3, 4, second, {"a", "b", "c", "d"}));
    EXPECT_EQ(online->myPlace(), 3);
    EXPECT_EQ(online->round(), 2);
    EXPECT_EQ(online->playerNames()[1], "ai_2");
    EXPECT_EQ(online->hakemPlayerIndex(), 4);
    EXPECT_FALSE(online->HokmSuit());
    EXPECT_EQ(designEvents.size(), 1u);
    ASSERT_TRUE(h.RunUntil([&] { return !online->dealing(); }, 10));
    // Place 4 seen from place 3 is position (4 - 3 + 4) % 4 = 1; the flag has left position 3,
    // where the first hakem sits.
    EXPECT_TRUE(Hud(1).hakemFlag());
    EXPECT_FALSE(Hud(3).hakemFlag());
}

TEST_F(OnlineManagerTest, TheHakemNamesTheHokmOnlyWhileChoosingIt) {
    Event(msg::YourHand(1, 1, StandardHand()));
    // Pressed too early: the empty list of op 1 messages further down shows that this call sent
    // nothing.
    online->SendHokm(static_cast<int>(S::Spades));  // still dealing
    ASSERT_TRUE(h.RunUntil([&] { return !online->dealing(); }, 10));
    EXPECT_EQ(online->currentState(), GameState::ChoosingHokm);
    EXPECT_TRUE(ui->panels()->hokmSelectionPanel());
    EXPECT_TRUE(ui->panels()->borBtn());
    // The hakem sees the first five, sorted and face up.
    const std::vector<Card> hand = StandardHand();
    EXPECT_EQ(ShownHand(), SortedFaces({hand.begin(), hand.begin() + 5}));
    EXPECT_TRUE(SentWithOp(1).empty());

    // This press goes through the view, as the user's would. The panel closes at once, before the
    // server has confirmed the choice.
    ui->SelectHokm(static_cast<int>(S::Spades));
    const auto chosen = SentWithOp(1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].body, Json::parse(R"({"eventName":"trump_chosen","trump":"Spades"})"));
    EXPECT_FALSE(ui->panels()->hokmSelectionPanel());

    // The choice the server announces, and nothing more from a second press.
    Event(msg::TrumpChosen(S::Spades, 1));
    // The recorded messages have not been cleared, so a count that stays at 1 means that this
    // second choice was not sent.
    online->SendHokm(static_cast<int>(S::Hearts));
    EXPECT_EQ(SentWithOp(1).size(), 1u);
    ASSERT_TRUE(h.RunUntil([&] { return online->currentState() == GameState::Playing; }, 10));
    EXPECT_EQ(online->nextTurn(), 1);
    EXPECT_TRUE(ui->panels()->yourTurnPanel());
}

TEST_F(OnlineManagerTest, HokmCountdownRunningOutClosesTheHakemsPanel) {
    Event(msg::YourHand(2, 2, StandardHand()));
    ASSERT_TRUE(h.RunUntil([&] { return ui->panels()->hokmSelectionPanel(); }, 10));
    // When the countdown ends the client closes the panel and picks no suit of its own; the hokm
    // then has to come from the server.
    Advance(UIManager::kHokmChoiceSeconds + 0.1);
    EXPECT_FALSE(ui->panels()->hokmSelectionPanel());
    EXPECT_TRUE(SentWithOp(1).empty());
}

TEST_F(OnlineManagerTest, OnlyAValidCardOnTheUsersTurnIsSent) {
    // A hand without clubs: a club lead lets any card go.
    std::vector<Card> noClubs = StandardHand();
    // The three clubs all become the king of hearts here, and the next two lines turn two of them
    // into the queen and the jack. Without that the hand would hold one card three times, and the
    // controller drops a hand with a card in it twice.
    std::replace_if(
        noClubs.begin(), noClubs.end(), [](const Card& c) { return c.CardSuit == S::Clubs; }, Card(S::Hearts, R::King));
    noClubs[9] = Card(S::Hearts, R::Queen);
    noClubs[4] = Card(S::Hearts, R::Jack);
    // The two results are kept apart because CanPlay judges just the lead suit. A card out of turn
    // or one not in the hand passes CanPlay, and it is CardClicked that refuses it.
    struct Case {
        const char* what;
        std::vector<Card> hand;
        std::optional<Card> lead;  // the card seat 4 leads, none: seat 4 has not played
        Card card;
        bool canPlay, played;
    };
    // Place 4 is the hakem and leads, so after its card the turn is the user's at place 1. The
    // case without a lead leaves the turn at place 4. In the first case the user holds three
    // spades, so a heart on the king of spades is refused.
    const Case cases[] = {
        {"another suit while holding the lead suit", StandardHand(), Card(S::Spades, R::King), Card(S::Hearts, R::Four),
         false, false},
        {"the lead suit", StandardHand(), Card(S::Spades, R::King), Card(S::Spades, R::Five), true, true},
        {"any card without the lead suit", noClubs, Card(S::Clubs, R::Ace), Card(S::Hearts, R::Four), true, true},
        {"a valid card out of turn", StandardHand(), std::nullopt, Card(S::Spades, R::Five), true, false},
        {"a card the user does not hold", StandardHand(), Card(S::Spades, R::King), Card(S::Spades, R::Ace), true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same table serves all cases, so what the earlier ones sent is cleared before the
        // count. The new hand dealt next starts the play over.
        server.received.clear();
        DealRound(1, 4, S::Hearts, c.hand);
        if (c.lead) Event(msg::CardPlayed(4, *c.lead));
        EXPECT_EQ(online->CanPlay(c.card), c.canPlay);
        EXPECT_EQ(online->CardClicked(c.card), c.played);
        const auto sent = SentWithOp(2);
        if (!c.played) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, (Json{{"eventName", "card_played"}, {"card", msg::CardOf(c.card)}, {"player_index", 1}}));
        // The card leaves the hand on the click itself, both in the controller's list and on the
        // table, without waiting for the server.
        EXPECT_EQ(online->playerCards().size(), 12u);
        EXPECT_EQ(HandCount(0), 12);
        // Sent once: a second card waits for the server's answer.
        EXPECT_FALSE(online->CardClicked(online->playerCards().front()));
    }
}

TEST_F(OnlineManagerTest, TheTurnFollowsEveryCardAndTheTrickGoesToItsWinner) {
    // Place 2 is the hakem, so the trick runs 2, 3, 4, 1 and the user plays last.
    DealRound(1, 2, S::Hearts);
    Event(msg::CardPlayed(2, Card(S::Spades, R::King)));
    EXPECT_EQ(online->nextTurn(), 3);
    // Place 3 is position 2 for a user at place 1.
    EXPECT_EQ(RunningTimer(), 2);
    Event(msg::CardPlayed(3, Card(S::Spades, R::Two)));
    Event(msg::CardPlayed(4, Card(S::Spades, R::Three)));
    // After seat 4 comes seat 1, the user.
    EXPECT_EQ(online->nextTurn(), 1);
    EXPECT_TRUE(ui->panels()->yourTurnPanel());
    EXPECT_EQ(RunningTimer(), 0);
    // The click already shows the card as the fourth of the trick; the server's echo that follows
    // is counted but must not add a fifth.
    ASSERT_TRUE(online->CardClicked(Card(S::Spades, R::Five)));
    EXPECT_FALSE(ui->panels()->yourTurnPanel());
    EXPECT_EQ(TrickCardCount(), 4);
    // The server's word on the user's own card: not shown twice.
    Event(msg::CardPlayed(1, Card(S::Spades, R::Five)));
    EXPECT_EQ(TrickCardCount(), 4);
    // After four cards nobody has the turn, and no timer runs, until the server names the winner.
    // The ten of spades is in the hand and is still refused in this gap.
    EXPECT_EQ(online->nextTurn(), OnlineManager::kNotYourTurn);
    EXPECT_EQ(online->playedCardsInTrick(), 4);
    EXPECT_EQ(RunningTimer(), -1);
    EXPECT_FALSE(online->CardClicked(Card(S::Spades, R::Ten)));

    // The server's word decides the trick. By the cards place 2's king of spades would beat the
    // user's five, yet the turn goes to place 1 because the message says so.
    Event(msg::TrickEnd(1, 1, 0));
    EXPECT_EQ(online->nextTurn(), 1);
    EXPECT_TRUE(online->trickCards().empty());
    EXPECT_TRUE(ui->panels()->yourTurnPanel());
    EXPECT_EQ(RunningTimer(), 0);
    // The piles follow the scores after a short delay. Pile 0 belongs to the user's side, which
    // now has one trick.
    Advance(UIManager::kScoresDelaySeconds + 0.05);
    EXPECT_EQ(cards().pile(0).visibleCount(), 1);
    EXPECT_EQ(cards().pile(1).visibleCount(), 0);

    // A trick that gives a team its seventh ends the round, with no countdown.
    ASSERT_TRUE(online->CardClicked(Card(S::Hearts, R::Ace)));
    Event(msg::CardPlayed(1, Card(S::Hearts, R::Ace)));
    Event(msg::CardPlayed(2, Card(S::Hearts, R::Two)));
    Event(msg::CardPlayed(3, Card(S::Hearts, R::Three)));
    Event(msg::CardPlayed(4, Card(S::Hearts, R::Five)));
    // The score jumps from 1 to 7 because the controller takes the totals from the message and
    // does not add up tricks itself. That lets the test reach the end of a round in two tricks.
    Event(msg::TrickEnd(1, 7, 0));
    EXPECT_EQ(online->currentState(), GameState::RoundOver);
    EXPECT_FALSE(ui->panels()->yourTurnPanel());
    EXPECT_EQ(RunningTimer(), -1);
    Event(msg::RoundEnd(1, 2, 0));
    EXPECT_EQ(online->team1Score(), 2);
    EXPECT_EQ(ui->scoreBoard()->team1TotalScoreText(), "2");
    // The cards not yet played go from the table with the round, though just two tricks were shown
    // here.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(HandCount(p), 0) << p;
}

TEST_F(OnlineManagerTest, AUsersCardPlayedByTheServerFliesFromTheHand) {
    DealRound(1, 4, S::Hearts);
    Event(msg::CardPlayed(4, Card(S::Spades, R::King)));
    // The last argument marks a card the server played for the user. It still lies in the hand, so
    // it has to be removed from both the list and the table, unlike the echo of a clicked card.
    Event(msg::CardPlayed(1, Card(S::Spades, R::Ten), true));
    EXPECT_EQ(HandCount(0), 12);
    EXPECT_EQ(online->playerCards().size(), 12u);
    EXPECT_FALSE(std::any_of(online->playerCards().begin(), online->playerCards().end(),
                             [](const Card& c) { return c.CardSuit == S::Spades && c.CardRank == R::Ten; }));
    EXPECT_EQ(TrickCardCount(), 2);
    EXPECT_EQ(online->nextTurn(), 2);
    // The hand and the server agree here, so there is no reason to ask for the game state.
    EXPECT_TRUE(SentWithOp(12).empty());
}

TEST_F(OnlineManagerTest, ACardPlayedForTheUserWhileTheUsersOwnWasOnItsWayRebuildsTheTable) {
    DealRound(1, 4, S::Hearts);
    Event(msg::CardPlayed(4, Card(S::Spades, R::King)));
    // The five of spades has left the hand and lies in the trick, but the server has not heard of
    // it in time.
    ASSERT_TRUE(online->CardClicked(Card(S::Spades, R::Five)));
    // The time ran out at the server first: another card was played for the user.
    Event(msg::CardPlayed(1, Card(S::Spades, R::Ten), true));
    // The table now shows a card the server does not count. The controller does not try to undo
    // its own move; it asks for the whole game state with op 12 and its seat.
    const auto asked = SentWithOp(12);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, Json::parse(R"({"player_index":1})"));
}

TEST_F(OnlineManagerTest, AHokmCardOnAnotherLeadSuitShakesTheTable) {
    struct Case {
        Card lead, second;
        bool shakes;
    };
    // The hokm is hearts throughout. A heart on a spade lead shakes the table; a heart on a heart
    // lead follows suit, and a club on a spade lead is no hokm, so neither of those does.
    const Case cases[] = {
        {Card(S::Spades, R::King), Card(S::Hearts, R::Two), true},
        {Card(S::Hearts, R::King), Card(S::Hearts, R::Two), false},
        {Card(S::Spades, R::King), Card(S::Clubs, R::Two), false},
    };
    for (const Case& c : cases) {
        DealRound(1, 2, S::Hearts);
        Event(msg::CardPlayed(2, c.lead));
        // Reset after the lead, so that just the second card can count.
        breakSounds = 0;
        Event(msg::CardPlayed(3, c.second));
        EXPECT_EQ(breakSounds, c.shakes ? 1 : 0) << c.second.GetSpriteName();
    }
}

TEST_F(OnlineManagerTest, GameStateRebuildsHandTrickScoresAndTurnAsTheServerHoldsThem) {
    DealRound(1, 2, S::Hearts);
    Event(msg::CardPlayed(2, Card(S::Spades, R::King)));
    // Clears the messages of the table's start, so that the round count found below must be the
    // answer to the game state.
    server.received.clear();
    const std::vector<Card> all = StandardHand();
    const std::vector<Card> hand(all.begin() + 4, all.end());  // nine cards
    // Nearly everything here differs from the table as it stands: hokm, hakem, scores, trick and
    // turn. What remains of the old state, such as the king of spades in the trick, would show up
    // in the checks below.
    Event(msg::GameState(1, hand, "Diamonds", 2, 1, 1, 3, 3, 1,
                         {{3, Card(S::Clubs, R::Ace)}, {4, Card(S::Clubs, R::Three)}}));
    EXPECT_EQ(online->currentState(), GameState::Playing);
    EXPECT_EQ(online->nextTurn(), 1);
    EXPECT_EQ(online->hakemPlayerIndex(), 3);
    // Leader 3 is read as the hakem, and place 3 is position 2 for this user.
    EXPECT_TRUE(Hud(2).hakemFlag());
    EXPECT_EQ(*online->HokmSuit(), S::Diamonds);
    EXPECT_EQ(ShownHand(), SortedFaces(hand));
    for (CardView* view : cards().playerHandArea().cards()) EXPECT_TRUE(view->faceUp());
    // The message carries no hand sizes for the others. All three show ten cards, even places 3
    // and 4, whose cards already lie in the trick; the trick's end below brings them level with
    // the user.
    for (int p = 1; p < 4; ++p) EXPECT_EQ(HandCount(p), 10) << p;
    ASSERT_EQ(TrickCardCount(), 2);
    EXPECT_EQ(online->trickCards().size(), 2u);
    EXPECT_EQ(online->playedCardsInTrick(), 2);
    EXPECT_TRUE(ui->panels()->yourTurnPanel());
    EXPECT_EQ(ui->scoreBoard()->team1TotalScoreText(), "1");
    EXPECT_EQ(ui->scoreBoard()->team2TotalScoreText(), "3");
    Advance(UIManager::kScoresDelaySeconds + 0.05);
    EXPECT_EQ(cards().pile(0).visibleCount(), 2);
    EXPECT_EQ(cards().pile(1).visibleCount(), 1);
    EXPECT_EQ(designEvents.back(), "Game:ReJoin:2");
    // The game state is answered with the round count.
    const auto rounds = SentWithOp(5);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].body["round"], 5);

    // The rest of the trick, and the next trick's end evens the other hands out.
    ASSERT_TRUE(online->CardClicked(Card(S::Clubs, R::King)));
    Event(msg::CardPlayed(1, Card(S::Clubs, R::King)));
    EXPECT_EQ(online->nextTurn(), 2);
    Event(msg::CardPlayed(2, Card(S::Clubs, R::Four)));
    EXPECT_EQ(online->nextTurn(), OnlineManager::kNotYourTurn);
    Event(msg::TrickEnd(3, 3, 1));
    // The user held nine cards and played one, and the other hands now show the same eight.
    for (int p = 1; p < 4; ++p) EXPECT_EQ(HandCount(p), 8) << p;
}

TEST_F(OnlineManagerTest, ARejoinWhileTheHokmIsChosenEndsInPlayWaitingForTheHokm) {
    Event(msg::YourHand(2, 2, StandardHand()));
    ASSERT_TRUE(h.RunUntil([&] { return ui->panels()->hokmSelectionPanel(); }, 10));
    // An empty trump means that the hokm is still open, but the message brings all thirteen cards.
    // The table therefore goes to Playing and shows the waiting panel, even to a user who is the
    // hakem.
    Event(msg::GameState(2, StandardHand(), "", 0, 0, 0, 0, 2, 2, {}));
    EXPECT_EQ(online->currentState(), GameState::Playing);
    EXPECT_FALSE(ui->panels()->hokmSelectionPanel());
    EXPECT_TRUE(ui->panels()->waitHokmPanel());
    EXPECT_EQ(HandCount(0), 13);
    // The server's choice then goes on with the hand already on the table.
    Event(msg::TrumpChosen(S::Clubs, 2));
    // The state is already Playing before the hokm comes, so the wait also asks that no deal is
    // running. The count of 13 afterwards shows that no second packet was dealt on top of the
    // hand.
    ASSERT_TRUE(h.RunUntil([&] { return online->currentState() == GameState::Playing && !online->dealing(); }, 10));
    EXPECT_EQ(HandCount(0), 13);
    EXPECT_FALSE(ui->panels()->waitHokmPanel());
}

TEST_F(OnlineManagerTest, NoPingForEightAndAHalfSecondsOfRealTimeClosesTheSocket) {
    DealRound(1, 2, S::Hearts);
    // Game time alone does not trip the watchdog.
    Advance(20);
    // Real time moves first, and the short step of game time then gives the watchdog a frame to
    // look at it.
    realClock.Advance(8.4);
    Advance(0.1);
    Event(msg::Ping(3));
    // The ping started the count again: 16.8 seconds have now passed in all, but 8.4 since the
    // ping, which is under the limit. The 0.2 added below makes it 8.6 and trips the watchdog.
    realClock.Advance(8.4);
    Advance(0.1);
    EXPECT_FALSE(ui->panels()->dcPanel());
    EXPECT_TRUE(h.client().socketConnected());
    EXPECT_EQ(server.socketsOpened, 1);
    realClock.Advance(0.2);
    Advance(0.1);
    EXPECT_TRUE(ui->panels()->dcPanel());
    // The client closed its socket and reconnects by itself; the panel
    // stays until the user retries.
    EXPECT_EQ(server.closeCode, 1000);
    // A second socket opened at the server shows a real reconnection and not just a flag that was
    // never cleared.
    ASSERT_TRUE(h.RunUntil([&] { return server.socketsOpened == 2 && h.client().socketConnected(); }, 5));
    EXPECT_TRUE(ui->panels()->dcPanel());
}

TEST_F(OnlineManagerTest, TheSeatTakenByAnotherSessionOfTheAccountOffersTheRejoinAtOnce) {
    DealRound(1, 2, S::Hearts);
    int heard = 0;
    QObject::connect(&h.client(), &HokmClient::matchPresence, [&] { ++heard; });
    // The event travels through the real socket, so its arrival is counted and waited for. Without
    // that wait the checks that expect no panel could pass before the event had come.
    const auto leaves = [&](const std::string& matchId, const std::string& userId) {
        server.SendEnvelope({{"match_presence_event",
                              {{"match_id", matchId},
                               {"joins", Json::array()},
                               {"leaves", Json::array({{{"user_id", userId}, {"session_id", "S9"}, {"username", "x"}}})}}}});
        const int before = heard;
        ASSERT_TRUE(h.WaitFor([&] { return heard > before; }));
        Advance(0.1);
    };
    // Another player leaving, or the user leaving another match, is not this.
    leaves("M1", "user-3");
    leaves("M7", "user-1");
    EXPECT_FALSE(ui->panels()->dcPanel());
    leaves("M1", "user-1");
    EXPECT_TRUE(ui->panels()->dcPanel());
    // The socket is sound: the watchdog does not close it while the match is quiet.
    realClock.Advance(9);
    Advance(0.1);
    EXPECT_TRUE(h.client().socketConnected());
    EXPECT_EQ(server.socketsOpened, 1);
}

TEST_F(OnlineManagerTest, AfterTheGameTheWatchdogLeavesTheTableAlone) {
    DealRound(1, 2, S::Hearts);
    Event(msg::RoundEnd(1, 5, 0));
    Event(msg::MatchEnd("teamA"));
    // Far beyond the ping limit, so an unchanged table shows that the match's end has stopped the
    // watchdog.
    realClock.Advance(30);
    Advance(0.1);
    EXPECT_FALSE(ui->panels()->dcPanel());
    EXPECT_TRUE(h.client().socketConnected());
    // Nor does coming back to the app: the match is over, nothing to rejoin.
    server.received.clear();
    online->OnApplicationFocus(false);
    online->OnApplicationFocus(true);
    Advance(1.5);
    // Not one frame may go out, so neither a join nor a request for the game state was made.
    EXPECT_TRUE(server.received.isEmpty());
    EXPECT_FALSE(ui->panels()->loadingPanel());
}

TEST_F(OnlineManagerTest, TheEndPanelShowsTheWinnerTheServerNames) {
    struct Case {
        int me, scoreA, scoreB;
        const char* winner;
        bool won;
    };
    // Places 1 and 3 play for teamA, 2 and 4 for teamB. In the fourth case the user's side is
    // behind by 0 to 1 and still wins, because match_end names teamA; a panel that compared the
    // scores would get this wrong.
    const Case cases[] = {
        {1, 5, 2, "teamA", true},
        {2, 5, 2, "teamA", false},
        {2, 2, 5, "teamB", true},
        // A resignation: the score does not decide the game.
        {1, 0, 1, "teamA", true},
        {4, 1, 0, "teamB", true},
    };
    for (const Case& c : cases) {
        // The case before ended in GameOver, so each one needs a table of its own.
        OpenTable();
        // The next seat is the hakem, 4 % 4 + 1 = 1 for place 4, so it is not the user and
        // DealRound goes on to full play.
        DealRound(c.me, c.me % 4 + 1, S::Hearts);
        Event(msg::RoundEnd(1, c.scoreA, c.scoreB));
        Event(msg::MatchEnd(c.winner));
        EXPECT_EQ(online->currentState(), GameState::GameOver);
        EXPECT_TRUE(ui->endGamePanel()->shown());
        EXPECT_EQ(ui->endGamePanel()->win(), c.won) << c.me << " " << c.winner;
    }
}

TEST_F(OnlineManagerTest, AMatchGoneAtTheRejoinEndsTheGameWithAMessage) {
    DealRound(1, 2, S::Hearts);
    // Called directly, as the outcome of a rejoin that finds no match; no match_end has come, so
    // there is no winner to show and a message takes the panel's place.
    online->GameEndedAfterReJoin();
    EXPECT_EQ(online->currentState(), GameState::GameOver);
    EXPECT_TRUE(ui->panels()->messagePanel());
    EXPECT_EQ(ui->panels()->messageTxt(), "بازی به پایان رسیده");
    EXPECT_FALSE(ui->panels()->yourTurnPanel());
    EXPECT_EQ(designEvents.back(), "Game:EndedAfterReJoin:2");
    // The disconnection panel does not come back over a finished game.
    ui->ShowDcPanel(true);
    EXPECT_FALSE(ui->panels()->dcPanel());
}

TEST_F(OnlineManagerTest, RegainingFocusRejoinsTheMatchAndAsksForTheGameState) {
    // Answers the join and gives null for other frames. The reply repeats the client's cid, which
    // ties an answer to its request.
    server.answerFrame = [](const Json& frame) -> Json {
        if (!frame.contains("match_join")) return nullptr;
        return {{"cid", frame["cid"]}, {"match", {{"match_id", "M1"}, {"presences", Json::array()}}}};
    };
    DealRound(1, 2, S::Hearts);
    // Cleared so that the first frame recorded from here on must be the join, which is read from
    // index 0 below.
    server.received.clear();
    online->OnApplicationFocus(false);
    EXPECT_TRUE(online->unFocused());
    online->OnApplicationFocus(true);
    EXPECT_FALSE(online->unFocused());
    // The game state is asked for after the join has been answered. The request names the seat, as
    // the other op 12 messages do.
    ASSERT_TRUE(h.RunUntil([&] { return !SentWithOp(12).empty(); }, 5));
    const Json join = Json::parse(server.received[0].toStdString());
    EXPECT_EQ(join["match_join"]["match_id"], "M1");
    EXPECT_EQ(SentWithOp(12)[0].body, Json::parse(R"({"player_index":1})"));
}

// From the join on the server sends the round's events again, and the game
// state asked for next already holds them: they are neither dropped as out
// of turn nor applied twice, and the game goes on from the state.
TEST_F(OnlineManagerTest, EventsBetweenTheRejoinAndItsGameStateAreHeldInIt) {
    server.answerFrame = [](const Json& frame) -> Json {
        if (!frame.contains("match_join")) return nullptr;
        return {{"cid", frame["cid"]}, {"match", {{"match_id", "M1"}, {"presences", Json::array()}}}};
    };
    DealRound(1, 2, S::Hearts);
    // Kept so that the game state can bring back the same thirteen cards; the user has not played
    // in the time away.
    const std::vector<Card> hand = online->playerCards();
    LogRecorder log;
    // From this press on the controller waits for a game state. Place 3's card comes before the
    // join is answered and place 4's after it, and both must be treated alike.
    ui->OnBTN_RetyAfterDc();
    // Seat 2's card was played while the user was away; seats 3 and 4 play after the join.
    Event(msg::CardPlayed(3, Card(S::Spades, R::Two)));
    ASSERT_TRUE(h.RunUntil([&] { return !SentWithOp(12).empty(); }, 5));
    Event(msg::CardPlayed(4, Card(S::Spades, R::Three)));
    // The turn here is still place 2's, so cards of places 3 and 4 would count as out of turn in
    // normal play. They are neither shown nor logged as dropped, since the state to come holds
    // them.
    EXPECT_TRUE(online->trickCards().empty());
    Event(msg::GameState(1, hand, "Hearts", 0, 0, 0, 0, 2, 1,
                         {{2, Card(S::Spades, R::King)}, {3, Card(S::Spades, R::Two)}, {4, Card(S::Spades, R::Three)}}));
    EXPECT_EQ(log.Count("dropped"), 0);
    EXPECT_EQ(log.Count("held in the awaited game state"), 2);
    // Each card appears once, in the order of play, though two of them were also sent as events.
    EXPECT_EQ(online->trickPlayers(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(TrickCardCount(), 3);
    EXPECT_EQ(online->nextTurn(), 1);
    EXPECT_TRUE(ui->panels()->yourTurnPanel());
    ASSERT_TRUE(online->CardClicked(Card(S::Spades, R::Five)));
    Event(msg::CardPlayed(1, Card(S::Spades, R::Five)));
    // Place 2's king takes the trick, and the normal events are followed again from here, with
    // nothing dropped.
    Event(msg::TrickEnd(2, 0, 1));
    EXPECT_EQ(online->nextTurn(), 2);
    EXPECT_EQ(log.Count("dropped"), 0);
}

// A game state that never comes (refused, or lost with the socket) does not
// leave the table holding the game's events: the rejoin is offered again.
TEST_F(OnlineManagerTest, AGameStateThatNeverComesOffersTheRejoinAgain) {
    server.answerFrame = [](const Json& frame) -> Json {
        if (!frame.contains("match_join")) return nullptr;
        return {{"cid", frame["cid"]}, {"match", {{"match_id", "M1"}, {"presences", Json::array()}}}};
    };
    DealRound(1, 2, S::Hearts);
    ui->OnBTN_RetyAfterDc();
    ASSERT_TRUE(h.RunUntil([&] { return !SentWithOp(12).empty(); }, 5));
    EXPECT_TRUE(online->awaitingGameState());
    // Pings keep coming: the socket is fine.
    realClock.Advance(5);
    Event(msg::Ping(1));
    Advance(0.1);
    EXPECT_FALSE(ui->panels()->dcPanel());
    realClock.Advance(3.6);
    Advance(0.1);
    EXPECT_FALSE(online->awaitingGameState());
    EXPECT_TRUE(ui->panels()->dcPanel());
    EXPECT_TRUE(h.client().socketConnected());
}

// A rejoin that fails holds nothing back.
TEST_F(OnlineManagerTest, AFailedRejoinHoldsNoEvents) {
    // The error carries the request's cid like a normal answer, so the join fails at once and not
    // by running out of time.
    server.answerFrame = [](const Json& frame) -> Json {
        if (!frame.contains("match_join")) return nullptr;
        return {{"cid", frame["cid"]}, {"error", {{"code", 6}, {"message", "Match join rejected"}}}};
    };
    DealRound(1, 2, S::Hearts);
    ui->OnBTN_RetyAfterDc();
    ASSERT_TRUE(h.RunUntil([&] { return ui->panels()->dcPanel(); }, 5));
    EXPECT_FALSE(online->awaitingGameState());
    EXPECT_TRUE(SentWithOp(12).empty());
    // Place 2 has the turn, so this card is applied at once. Had the controller kept waiting for a
    // game state, the trick would have stayed empty.
    Event(msg::CardPlayed(2, Card(S::Spades, R::King)));
    EXPECT_EQ(online->trickCards().size(), 1u);
}

TEST_F(OnlineManagerTest, ARedealShowsAnotherFirstFiveOfTheSameThirteen) {
    Event(msg::YourHand(1, 1, StandardHand()));
    ASSERT_TRUE(h.RunUntil([&] { return online->currentState() == GameState::ChoosingHokm; }, 10));
    // The five faces as shown, to be compared with those after the redeal.
    const std::vector<std::string> firstFive = ShownHand();
    online->ReShuffleWithGem();
    EXPECT_EQ(online->currentState(), GameState::Dealing);
    ASSERT_TRUE(h.RunUntil([&] { return online->currentState() == GameState::ChoosingHokm; }, 10));
    // Sorted on both sides, because the redeal may change the order of the thirteen cards but not
    // which cards they are.
    EXPECT_EQ(SortedFaces(online->playerCards()), SortedFaces(StandardHand()));
    EXPECT_NE(ShownHand(), firstFive);
    // The first packet is replaced and not added to, and the hakem is asked for the hokm again.
    EXPECT_EQ(HandCount(0), 5);
    EXPECT_TRUE(ui->panels()->hokmSelectionPanel());
}

TEST_F(OnlineManagerTest, FriendRequestsGoToPeopleOnceAndAreOnlyNotedForBots) {
    server.SetRoute("POST /v2/friend", [](const FakeGameServer::Request&) { return FakeGameServer::Answer{}; });
    // The second argument marks a computer player: the request is noted and nothing is posted. The
    // id is found again as "ai_3", so upper and lower case do not matter.
    online->SendFriendReq("Ai_3", true);
    online->SendFriendReq("user-7", false);
    // A repeated press for the same person must not post again; the count is still 1 at the end of
    // the test.
    online->SendFriendReq("user-7", false);
    EXPECT_TRUE(online->HaveSentFriendReq("ai_3"));
    EXPECT_TRUE(online->HaveSentFriendReq("user-7"));
    ASSERT_TRUE(h.WaitFor([&] { return server.Count("POST /v2/friend") == 1; }));
    EXPECT_EQ(server.RequestsTo("POST /v2/friend")[0].query, "ids=user-7");
    EXPECT_TRUE(online->sentReqPanel());
    Advance(OnlineManager::kSentReqNoticeSeconds + 0.1);
    EXPECT_FALSE(online->sentReqPanel());

    // The limit refuses before anything goes to the server.
    h.services().prefs().SetProtectedInt("FriendsCount", 50);
    online->SendFriendReq("user-8", false);
    EXPECT_FALSE(online->HaveSentFriendReq("user-8"));
    EXPECT_EQ(ui->panels()->messageTxt(), "ظرفیت تعداد دوستان پر شده");
    EXPECT_EQ(server.Count("POST /v2/friend"), 1);
}

// The table reads the friend list: friends are not offered, and the count the
// limit check reads is brought up to date.
TEST_F(OnlineManagerTest, TheTableKnowsFriendsAndOffersAFailedRequestAgain) {
    using Answer = FakeGameServer::Answer;
    server.SetRoute("GET /v2/user", [](const FakeGameServer::Request&) {
        return Answer{200, R"({"users":[{"id":"user-1","display_name":"نیلوفر","avatar_url":"3|x|4|100|0|0"},
                                        {"id":"user-9","display_name":"دوست","avatar_url":"2|x|6|100|0|0"}]})"};
    });
    // The three entries have three different states, and the count expected below is 2, so the
    // table must look at the state and cannot simply take the length of the list.
    server.SetRoute("GET /v2/friend", [](const FakeGameServer::Request&) {
        return Answer{200, R"({"friends":[{"user":{"id":"user-9"},"state":0},{"user":{"id":"user-1"},"state":2},
                                          {"user":{"id":"user-4"},"state":1}]})"};
    });
    // The server fails each request posted, which is what brings the button back further down.
    server.SetRoute("POST /v2/friend", [](const FakeGameServer::Request&) { return Answer{500}; });
    // The user at place 3: user-1 on position 2, user-9 on position 1.
    Event(msg::YourHand(3, 2, StandardHand(), {"user-1", "ai_2", "user-1x", "user-9"}));
    ASSERT_TRUE(h.WaitFor([&] { return h.services().prefs().GetProtectedInt("FriendsCount", -1) == 2; }));
    ASSERT_TRUE(h.WaitFor([&] { return Hud(2).nameTxt() == "نیلوفر"; }));
    // user-9 is in the list as a friend, so there is nothing to offer on that panel.
    EXPECT_FALSE(Hud(1).friendBtnVisible());
    EXPECT_TRUE(Hud(2).friendBtnVisible());  // asked us: pressing accepts

    // The button goes at once, so a second press cannot follow while the first is on its way.
    // After the failure it returns, and the request is not noted as sent; a note would block the
    // next try.
    Hud(2).OnBTN_SendFriendReq();
    EXPECT_FALSE(Hud(2).friendBtnVisible());
    ASSERT_TRUE(h.WaitFor([&] { return Hud(2).friendBtnVisible(); }));
    EXPECT_EQ(server.Count("POST /v2/friend"), 1);
    EXPECT_FALSE(online->HaveSentFriendReq("user-1"));
    EXPECT_FALSE(online->sentReqPanel());
}

TEST_F(OnlineManagerTest, ATableOfComputerPlayersReadsNoFriendList) {
    Event(msg::YourHand(1, 1, StandardHand()));
    // Waiting for the deal to end gives a request time to reach the server, so the zero below
    // means more than a check right after the hand would.
    ASSERT_TRUE(h.RunUntil([&] { return !online->dealing(); }, 10));
    EXPECT_EQ(server.Count("GET /v2/friend"), 0);
}

// Messages that do not fit the game as it stands are logged and dropped,
// and the game goes on.
TEST_F(OnlineManagerTest, MessagesOutOfOrderForeignOrWithUnheldCardsAreDropped) {
    DealRound(1, 2, S::Hearts);
    // The cards before the first message; each case must leave them as they are.
    const std::vector<Card> hand = online->playerCards();
    struct Case {
        const char* what;
        std::string text;
        std::string matchId = "M1";
    };
    // Place 2 has the turn and no card has been played. Each case breaks one thing: the card from
    // M2, for instance, is a card of the right seat and is refused for its match id alone. No case
    // may change the table, so their order does not matter.
    const std::vector<Case> cases = {
        {"a card of a seat whose turn it is not", msg::CardPlayed(3, Card(S::Clubs, R::Ace))},
        {"a card of no seat", msg::CardPlayed(5, Card(S::Clubs, R::Ace))},
        {"a card of seat 0", msg::CardPlayed(0, Card(S::Clubs, R::Ace))},
        {"another match's card", msg::CardPlayed(2, Card(S::Clubs, R::Ace)), "M2"},
        {"the end of a trick not played", msg::TrickEnd(2, 1, 0)},
        {"a trick won by no seat", msg::TrickEnd(9, 1, 0)},
        {"a second hokm", msg::TrumpChosen(S::Spades, 2)},
        {"a hand for another seat", msg::YourHand(3, 2, StandardHand())},
        {"a hand of twelve", msg::YourHand(1, 2, {hand.begin(), hand.end() - 1})},
        {"a hand with a card twice", msg::YourHand(1, 2, std::vector<Card>(13, Card(S::Clubs, R::Two)))},
        {"another seat's game state", msg::GameState(3, StandardHand(), "Hearts", 0, 0, 0, 0, 2, 2, {})},
        {"a game state trick of no seat",
         msg::GameState(1, StandardHand(), "Hearts", 0, 0, 0, 0, 2, 2, {{7, Card(S::Clubs, R::Two)}})},
        {"not json", "{nope"},
        {"no event name", R"({"player":2})"},
        {"an unknown event", R"({"eventName":"teleport","player":2})"},
        {"fields of the wrong type", R"({"eventName":"card_played","player":"two","card":[1,2]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so that the drop logged for one message cannot count for
        // the next.
        LogRecorder log;
        Event(c.text, c.matchId);
        EXPECT_EQ(online->currentState(), GameState::Playing);
        EXPECT_EQ(online->nextTurn(), 2);
        EXPECT_EQ(online->myPlace(), 1);
        EXPECT_EQ(SortedFaces(online->playerCards()), SortedFaces(hand));
        EXPECT_TRUE(online->trickCards().empty());
        EXPECT_EQ(TrickCardCount(), 0);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(HandCount(p), 13) << p;
        EXPECT_GE(log.Count("dropped"), 1);
    }
    // A card for the user that the user does not hold is dropped, and the
    // table asks the server for the state of the game.
    Event(msg::CardPlayed(2, Card(S::Spades, R::King)));
    // These cards bring the turn to the user, so that the next message is refused for its card and
    // not for its turn.
    Event(msg::CardPlayed(3, Card(S::Spades, R::Two)));
    Event(msg::CardPlayed(4, Card(S::Spades, R::Three)));
    server.received.clear();
    Event(msg::CardPlayed(1, Card(S::Spades, R::Ace), true));
    // The ace of spades is not in the hand, so no card is taken from it and the turn stays with
    // the user. Asking for the game state once is the whole reaction.
    EXPECT_EQ(online->playerCards().size(), 13u);
    EXPECT_EQ(online->nextTurn(), 1);
    EXPECT_EQ(SentWithOp(12).size(), 1u);
    // The game goes on from the server's game state.
    Event(msg::GameState(1, hand, "Hearts", 0, 0, 0, 0, 2, 1,
                         {{2, Card(S::Spades, R::King)}, {3, Card(S::Spades, R::Two)}, {4, Card(S::Spades, R::Three)}}));
    // The state repeats the trick and gives the user the turn, and from there a click, its echo
    // and the trick's end work as in normal play.
    ASSERT_TRUE(online->CardClicked(Card(S::Spades, R::Five)));
    Event(msg::CardPlayed(1, Card(S::Spades, R::Five)));
    Event(msg::TrickEnd(2, 0, 1));
    EXPECT_EQ(online->nextTurn(), 2);
}

TEST_F(OnlineManagerTest, MessagesBeforeTheFirstHandAreDropped) {
    // All of these are well formed and belong to this match. They are refused because the user has
    // no seat yet; that holds for the game state too, although it names one.
    const std::string early[] = {
        msg::CardPlayed(1, Card(S::Clubs, R::Two)), msg::TrumpChosen(S::Clubs, 1), msg::TrickEnd(1, 1, 0),
        msg::RoundEnd(1, 1, 0), msg::MatchEnd("teamA"), R"({"eventName":"new_round","round":2})",
        msg::GameState(1, StandardHand(), "Hearts", 0, 0, 0, 0, 1, 1, {}),
    };
    for (const std::string& text : early) Event(text);
    // Zero for the round and the place is the state before a first hand, so new_round and the game
    // state have set neither.
    EXPECT_EQ(online->round(), 0);
    EXPECT_EQ(online->myPlace(), 0);
    EXPECT_FALSE(ui->endGamePanel()->shown());
    EXPECT_EQ(TrickCardCount(), 0);
    // The first hand still sets the table up.
    DealRound(2, 1, S::Hearts);
    // The dropped messages have left nothing behind: the user sits at place 2, not at place 1 as
    // the early game state said.
    EXPECT_EQ(online->myPlace(), 2);
    EXPECT_EQ(HandCount(0), 13);
}

// A scene deletes its children in its own order: the table view may go
// before the controller, which must then neither keep nor use it.
TEST_F(OnlineManagerTest, TheTableViewGoingFirstLeavesTheControllerWithoutIt) {
    DealRound(1, 2, S::Hearts);
    // This is the reverse of the fixture's own order, where the controller goes first. The
    // controller's pointer has to become null with the view.
    ui.reset();
    EXPECT_EQ(online->uiManager(), nullptr);
    // A valid card and a second of frames reach the controller without a view, so the paths for
    // events and for time must both cope with a null one.
    Event(msg::CardPlayed(2, Card(S::Hearts, R::Two)));
    Advance(1);
    // The controller must also take itself off the client when it is destroyed with no view and
    // without EndScreen having been called. The fixture's destructor then finds both pointers
    // empty, which its resets allow.
    online.reset();
    EXPECT_EQ(h.client().onlineManager, nullptr);
}

}  // namespace
}  // namespace hokm::client::testing
