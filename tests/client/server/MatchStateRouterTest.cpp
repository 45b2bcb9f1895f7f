// Reading match messages: event names, suit and rank texts, every event's
// call on the online game, and what happens without a game.
#include <gtest/gtest.h>

#include "RecordingGame.h"
#include "client/server/MatchStateRouter.h"

namespace hokm::client {
namespace {

using testing::RecordingGame;

// What one message caused. The starting values mean "nothing happened": no calls, no round count
// sent, and -1 for a place that was never set.
struct Routed {
    std::vector<std::string> calls;
    int roundCounts = 0;
    int myPlace = -1;
};

// Routes one message to a fresh recorder and returns its effects. Without a game only the game
// pointer is null; the place and the round count callback stay connected, so tests can see what
// the router still does. The calls are copied out because the recorder ends with this function.
Routed Route(const std::string& text, bool withGame = true) {
    RecordingGame game;
    Routed out;
    MatchStateRouter::Target target;
    target.game = withGame ? &game : nullptr;
    target.myPlace = &out.myPlace;
    target.sendRoundCount = [&out] { ++out.roundCounts; };
    MatchStateRouter::Route(text, 0, target);
    out.calls = game.calls;
    return out;
}

// A card message for player 3, played automatically, so the recorded line always starts with
// "OnPlayCard 3" and ends with " 1"; only suit and rank vary.
std::string Played(const std::string& suit, const std::string& value) {
    return R"({"eventName":"card_played","player":3,"card":{"suit":")" + suit + R"(","value":")" + value +
           R"("},"auto_played":true})";
}

// One message for each event and the exact line it must produce. Numbers are in the order of the
// call's parameters, not of the message: the trump event names player 2 and Hearts, and is
// recorded as "HokmSelected 3 2".
TEST(MatchStateRouterTest, EveryEventCallsItsOperation) {
    struct Case {
        std::string text;
        std::string call;
    };
    // The first two cases differ only in the key, as both "event" and "eventName" are accepted.
    // The new round gives its leader as text, which must not stop the event from being read.
    const Case cases[] = {
        {R"({"event":"card_played","player":3,"card":{"suit":"Spades","value":"10"},"auto_played":true})",
         "OnPlayCard 3 2 10 1"},
        {R"({"eventName":"card_played","player":3,"card":{"suit":"Spades","value":"10"},"auto_played":true})",
         "OnPlayCard 3 2 10 1"},
        {R"({"eventName":"trump_chosen","trump":"Hearts","player":2})", "HokmSelected 3 2"},
        {R"({"eventName":"trick_end","winner":3,"scores":{"teamA":4,"teamB":2}})", "EndTrickOnline 3 4 2"},
        {R"({"eventName":"round_end","round":1,"winner":"teamA","scoreA":2,"scoreB":0})", "EndRound 1 teamA 2 0"},
        {R"({"eventName":"new_round","round":2,"leader":"3"})", "SetRound 2"},
        {R"({"eventName":"match_end","winner":"teamB"})", "EndGame teamB"},
        {R"({"eventName":"ping","current_tick":17})", "ReceivedPing 17"},
        {R"({"eventName":"player_left","seat":3,"user_id":"U3"})", "PlayerLeft 3 U3"},
        {R"({"eventName":"chat","id":5,"isChat":true,"tab":2,"player":1})", "ChatReceived 5 1 2 1"},
        {R"({"eventName":"gift","id":3,"from":1,"to":2})", "GiftReceived 3 1 2"},
        {R"({"eventName":"game_state","player_index":3,"turn":2,"trick":[{"player":1,"card":{"suit":"Clubs","value":"K"}}]})",
         "SetupGameStateAfteReJoin 3 2 1"},
    };
    for (const Case& c : cases) {
        const Routed r = Route(c.text);
        // Asserted, since the next check would read past the end of an empty list.
        ASSERT_EQ(r.calls.size(), 1u) << c.text;
        EXPECT_EQ(r.calls[0], c.call) << c.text;
    }
}

// An unreadable card still reaches the game, with fallback values instead of an error. Suits must
// match exactly, so "hearts" and "Joker" both become 0, the number of Clubs. Texts outside "2" to
// "10", J, Q, K and A become rank 2, including "1" and "11".
TEST(MatchStateRouterTest, SuitAndRankTextsReadLeniently) {
    struct Case {
        const char* suit;
        const char* value;
        int suitNumber, rank;
    };
    const Case cases[] = {
        {"Clubs", "2", 0, 2},  {"Diamonds", "9", 1, 9}, {"Spades", "J", 2, 11}, {"Hearts", "Q", 3, 12},
        {"Hearts", "K", 3, 13}, {"Hearts", "A", 3, 14},  {"Hearts", "1", 3, 2},  {"Hearts", "11", 3, 2},
        {"Hearts", "x", 3, 2},  {"Hearts", "", 3, 2},    {"hearts", "5", 0, 5},  {"HEARTS", "5", 0, 5},
        {"Joker", "7", 0, 7},
    };
    for (const Case& c : cases) {
        const Routed r = Route(Played(c.suit, c.value));
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0], "OnPlayCard 3 " + std::to_string(c.suitNumber) + " " + std::to_string(c.rank) + " 1")
            << c.suit << " " << c.value;
    }
}

// The recorded line holds the player's index, the leader and the number of cards, here 2, 4 and 2.
// It says nothing about the order of the cards.
TEST(MatchStateRouterTest, TheHandComesInTheOrderReceivedAndSetsThePlace) {
    const Routed r = Route(R"({"eventName":"your_hand","hand":[{"suit":"Hearts","value":"A"},{"suit":"Clubs",)"
                           R"("value":"10"}],"player_index":2,"leader":4,"player_names":["a","ai_2","c","ai_4"],)"
                           R"("player_ids":["U1","ai_2","U3","ai_4"]})");
    EXPECT_EQ(r.calls, std::vector<std::string>{"StartNewGame 2 4 2"});
    EXPECT_EQ(r.myPlace, 2);
    // Converts the same two cards directly, because their order cannot be seen in the recorded
    // line.
    const std::vector<Card> cards = MatchStateRouter::CardsOf({{"Hearts", "A"}, {"Clubs", "10"}});
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].CardSuit, Suit::Hearts);
    EXPECT_EQ(cards[0].CardRank, Rank::Ace);
    EXPECT_EQ(cards[1].CardRank, Rank::Ten);

    // Missing keys are read as defaults: leader 0 and an empty hand, and the game is still
    // started.
    const Routed empty = Route(R"({"eventName":"your_hand","player_index":1})");
    EXPECT_EQ(empty.calls, std::vector<std::string>{"StartNewGame 1 0 0"}) << "no hand key: no cards";
}

// The callback has to run even when there is no game to restore, so the answer to the server does
// not depend on the game pointer.
TEST(MatchStateRouterTest, GameStateAlwaysAnswersWithTheRoundCount) {
    for (bool withGame : {true, false}) {
        const Routed r = Route(R"({"eventName":"game_state","player_index":1})", withGame);
        EXPECT_EQ(r.roundCounts, 1) << withGame;
        EXPECT_EQ(r.calls.size(), withGame ? 1u : 0u);
    }
}

// These fields are optional and add a second call only when present. Order counts: a round is set
// before its commitment arrives and ended before its seed is shown, but at the end of the match
// the seed comes first and EndGame last.
TEST(MatchStateRouterTest, CommitmentsSeedsAndSeatStatesReachTheGameWhereTheServerSendsThem) {
    struct Case {
        const char* text;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {R"({"eventName":"match_started","leader":2,"round":1,"commitment":"c1"})", {"DealCommitted 1 c1"}},
        {R"({"eventName":"new_round","round":2,"leader":"3","commitment":"c2"})", {"SetRound 2", "DealCommitted 2 c2"}},
        {R"({"eventName":"new_round","round":2,"leader":"3"})", {"SetRound 2"}},
        {R"({"eventName":"round_end","round":1,"winner":"teamA","scoreA":1,"scoreB":0,"seed":"s1"})",
         {"EndRound 1 teamA 1 0", "DealRevealed 1 s1"}},
        {R"({"eventName":"match_end","winner":"teamB","round":2,"seed":"s2"})", {"DealRevealed 2 s2", "EndGame teamB"}},
        {R"({"eventName":"match_end","winner":"teamB"})", {"EndGame teamB"}},
        {R"({"eventName":"seat_state","player":3,"state":"reconnecting","grace_ms":30000})",
         {"SeatStateChanged 3 reconnecting"}},
    };
    // Compares the whole list, so a missing, extra or swapped call fails.
    for (const Case& c : cases) EXPECT_EQ(Route(c.text).calls, c.calls) << c.text;
}

TEST(MatchStateRouterTest, NothingHappensForWhatIsNotAKnownEventOrWithoutAGame) {
    // Covers text that is not JSON, JSON that is not an object, a missing, empty or numeric name,
    // and a name in the wrong case. "choose_trump" and a "match_started" without a commitment are
    // well formed but give the game nothing to do.
    for (const char* text : {"", "nonsense", "[]", "{}", R"({"eventName":""})", R"({"eventName":5})",
                             R"({"eventName":"Card_Played","player":1})", R"({"eventName":"choose_trump","leader":2})",
                             R"({"eventName":"match_started","leader":2})", R"({"eventName":"bogus"})"}) {
        const Routed r = Route(text);
        EXPECT_TRUE(r.calls.empty()) << text;
        EXPECT_EQ(r.roundCounts, 0) << text;
        // The place must stay untouched as well, so a bad message cannot move the player to
        // another seat.
        EXPECT_EQ(r.myPlace, -1) << text;
    }
    // The place is stored separately from the game call, so it is set here although StartNewGame
    // has nobody to receive it.
    const Routed withoutGame = Route(R"({"eventName":"your_hand","player_index":3})", false);
    EXPECT_EQ(withoutGame.myPlace, 3) << "the place is kept even with no game running";
    EXPECT_TRUE(Route(Played("Hearts", "A"), false).calls.empty());
}

}  // namespace
}  // namespace hokm::client
