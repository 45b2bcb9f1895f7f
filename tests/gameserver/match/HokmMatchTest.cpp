/*
 * Plays matches through the hub on a manual clock and checks what the players, the ledger and the
 * matchmaker get to see. Messages go in as envelopes, the clock is advanced by hand, and the
 * answers are read per session; the Client objects apply the events so that a test can pick legal
 * moves. Reading consumes: what one call has taken is not returned again, so the order of taking
 * errors, events and game states matters. A referee with its own copy of the hands and scores
 * checks one full match event by event, while other tests begin from a dealt match and try
 * time-outs, refusals, rejoins, gifts and floods. The last ones cover computer seats, matchmaking
 * and players who stay away.
 */
#include <algorithm>
#include <set>

#include "MatchHubFixture.h"
#include "rules/AIStrategy.h"

namespace hokm::server::testing {
namespace {

using protocol::OpCode;
using protocol::PlayCard;

// Makes a new object at each call, so two conversions of the same card are equal in suit and rank
// but are not the same pointer.
CardPtr ToCardPtr(const PlayCard& c) { return std::make_shared<Card>(c.ToCard()); }

// Adds the cards in playing order and turns 1-based players into 0-based seats, so a trick led by
// player 3 starts with seat 2.
TrickMap ToTrick(const std::vector<protocol::TrickItem>& items) {
    TrickMap trick;
    for (const auto& item : items) trick.Add(item.player - 1, ToCardPtr(item.card));
    return trick;
}

// Checks the shared event stream of a match as a referee would.
struct Referee {
    // What each seat still holds by the referee's own count: filled at the deal and reduced by
    // each card_played, independently of the clients' hands.
    std::array<std::vector<PlayCard>, 4> hands;
    // A place from 1 to 4; 0 until the first deal has been seen. The same numbering holds for
    // turn.
    int leader = 0;
    int turn = 0;
    Suit trump = Suit::Clubs;
    std::vector<protocol::TrickItem> trick;
    // Index 0 is team A, places 1 and 3, and index 1 is team B, places 2 and 4. The count starts
    // afresh at each deal, while score runs through the whole match.
    std::array<int, 2> tricks{};
    std::array<int, 2> score{};
    int round = 1;
    int cardsPlayed = 0;
    int roundsEnded = 0;
    std::string expect = "choose_trump";  // the next shared event

    // Needs all four clients to have applied their hands first. Thirteen cards each and 52
    // different ones together mean that no card is missing or dealt twice: a single duplicate
    // would leave 51 in the set.
    void OnHands(const std::array<Client, 4>& clients) {
        std::set<std::pair<std::string, std::string>> all;
        for (int seat = 0; seat < 4; ++seat) {
            hands[seat] = clients[seat].hand;
            EXPECT_EQ(hands[seat].size(), 13u);
            EXPECT_EQ(clients[seat].place, seat + 1);
            EXPECT_EQ(clients[seat].leader, clients[0].leader);
            for (const auto& c : hands[seat]) all.insert({c.suit, c.value});
        }
        EXPECT_EQ(all.size(), 52u) << "the four hands are one whole deck";
        leader = clients[0].leader;
        // Cleared here and not at round_end, because the round_end branch still needs the counts
        // to work out the points.
        tricks = {0, 0};
    }

    // A small state machine: each branch checks that the event was due, updates the referee's own
    // state and sets what must come next. An event at the wrong time is reported but still
    // followed. Only a card missing from the hand leaves the function early, with the state
    // unchanged.
    void On(const Event& e) {
        std::string name = e.name();
        if (expect == "trick_end" && name != "trick_end") ADD_FAILURE() << "expected trick_end, got " << name;
        if (name == "choose_trump") {
            EXPECT_EQ(expect, "choose_trump");
            EXPECT_EQ(e.data["leader"], leader);
            expect = "trump_chosen";
        } else if (name == "trump_chosen") {
            EXPECT_EQ(expect, "trump_chosen");
            EXPECT_EQ(e.data["player"], leader);
            EXPECT_EQ(e.opCode, static_cast<int>(OpCode::ChooseTrump));
            trump = protocol::SuitFromServerString(e.data["trump"].get<std::string>());
            turn = leader;
            expect = "card_played";
        } else if (name == "card_played") {
            EXPECT_EQ(expect, "card_played");
            auto played = protocol::DecodeAs<protocol::GenericEvent>(e.data);
            EXPECT_EQ(played.player, turn);
            // The test moves as soon as it is someone's turn, so a card played by the server would
            // mean a seat was wrongly treated as absent or late.
            EXPECT_FALSE(played.auto_played);
            auto& hand = hands[played.player - 1];
            auto it = std::find(hand.begin(), hand.end(), played.card);
            ASSERT_NE(it, hand.end()) << "played a card it does not hold";
            std::vector<CardPtr> held;
            for (const auto& c : hand) held.push_back(ToCardPtr(c));
            // Picked from held by its position in the hand instead of being converted again, so
            // the rule check gets the very object that is in the list.
            CardPtr card = held[static_cast<std::size_t>(it - hand.begin())];
            // Judged before the card leaves the hand and joins the trick. Whether suit had to be
            // followed depends on both as they stood when the card was chosen.
            EXPECT_TRUE(IsValidPlay(held, card, ToTrick(trick)));
            hand.erase(it);
            trick.push_back({played.player, played.card});
            ++cardsPlayed;
            // Goes round the table: 3 % 4 + 1 is 4, and 4 % 4 + 1 is back to 1.
            turn = turn % 4 + 1;
            if (trick.size() == 4) expect = "trick_end";
        } else if (name == "trick_end") {
            // Worked out by the rules from the referee's own trick and trump, then compared with
            // what the server announced.
            int winner = TrickWinner(ToTrick(trick), trump) + 1;
            EXPECT_EQ(e.data["winner"], winner);
            // Player 3 gives (3 - 1) % 2 = 0, team A; player 4 gives 1, team B.
            ++tricks[(winner - 1) % 2];
            EXPECT_EQ(e.data["scores"]["teamA"], tricks[0]);
            EXPECT_EQ(e.data["scores"]["teamB"], tricks[1]);
            trick.clear();
            turn = winner;
            // Seven of the thirteen tricks decide the round, so both teams can't get there. At 6
            // to 6 the last trick is still played; at 7 to 2 the round ends with cards left in the
            // hands.
            expect = std::max(tricks[0], tricks[1]) == 7 ? "round_end" : "card_played";
        } else if (name == "round_end") {
            EXPECT_EQ(expect, "round_end");
            int team = tricks[0] == 7 ? 1 : 2;
            // The winner's tricks come first, then the loser's: for team 2 these are tricks[1] and
            // tricks[0]. The hakem is passed as a 0-based seat, while the team stays 1 or 2.
            score[team - 1] += RoundPoints(tricks[team - 1], tricks[2 - team], leader - 1, team);
            EXPECT_EQ(e.data["round"], round);
            EXPECT_EQ(e.data["winner"], team == 1 ? "teamA" : "teamB");
            EXPECT_EQ(e.data["scoreA"], score[0]);
            EXPECT_EQ(e.data["scoreB"], score[1]);
            ++roundsEnded;
            // One combined value for two permitted successors. Both branches compare with the
            // whole string; which of the two comes depends on whether the match is decided.
            expect = "new_round|match_end";
        } else if (name == "new_round") {
            EXPECT_EQ(expect, "new_round|match_end");
            // The increment is part of the check: after round 1 the event must say 2, and round
            // keeps that value for the next round_end.
            EXPECT_EQ(e.data["round"], ++round);
            expect = "choose_trump";
        } else if (name == "match_end") {
            EXPECT_EQ(expect, "new_round|match_end");
            expect = "nothing";
        } else if (name != "match_started") {
            ADD_FAILURE() << "unexpected event " << name;
        }
    }
};

// The four clients act the moment the referee expects a choice or a card, so the whole match runs
// without a time-out. The referee follows client 0's events, once these have been shown to equal
// the others'.
TEST_F(MatchHubTest, FourHumansPlayAMatchToItsEndWithEveryEventChecked) {
    std::string id = FourHumanMatch(2);  // two rounds
    std::array<Client, 4> clients;
    for (int seat = 0; seat < 4; ++seat) {
        clients[seat].who = User(seat + 1);
        auto joined = Take(clients[seat].who);
        ASSERT_FALSE(joined.empty());
        const json& match = joined.front().at("match");
        EXPECT_EQ(joined.front()["cid"], "j");
        EXPECT_EQ(match["match_id"], id);
        EXPECT_TRUE(match["authoritative"].get<bool>());
        EXPECT_EQ(match["self"]["user_id"], clients[seat].who.userId);
        // The players join in seat order, and each is told the size with itself counted: 1, 2, 3
        // and then 4.
        EXPECT_EQ(match["size"], seat + 1);
        // Take has moved this session's read position past the first match events. Setting it back
        // to 0 lets the loop below receive them.
        seen[clients[seat].who.sessionId] = 0;  // read the match events again below
    }
    Referee referee;
    bool ended = false;
    for (int step = 0; step < 2000 && !ended; ++step) {
        std::array<std::vector<Event>, 4> events;
        for (int seat = 0; seat < 4; ++seat) events[seat] = TakeEvents(clients[seat].who);
        // Everything but the hands reaches all four players alike.
        auto shared = [](std::vector<Event> list) {
            // The list is passed by value, so the hands are dropped from a copy and stay in events
            // for the dealing step below.
            std::erase_if(list, [](const Event& e) { return e.name() == "your_hand"; });
            return list;
        };
        for (int seat = 1; seat < 4; ++seat) {
            auto a = shared(events[0]), b = shared(events[seat]);
            // Fatal on a mismatch, because the loop indexes both lists with the same i.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].data, b[i].data);
        }
        bool dealt = false;
        for (const Event& e : events[0]) {
            if (e.name() == "your_hand") {
                // At client 0's hand all four clients get theirs before the referee looks, since
                // it checks the deck as a whole. Waiting for each client's own turn in the stream
                // would show it an incomplete deal.
                for (int seat = 0; seat < 4; ++seat) {
                    for (const Event& own : events[seat]) {
                        if (own.name() == "your_hand") {
                            clients[seat].Apply(own);
                            EXPECT_EQ(own.data["player_ids"], json({"user1", "user2", "user3", "user4"}));
                        }
                    }
                }
                referee.OnHands(clients);
                dealt = true;
                continue;
            }
            referee.On(e);
            // Client 0's copy is applied to all four clients. That is sound because the shared
            // events were compared above and found equal.
            for (auto& c : clients) c.Apply(e);
            if (e.name() == "match_end") ended = true;
        }
        (void)dealt;
        if (ended) break;
        // The one who must act acts at once; otherwise let time pass.
        if (referee.expect == "trump_chosen") {
            Client& hakem = clients[referee.leader - 1];
            SendOp(hakem.who, id, OpCode::ChooseTrump, {{"eventName", "trump_chosen"}, {"trump", "Spades"}});
        } else if (referee.expect == "card_played") {
            Client& c = clients[referee.turn - 1];
            SendOp(c.who, id, OpCode::PlayCard, CardBody(c.LegalCard(), c.place));
        } else {
            // Covers the waits where no player has to act, above all the pause between round_end
            // and the next deal.
            hub.AdvanceTime(settings.roundEndPauseMs);
        }
    }
    ASSERT_TRUE(ended);
    EXPECT_GE(referee.roundsEnded, 1);
    // The match ends between rounds, and rounds end on a full trick, so the number of cards played
    // is a multiple of four.
    EXPECT_EQ(referee.cardsPlayed % 4, 0);
    // With two rounds to win, the winning side must have reached at least 2 points. It may have
    // more, since a round can bring more than one.
    EXPECT_TRUE(std::max(referee.score[0], referee.score[1]) >= 2);
    ASSERT_EQ(ledger.results.size(), 1u);
    const MatchResult& r = ledger.results[0];
    EXPECT_EQ(r.matchId, id);
    EXPECT_EQ(r.stake, 2);
    EXPECT_EQ(r.roundCount, 2);
    EXPECT_EQ(r.userIds, (std::array<std::string, 4>{"user1", "user2", "user3", "user4"}));
    EXPECT_EQ(r.winningTeam, referee.score[0] > referee.score[1] ? 1 : 2);
    EXPECT_EQ(r.scoreA, referee.score[0]);
    EXPECT_EQ(r.scoreB, referee.score[1]);
    EXPECT_FALSE(r.resigned);
    for (auto& c : clients) EXPECT_TRUE(ErrorsIn(Take(c.who)).empty());
    // A finished match goes after its grace, and is then not found.
    hub.AdvanceTime(settings.finishedGraceMs);
    EXPECT_EQ(hub.ActiveMatches(), 0u);
    // The finished match has left the hub by now, so the same id that let this player join before
    // is answered with an error.
    Send(User(1), {{"cid", "r"}, {"match_join", {{"match_id", id}}}});
    auto errors = ErrorsIn(Take(User(1)));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not found"), std::string::npos);
}

// A four-human match dealt and waiting for the hokm; clients know their hands.
class DealtMatchTest : public MatchHubTest {
protected:
    std::string id;
    std::array<Client, 4> clients;
    int observer = 0;  // whose events Pump returns
    void SetUp() override {
        id = FourHumanMatch(4);  // three rounds
        for (int seat = 0; seat < 4; ++seat) {
            clients[seat].who = User(seat + 1);
            Pump();
        }
    }
    // Updates all four clients but returns the events of one, the observer, without the hands. A
    // test can thus count what the table heard without getting every event four times. The events
    // are consumed, so a second call right after returns nothing.
    std::vector<Event> Pump() {
        std::vector<Event> shared;
        for (int seat = 0; seat < 4; ++seat) {
            for (const Event& e : TakeEvents(clients[seat].who)) {
                clients[seat].Apply(e);
                if (seat == observer && e.name() != "your_hand") shared.push_back(e);
            }
        }
        return shared;
    }
    // The leader is a place from 1 to 4, so place 1 is clients[0]. Valid once SetUp has applied
    // the first hand.
    Client& Hakem() { return clients[clients[0].leader - 1]; }
    Client& Turn() { return clients[clients[0].turn - 1]; }
    // Pumps at the end so that the clients know the trump and whose turn it is; Turn() and
    // LegalCard() depend on that. The trump_chosen event is used up here and won't show in the
    // test's next Pump.
    void ChooseHokm(const char* suit) {
        SendOp(Hakem().who, id, OpCode::ChooseTrump, {{"eventName", "trump_chosen"}, {"trump", suit}});
        Pump();
    }
    void PlayLegal() {
        Client& c = Turn();
        SendOp(c.who, id, OpCode::PlayCard, CardBody(c.LegalCard(), c.place));
        Pump();
    }
    // Reads with Take and leaves the Client untouched. Other messages waiting for that session are
    // consumed and dropped, so pump first if the client still has to hear of them.
    json GameState(Client& c) {
        SendOp(c.who, id, OpCode::GetGameState, {{"player_index", 1}});
        for (const json& e : Take(c.who)) {
            if (!e.contains("match_data")) continue;
            json data = json::parse(e["match_data"]["data"].get<std::string>());
            if (data["eventName"] == "game_state") return data;
        }
        // An empty return here is a null json, which callers can tell from a real answer with
        // is_null().
        return {};
    }
};

TEST_F(DealtMatchTest, HokmTimeOutChoosesWithTheStrategyAndOpElevenRestartsTheClock) {
    Client& hakem = Hakem();
    // Someone else cannot reset the hakem's clock.
    Client& other = clients[hakem.place % 4];
    SendOp(other.who, id, OpCode::ResetTrumpTime, {{"eventName", "trump_chosen"}, {"trump", ""}});
    // Exactly one refusal reaches the sender, and the hakem's own clock goes on unchanged.
    EXPECT_EQ(ErrorsIn(Take(other.who)).size(), 1u);

    hub.AdvanceTime(settings.hokmLimitMs - 100);
    SendOp(hakem.who, id, OpCode::ResetTrumpTime, {{"eventName", "trump_chosen"}, {"trump", ""}});
    // With a limit of L this is 2L - 200 ms after the first start, well past the old deadline but
    // still 100 ms short of the new one.
    hub.AdvanceTime(settings.hokmLimitMs - 100);
    auto events = Pump();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const Event& e) { return e.name() == "trump_chosen"; }))
        << "the reset gave the hakem a fresh clock";
    // Completes one full limit counted from the reset, so the choice must come now.
    hub.AdvanceTime(100);
    events = Pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name(), "trump_chosen");
    // The strategy chooses from the hakem's first five cards. The hand must therefore still be in
    // dealt order, which holds here because no card has been played.
    std::vector<CardPtr> firstFive;
    for (int i = 0; i < 5; ++i) firstFive.push_back(ToCardPtr(hakem.hand[static_cast<std::size_t>(i)]));
    EXPECT_EQ(events[0].data["trump"], protocol::SuitToServerString(AIStrategy::ChooseHokm(firstFive)));
    EXPECT_EQ(events[0].data["player"], hakem.place);
}

TEST_F(DealtMatchTest, HokmClockResetsAreLimitedPerRound) {
    // The permitted resets are used up without the clock moving, so the refusal below comes from
    // the count and not from a time-out.
    for (int i = 0; i < settings.hokmResetLimit; ++i) {
        SendOp(Hakem().who, id, OpCode::ResetTrumpTime, {{"eventName", "trump_chosen"}, {"trump", ""}});
    }
    EXPECT_TRUE(ErrorsIn(Take(Hakem().who)).empty());
    SendOp(Hakem().who, id, OpCode::ResetTrumpTime, {{"eventName", "trump_chosen"}, {"trump", ""}});
    EXPECT_EQ(ErrorsIn(Take(Hakem().who)), std::vector<std::string>{"No more hokm clock resets this round"});
}

TEST_F(DealtMatchTest, ATimedOutTurnIsPlayedForThePlayer) {
    ChooseHokm("Hearts");
    Client& first = Turn();
    // One millisecond short of the limit nothing may happen; the next millisecond brings the card.
    // Together the two steps fix the exact limit.
    hub.AdvanceTime(settings.turnLimitMs - 1);
    EXPECT_TRUE(Pump().empty());
    hub.AdvanceTime(1);
    auto events = Pump();
    ASSERT_EQ(events.size(), 1u);
    auto played = protocol::DecodeAs<protocol::GenericEvent>(events[0].data);
    EXPECT_EQ(played.eventName, "card_played");
    EXPECT_EQ(played.player, first.place);
    EXPECT_TRUE(played.auto_played);
    // Thirteen cards less one. The reference still means the player who was on turn, although the
    // turn has moved on by now.
    EXPECT_EQ(first.hand.size(), 12u) << "the auto-played card came from the player's hand";
}

TEST_F(DealtMatchTest, BadCardsAreRefusedWithNothingChanged) {
    ChooseHokm("Hearts");
    PlayLegal();  // a led card, so suit can be followed or not
    Client& turn = Turn();
    Client& notTurn = clients[turn.place % 4];
    // A snapshot of the state as the server tells it, compared again after all the refusals. It
    // would show a changed hand, trick, turn or score even where no event was sent.
    json before = GameState(turn);
    ASSERT_FALSE(before.is_null());
    // One bad message: who sends it, its body and the exact error expected. The sender is a
    // pointer because the first case comes from a player who is not on turn.
    struct Case {
        const char* what;
        Client* sender;
        json body;
        const char* error;
    };
    PlayCard offSuit = turn.OffSuitCard();
    // No card is dealt twice, so a card from the neighbour's hand can't also be in the hand of the
    // player on turn.
    PlayCard foreign = notTurn.hand.front();
    std::vector<Case> cases = {
        {"out of turn, even naming the turn's seat", &notTurn, CardBody(notTurn.LegalCard(), turn.place), "Not your turn"},
        {"a card from another hand", &turn, CardBody(foreign, turn.place), "That card is not in your hand"},
        {"unknown suit text", &turn, CardBody({"hearts", "A"}, turn.place), "Unknown card"},
        {"rank out of range", &turn, CardBody({"Hearts", "11"}, turn.place), "Unknown card"},
        {"rank not in its written form", &turn, CardBody({"Hearts", "02"}, turn.place), "Unknown card"},
        {"not JSON", &turn, json("not an object"), "Match data must be a JSON object"},
    };
    // Added only if the hand allows it. OffSuitCard gives an empty suit when there is no such card
    // to try, and the case would then test something else.
    if (!offSuit.suit.empty()) cases.push_back({"off suit", &turn, CardBody(offSuit, turn.place), "You must follow the led suit"});
    for (const Case& c : cases) {
        SendOp(c.sender->who, id, OpCode::PlayCard, c.body);
        // The whole list is compared, so an additional error would fail the test as well as a
        // wrong text.
        EXPECT_EQ(ErrorsIn(Take(c.sender->who)), std::vector<std::string>{c.error}) << c.what;
        EXPECT_TRUE(Pump().empty()) << c.what << ": nobody hears of it";
    }
    EXPECT_EQ(GameState(turn), before);
    PlayLegal();
    // The card led at the start and this one. None of the refused cards has entered the trick.
    EXPECT_EQ(clients[0].trick.size(), 2u) << "the right card still goes through";
}

TEST_F(DealtMatchTest, OpCodesBeyond32BitsAreUnknownNotCutDown) {
    Client& c = clients[0];
    // 2^32 + 12 would read as op 12 (game state) and 2^32 + 13 as op 13 (resign) if cut to 32 bits.
    for (std::uint64_t op : {4294967308ull, 4294967309ull, 18446744073709551615ull}) {
        // The envelope is built by hand because these numbers have no OpCode to pass to SendOp.
        // The value 4294967308 is 4294967296 + 12.
        hub.HandleEnvelope(c.who, {{"match_data_send", {{"match_id", id}, {"op_code", op}, {"data", "{\"id\":\"x\"}"}}}});
        hub.AdvanceTime(0);
        // Taken once and examined twice: for the error that must be there and for the events that
        // must not.
        auto answers = Take(c.who);
        EXPECT_EQ(ErrorsIn(answers), std::vector<std::string>{"Unknown op code"}) << op;
        EXPECT_TRUE(EventsIn(answers).empty()) << op;
    }
    // The negative counterpart: -4294967296 + 12, whose low 32 bits also read as 12.
    hub.HandleEnvelope(c.who, {{"match_data_send", {{"match_id", id}, {"op_code", -4294967284LL}, {"data", "{}"}}}});
    hub.AdvanceTime(0);
    EXPECT_EQ(ErrorsIn(Take(c.who)), std::vector<std::string>{"Unknown op code"});
    EXPECT_TRUE(ledger.results.empty()) << "nobody resigned";
}

TEST_F(DealtMatchTest, RejoinRestoresTheSeatAndGameStateDescribesTheTrick) {
    ChooseHokm("Diamonds");
    PlayLegal();
    PlayLegal();
    Client& leaver = Turn();
    // A copy of the first session's presence. It is used at the end, when that session tries to
    // speak for the seat again.
    Presence old = leaver.who;
    // Pump returns the observer's events, and the closed session is no witness, so the next seat
    // round the table takes the part.
    observer = leaver.place % 4;
    hub.SessionClosed(old);
    hub.AdvanceTime(0);
    auto left = Pump();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name(), "seat_state");
    EXPECT_EQ(left[0].data["player"], leaver.place);
    EXPECT_EQ(left[0].data["state"], "reconnecting");
    // The absent seat is played by the server after a computer player's delay.
    hub.AdvanceTime(settings.botMoveMaxMs);
    auto played = Pump();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].data["player"], leaver.place);
    EXPECT_TRUE(played[0].data["auto_played"].get<bool>());

    // The same user comes back on a new session and asks for the state.
    Presence back = User(leaver.place, 1);
    // Starts reading the new session from its first message, so that the answer to the join is
    // included.
    seen[back.sessionId] = 0;
    Send(back, {{"cid", "9"}, {"match_join", {{"match_id", id}}}});
    auto joined = Take(back);
    // Two messages in this order: the answer to the join, then the seat_state event that tells the
    // table, the returning player included, that the seat is back.
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0]["match"]["self"]["session_id"], back.sessionId);
    const auto backEvents = EventsIn({joined[1]});
    ASSERT_EQ(backEvents.size(), 1u);
    EXPECT_EQ(backEvents[0].data["state"], "back");
    Client rejoined = leaver;
    rejoined.who = back;
    json state = GameState(rejoined);
    auto s = protocol::DecodeAs<protocol::GameStateData>(state);
    EXPECT_EQ(s.player_index, leaver.place);
    // Thirteen cards less the one the server played in the player's absence. That card is also the
    // third in the trick checked below.
    EXPECT_EQ(s.hand.size(), 12u);
    EXPECT_EQ(s.trump, "Diamonds");
    EXPECT_TRUE(s.trump_selected);
    // Compared with a player who stayed connected, so the restored picture must agree with what
    // the table saw.
    EXPECT_EQ(s.leader, clients[observer].leader);
    EXPECT_EQ(s.turn, clients[observer].turn);
    ASSERT_EQ(s.trick.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<protocol::TrickItem> seenTrick = clients[observer].trick;
        EXPECT_EQ(s.trick[i].player, seenTrick[i].player);
        EXPECT_EQ(s.trick[i].card, seenTrick[i].card);
    }
    EXPECT_EQ(s.scores, (protocol::Score{0, 0}));
    EXPECT_EQ(s.round_wins, (protocol::Score{0, 0}));
    // The old session no longer speaks for the seat.
    SendOp(old, id, OpCode::GetGameState, {{"player_index", leaver.place}});
    EXPECT_EQ(ErrorsIn(Take(old)), std::vector<std::string>{"Not a player of this match"});
}

// Two sessions of one account: the seat is the one that joined last. The earlier is told it
// left, hears nothing more of the match and speaks no more for the seat; it can take it back.
TEST_F(DealtMatchTest, TheSeatIsTheLatestSessionsAndTheEarlierIsToldAndRefused) {
    Client& player = clients[0];
    const Presence first = player.who;
    const Presence second = User(1, 1);
    seen[second.sessionId] = 0;
    // Empties what is waiting for the four sessions, so that the exact counts below cover just the
    // effects of the second join.
    Take(first);
    for (int seat = 1; seat < 4; ++seat) Take(clients[seat].who);
    Send(second, {{"cid", "j"}, {"match_join", {{"match_id", id}}}});

    const auto told = Take(first);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (json{{"match_presence_event",
                              {{"match_id", id},
                               {"joins", json::array()},
                               {"leaves", json::array({{{"user_id", first.userId},
                                                        {"session_id", first.sessionId},
                                                        {"username", first.username}}})}}}}));
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_TRUE(Take(clients[seat].who).empty()) << "the seat never looked away to the others";

    hub.AdvanceTime(settings.pingIntervalMs);
    EXPECT_TRUE(Take(first).empty()) << "no more of the match's events for the earlier session";
    // Passing true keeps the pings in the list. The same interval that brings the earlier session
    // nothing brings the latest one a ping, which shows where the seat's events now go.
    EXPECT_FALSE(EventsIn(Take(second), true).empty());
    SendOp(first, id, OpCode::GetGameState, {{"player_index", 1}});
    EXPECT_EQ(ErrorsIn(Take(first)), std::vector<std::string>{"Not a player of this match"});
    Client latest = player;
    latest.who = second;
    // The default of 0 is no seat, so a missing answer would fail the comparison.
    EXPECT_EQ(GameState(latest).value("player_index", 0), 1);

    // The earlier socket closing later leaves the seat alone.
    hub.SessionClosed(first);
    hub.AdvanceTime(0);
    // Had the hub looked at the account and not at the session, this close would have announced a
    // reconnecting seat to the others.
    EXPECT_TRUE(EventsIn(Take(clients[1].who)).empty());

    // Joining again takes it back, and now the other session is told.
    const Presence third = User(1, 2);
    seen[third.sessionId] = 0;
    Send(third, {{"cid", "k"}, {"match_join", {{"match_id", id}}}});
    // The same rule as before with the roles changed: the session that held the seat until now
    // gets one message, with its own id among the leaves.
    const auto secondTold = Take(second);
    ASSERT_EQ(secondTold.size(), 1u);
    EXPECT_EQ(secondTold[0]["match_presence_event"]["leaves"][0]["session_id"], second.sessionId);
}

TEST_F(DealtMatchTest, ChatAndGiftAreRelayedWithTheSendersSeat) {
    Client& sender = clients[1];
    // The sender sits in place 2 but claims to be player 4. The relayed event must carry 2, as
    // must the "from" of the gift that follows.
    SendOp(sender.who, id, OpCode::EmojiChat, {{"id", 5}, {"isChat", true}, {"tab", 2}, {"player", 4}});
    SendOp(sender.who, id, OpCode::Gift, {{"id", 3}, {"from", 4}, {"to", 1}});
    SendOp(sender.who, id, OpCode::Gift, {{"id", 3}, {"from", 2}, {"to", 9}});
    // Taken in one batch because it holds both the refusal and the sender's own copies of the
    // relayed events.
    auto mine = Take(sender.who);
    EXPECT_EQ(ErrorsIn(mine).size(), 1u) << "a gift to no seat";
    for (auto& c : clients) {
        // The sender's messages were consumed above, so its events are picked out of that batch;
        // the others are read fresh.
        auto events = &c == &sender ? EventsIn(mine) : TakeEvents(c.who);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].data, json::parse(R"({"eventName":"chat","id":5,"isChat":true,"tab":2,"player":2})"));
        EXPECT_EQ(events[0].opCode, static_cast<int>(OpCode::EmojiChat));
        EXPECT_EQ(events[1].data, json::parse(R"({"eventName":"gift","id":3,"from":2,"to":1})"));
    }
    // One charge of 30 coins, for the gift with id 3. The gift to seat 9 was refused and cost
    // nothing.
    EXPECT_EQ(ledger.gifts, (std::vector<std::pair<std::string, std::int64_t>>{{"user2", 30}}));
}

TEST_F(DealtMatchTest, AGiftIsPaidOnceAtTheServersPriceBeforeAnyoneSeesIt) {
    Client& sender = clients[2];
    // One coin below the price, so that this refusal and the success with exactly 50 coins test
    // both sides of the limit.
    ledger.giftCoins["user3"] = 49;
    const json priciest = {{"id", 4}, {"from", 3}, {"to", 1}};  // 50 coins
    SendOp(sender.who, id, OpCode::Gift, priciest);
    EXPECT_EQ(ErrorsIn(Take(sender.who)), std::vector<std::string>{"Not enough coins for this gift (50 coins)."});
    for (auto& c : clients) EXPECT_TRUE(TakeEvents(c.who).empty()) << "one coin short: nobody sees it";
    EXPECT_TRUE(ledger.gifts.empty());

    ledger.giftCoins["user3"] = 50;
    SendOp(sender.who, id, OpCode::Gift, priciest);
    SendOp(sender.who, id, OpCode::Gift, {{"id", 0}, {"from", 3}, {"to", 2}});  // a free one
    SendOp(sender.who, id, OpCode::Gift, {{"id", 5}, {"from", 3}, {"to", 2}});  // not in the price list
    const auto mine = Take(sender.who);
    EXPECT_EQ(ErrorsIn(mine), std::vector<std::string>{"Unknown gift or receiver"});
    for (auto& c : clients) {
        const auto events = &c == &sender ? EventsIn(mine) : TakeEvents(c.who);
        // The paid gift and the free one. The gift that isn't in the price list reached nobody,
        // and the refusal went to the sender alone.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].data["id"], 4);
        EXPECT_EQ(events[1].data["id"], 0);
    }
    // The ledger holds the 50-coin gift alone: the free one was relayed without a charge.
    EXPECT_EQ(ledger.gifts, (std::vector<std::pair<std::string, std::int64_t>>{{"user3", 50}}));
}

TEST_F(DealtMatchTest, EachSeatsChatEmojiAndGiftsAreRateLimitedOnTheMatchClock) {
    const json emoji = {{"id", 1}, {"isChat", false}, {"tab", 1}, {"player", 1}};
    const json gift = {{"id", 0}, {"from", 1}, {"to", 2}};
    Client& chatty = clients[0];
    // Even passes send an emoji and odd ones a free gift, so the burst is used up by both kinds
    // together. One more of either kind is then refused, which shows that they share a single
    // allowance.
    for (int i = 0; i < settings.chatRelayBurst; ++i) SendOp(chatty.who, id, i % 2 ? OpCode::Gift : OpCode::EmojiChat, i % 2 ? gift : emoji);
    SendOp(chatty.who, id, OpCode::Gift, gift);
    SendOp(chatty.who, id, OpCode::EmojiChat, emoji);
    EXPECT_EQ(ErrorsIn(Take(chatty.who)), std::vector<std::string>(2, "Too many chat messages and gifts; slow down"));
    EXPECT_EQ(TakeEvents(clients[1].who).size(), static_cast<std::size_t>(settings.chatRelayBurst));
    // Another seat has its own allowance; the chatty one gets one more per interval.
    SendOp(clients[3].who, id, OpCode::EmojiChat, emoji);
    hub.AdvanceTime(settings.chatRelayIntervalMs);
    SendOp(chatty.who, id, OpCode::EmojiChat, emoji);
    // One interval restores one message, so the first of these two passes and the second is
    // refused.
    SendOp(chatty.who, id, OpCode::EmojiChat, emoji);
    EXPECT_EQ(ErrorsIn(Take(chatty.who)).size(), 1u);
    EXPECT_EQ(ErrorsIn(Take(clients[3].who)).size(), 0u);
    const auto heard = TakeEvents(clients[1].who);
    // One chat from seat 4, whose allowance was untouched, and one from the chatty seat after the
    // interval.
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const Event& e) { return e.name() == "chat"; }), 2);
}

TEST_F(DealtMatchTest, ResignLosesTheMatchForTheResignersTeam) {
    Client& resigner = clients[2];  // team A
    // The body names user2, but the sender is user3. If the body decided, team B would lose; the
    // result below shows that the sending seat does.
    SendOp(resigner.who, id, OpCode::Resign, {{"id", "user2"}});
    auto events = Pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name(), "match_end");
    EXPECT_EQ(events[0].data["winner"], "teamB");
    ASSERT_EQ(ledger.results.size(), 1u);
    EXPECT_EQ(ledger.results[0].winningTeam, 2);
    EXPECT_TRUE(ledger.results[0].resigned);
    // Nothing more happens in a finished match.
    hub.AdvanceTime(settings.turnLimitMs);
    EXPECT_TRUE(Pump().empty());
}

TEST_F(DealtMatchTest, AChatFloodNeverCrowdsOutTheHokmChoiceOrACard) {
    json chat = {{"id", 1}, {"isChat", true}, {"tab", 1}, {"player", 1}};
    // Hands the envelopes straight to the hub without moving the clock, so they stay in the
    // match's queue. That is the state in which a crowded queue could push out a move.
    auto flood = [&](const Client& from) {
        for (std::size_t i = 0; i < settings.inputQueueLimit + 3; ++i) {
            hub.HandleEnvelope(from.who, {{"match_data_send", {{"match_id", id}, {"op_code", 4}, {"data", chat.dump()}}}});
        }
    };
    // Every seat floods chat, the hakem too, before the match has run any of it.
    for (const Client& c : clients) flood(c);
    hub.HandleEnvelope(Hakem().who, {{"match_data_send",
                                      {{"match_id", id}, {"op_code", 1}, {"data", json({{"eventName", "trump_chosen"}, {"trump", "Spades"}}).dump()}}}});
    for (const Client& c : clients) {
        // Each seat sent three more than the limit and gets three errors. The hakem gets three
        // too, not four: the hokm choice sent after the flood was accepted into the queue.
        EXPECT_EQ(ErrorsIn(Take(c.who)).size(), 3u) << "each seat's own chat beyond its limit is refused, nothing else";
    }
    hub.AdvanceTime(0);
    auto events = Pump();
    // Exactly one, so the choice was carried out once despite the chat queued ahead of it.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.name() == "trump_chosen"; }), 1);
    EXPECT_EQ(clients[0].trump, "Spades");
    // The first flood has been worked off by now, so this fills the queues again, this time in
    // front of a card.
    for (const Client& c : clients) flood(c);
    Client& turn = Turn();
    hub.HandleEnvelope(turn.who, {{"match_data_send", {{"match_id", id}, {"op_code", 2}, {"data", CardBody(turn.LegalCard(), turn.place).dump()}}}});
    hub.AdvanceTime(0);
    Pump();
    EXPECT_EQ(clients[0].trick.size(), 1u) << "the card went through the flood";
}

TEST_F(DealtMatchTest, PingsKeepComingAndAFloodBeyondTheQueueIsRefusedHarmlessly) {
    // A single long step must still give one ping per interval: three intervals, three pings.
    hub.AdvanceTime(settings.pingIntervalMs * 3);
    auto pings = EventsIn(Take(clients[0].who), true);
    EXPECT_EQ(std::count_if(pings.begin(), pings.end(), [](const Event& e) { return e.name() == "ping"; }), 3);

    Client& flooder = clients[3];
    json chat = {{"id", 1}, {"isChat", false}, {"tab", 1}, {"player", 4}};
    std::size_t flood = settings.inputQueueLimit + 5;
    for (std::size_t i = 0; i < flood; ++i) {
        hub.HandleEnvelope(flooder.who, {{"match_data_send", {{"match_id", id}, {"op_code", 4}, {"data", chat.dump()}}}});
    }
    auto refused = ErrorsIn(Take(flooder.who));
    // The five messages beyond the limit are refused on arrival, before the clock has moved at
    // all.
    EXPECT_EQ(refused.size(), 5u);
    EXPECT_EQ(refused.front(), "Too many match messages; slow down");
    hub.AdvanceTime(0);
    // Of the queued emoji, one burst is relayed; the rest come too fast and reach nobody.
    const auto burst = static_cast<std::size_t>(settings.chatRelayBurst);
    EXPECT_EQ(TakeEvents(clients[0].who).size(), burst);
    const auto tooFast = ErrorsIn(Take(flooder.who));
    // Two limits act one after the other. With a queue of 40 and a burst of 5, for example, 45
    // messages give 5 refusals at the queue, 5 relayed emoji and 35 refusals for coming too fast.
    EXPECT_EQ(tooFast.size(), settings.inputQueueLimit - burst);
    EXPECT_EQ(tooFast.front(), "Too many chat messages and gifts; slow down");
    ChooseHokm("Clubs");
    PlayLegal();
    EXPECT_EQ(clients[0].trick.size(), 1u) << "the match goes on";
}

TEST_F(MatchHubTest, CreateHokmMatchFillsThreeSeatsWithComputerPlayersThatPlayItOut) {
    Presence me = User(7);
    // A search at stake 3 that gave up: the fall-back match keeps the stake.
    Send(me, {{"cid", "1"}, {"matchmaker_add", Ticket(3)["matchmaker_add"]}});
    std::string ticket = Take(me).at(0)["matchmaker_ticket"]["ticket"];
    Send(me, {{"cid", "2"}, {"matchmaker_remove", {{"ticket", ticket}}}});
    EXPECT_EQ(Take(me).at(0), json({{"cid", "2"}}));

    // The request itself says nothing of a stake. The 3 expected at the end comes from the search
    // this user made and withdrew just before.
    std::string id = hub.CreateHokmMatch(me, json::object()).matchId;
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(hub.ActiveMatches(), 1u);
    Send(me, {{"match_join", {{"match_id", id}}}});
    SendOp(me, id, OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    SendOp(me, id, OpCode::RoundCount, {{"eventName", "set_round"}, {"round", 1}});
    // The player leaves at once: the server plays every seat to the end.
    Send(me, {{"match_leave", {{"match_id", id}}}});
    // Each step is as long as a computer player's longest delay. The loop stops at the first
    // settled result, and the bound of 400 ends it if none comes.
    for (int i = 0; i < 400 && ledger.results.empty(); ++i) hub.AdvanceTime(settings.botMoveMaxMs);
    ASSERT_EQ(ledger.results.size(), 1u);
    const MatchResult& r = ledger.results[0];
    EXPECT_EQ(r.userIds, (std::array<std::string, 4>{"user7", "ai_2", "ai_3", "ai_4"}));
    EXPECT_EQ(r.stake, 3);
    // One round, as asked for with set_round, so a single point is enough to win.
    EXPECT_EQ(r.roundCount, 1);
    EXPECT_GE(std::max(r.scoreA, r.scoreB), 1);
    EXPECT_EQ(r.winningTeam, r.scoreA > r.scoreB ? 1 : 2);
}

TEST_F(MatchHubTest, YourHandNamesTheComputerPlayersOfAFallBackMatch) {
    Presence me = User(8);
    std::string id = hub.CreateHokmMatch(me, json::object()).matchId;
    Send(me, {{"match_join", {{"match_id", id}}}});
    SendOp(me, id, OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    auto events = TakeEvents(me);
    auto hand = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.name() == "your_hand"; });
    ASSERT_NE(hand, events.end());
    EXPECT_EQ(hand->data["player_ids"], json({"user8", "ai_2", "ai_3", "ai_4"}));
    // A human seat shows the username, while a computer seat uses its id as its name as well.
    EXPECT_EQ(hand->data["player_names"], json({"name8", "ai_2", "ai_3", "ai_4"}));
    EXPECT_EQ(hand->data["player_index"], 1);
    EXPECT_EQ(hand->data["hand"].size(), 13u);
}

TEST_F(MatchHubTest, AMatchNobodyJoinsClosesWithItsFeeRefunded) {
    std::string id = hub.CreateHokmMatch(User(9), {{"open", 1}}).matchId;
    // The fee is taken when the match is created, before anyone joins. That is why closing it
    // later has to pay it back.
    EXPECT_EQ(ledger.admitted, (std::vector<std::pair<std::string, std::string>>{{id, "user9"}})) << "paid on creation";
    hub.AdvanceTime(settings.startWaitMs);
    EXPECT_EQ(hub.ActiveMatches(), 0u);
    // No result may be stored for a match that was never played; the refund below is the one thing
    // the ledger gets.
    EXPECT_TRUE(ledger.results.empty());
    EXPECT_EQ(ledger.refunds, std::vector<std::string>{id});
}

TEST_F(MatchHubTest, BadEnvelopesGetClearErrors) {
    Presence me = User(1);
    // A malformed or impossible envelope with the error code and the exact text it must be
    // answered with.
    struct Case {
        json envelope;
        int code;
        const char* message;
    };
    for (const Case& c : {
             Case{{{"cid", "1"}, {"match_join", {{"match_id", "nope"}}}}, 4, "Match not found"},
             Case{{{"match_join", 5}}, 3, "match_join must be a JSON object."},
             Case{{{"match_data_send", {{"match_id", "nope"}, {"op_code", 2}, {"data", "{}"}}}}, 4, "Match not found"},
             Case{{{"matchmaker_add", {{"query", "mode:hokm"}}}}, 3, "Invalid matchmaker query"},
             Case{{{"matchmaker_add", {{"min_count", 1}}}}, 3, "Counts must satisfy 2 <= min_count <= max_count <= 4"},
             Case{{{"matchmaker_add", {{"string_properties", {{"mode", 1}}}}}}, 3, "string_properties must map names to strings"},
             Case{{{"matchmaker_remove", {{"ticket", "other"}}}}, 3, "Matchmaker ticket not found"},
             Case{{{"something", {}}}, 1, "Unrecognized envelope"},
         }) {
        Send(me, c.envelope);
        auto answers = Take(me);
        ASSERT_EQ(answers.size(), 1u) << c.envelope.dump();
        EXPECT_EQ(answers[0]["error"]["code"], c.code) << c.envelope.dump();
        EXPECT_EQ(answers[0]["error"]["message"], c.message);
        // An error carries the cid of the request it answers. Rows without one are checked for
        // code and text alone.
        if (c.envelope.contains("cid")) {
            EXPECT_EQ(answers[0]["cid"], c.envelope["cid"]);
        }
    }
}

TEST_F(MatchHubTest, TwoHumansAreMatchedAfterTheWaitAndTwoComputerPlayersFillTheRest) {
    Send(User(1), Ticket(2));
    Send(User(2), Ticket(2));
    Send(User(3), Ticket(1));  // another stake: not with them
    // Stops one matchmaker interval before the longest wait, so the next step is the one in which
    // the two tickets are matched.
    hub.AdvanceTime(settings.matchmakerMaxWaitMs - settings.matchmakerIntervalMs);
    // Clears the answers to the tickets, so that the counts below see nothing but the match
    // notice.
    for (int n = 1; n <= 3; ++n) Take(User(n));
    hub.AdvanceTime(settings.matchmakerIntervalMs);
    std::vector<std::string> ids;
    for (int n = 1; n <= 2; ++n) {
        auto got = Take(User(n));
        ASSERT_EQ(got.size(), 1u);
        const json& matched = got[0].at("matchmaker_matched");
        ids.push_back(matched["match_id"]);
        // Two users, not four: the notice lists the humans, and the computer players first show up
        // in the hand's player_ids.
        ASSERT_EQ(matched["users"].size(), 2u);
        EXPECT_EQ(matched["users"][0]["presence"]["user_id"], "user1");
        EXPECT_EQ(matched["users"][1]["presence"]["user_id"], "user2");
        EXPECT_EQ(matched["self"]["presence"]["user_id"], User(n).userId);
        EXPECT_EQ(matched["users"][0]["numeric_properties"]["open"], 2);
    }
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_TRUE(Take(User(3)).empty()) << "a lone ticket waits";
    for (int n = 1; n <= 2; ++n) {
        Send(User(n), {{"match_join", {{"match_id", ids[0]}}}});
        SendOp(User(n), ids[0], OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    }
    auto events = TakeEvents(User(1));
    auto hand = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.name() == "your_hand"; });
    ASSERT_NE(hand, events.end());
    EXPECT_EQ(hand->data["player_ids"], json({"user1", "user2", "ai_3", "ai_4"}));
}

TEST_F(MatchHubTest, TheMatchStartsWithoutAPlayerWhoNeverComes) {
    std::string id;
    for (int n = 1; n <= 2; ++n) Send(User(n), Ticket(4));
    hub.AdvanceTime(settings.matchmakerMaxWaitMs);
    for (const json& e : Take(User(1))) {
        if (e.contains("matchmaker_matched")) id = e["matchmaker_matched"]["match_id"];
    }
    // Consumes the ticket answer and the match notice of the player who stays away, so that the
    // last check can demand an empty list.
    Take(User(2));
    Send(User(1), {{"match_join", {{"match_id", id}}}});
    SendOp(User(1), id, OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    auto early = TakeEvents(User(1));
    // One of two humans is ready, so the match still waits and no hand may have been dealt.
    EXPECT_TRUE(std::none_of(early.begin(), early.end(), [](const Event& e) { return e.name() == "your_hand"; }));
    hub.AdvanceTime(settings.startWaitMs);
    auto late = TakeEvents(User(1));
    EXPECT_TRUE(std::any_of(late.begin(), late.end(), [](const Event& e) { return e.name() == "your_hand"; }));
    EXPECT_TRUE(Take(User(2)).empty()) << "the absent player is sent nothing";
}

// A seat whose player never came is told like a dropped one: its grace from the deal, then the
// bot; before the deal, the wait the deal gives it.
TEST_F(MatchHubTest, APlayerWhoNeverCameIsReconnectingThenBotNeverPresent) {
    std::string id;
    for (int n = 1; n <= 2; ++n) Send(User(n), Ticket(4));
    hub.AdvanceTime(settings.matchmakerMaxWaitMs);
    for (const json& e : Take(User(1))) {
        if (e.contains("matchmaker_matched")) id = e["matchmaker_matched"]["match_id"];
    }
    Send(User(1), {{"match_join", {{"match_id", id}}}});
    SendOp(User(1), id, OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    // Asks for the state and returns its seats as tuples. TakeEvents consumes the other waiting
    // events too, so seat news must be read before this is called.
    const auto seats = [&] {
        SendOp(User(1), id, OpCode::GetGameState, {{"player_index", 1}});
        std::vector<std::tuple<int, std::string, std::int64_t>> out;
        for (const Event& e : TakeEvents(User(1))) {
            if (e.name() != "game_state") continue;
            for (const auto& s : protocol::DecodeAs<protocol::GameStateData>(e.data).seats)
                out.emplace_back(s.player, s.state, s.grace_ms);
        }
        return out;
    };
    // Keeps what concerns place 2, in order, and writes player_left as a row of its own with 0, so
    // that one comparison covers both the events and their sequence.
    const auto seatNews = [&](const std::vector<Event>& events) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const Event& e : events) {
            if (e.name() == "seat_state" && e.data["player"] == 2) out.emplace_back(e.data["state"], e.data["grace_ms"]);
            if (e.name() == "player_left" && e.data["seat"] == 2) out.emplace_back("player_left", 0);
        }
        return out;
    };
    using Row = std::tuple<int, std::string, std::int64_t>;
    using News = std::vector<std::pair<std::string, std::int64_t>>;
    hub.AdvanceTime(500);
    const auto waiting = seats();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0], (Row{1, "present", 0}));
    const auto [place, state, wait] = waiting[1];
    EXPECT_EQ(place, 2);
    EXPECT_EQ(state, "reconnecting");
    // Checked as a range: some wait must be left, and at least the 500 ms just passed must be gone
    // from it. The exact value is then tested by advancing by it.
    ASSERT_GT(wait, 0);
    ASSERT_LE(wait, settings.startWaitMs - 500);

    hub.AdvanceTime(static_cast<int>(wait));  // the wait told: dealt without the player
    const auto dealt = TakeEvents(User(1));
    // The grace is told in full, counted from the deal. The time already spent waiting for the
    // player is not taken off.
    EXPECT_EQ(seatNews(dealt), (News{{"reconnecting", settings.reconnectGraceMs}}));
    const auto hand = std::find_if(dealt.begin(), dealt.end(), [](const Event& e) { return e.name() == "your_hand"; });
    const auto news = std::find_if(dealt.begin(), dealt.end(), [](const Event& e) { return e.name() == "seat_state"; });
    // A client learns who sits where from your_hand, so the seat news must come after it.
    EXPECT_LT(hand - dealt.begin(), news - dealt.begin()) << "seat news before the client has its seats";
    EXPECT_EQ(seats(), (std::vector<Row>{{1, "present", 0}, {2, "reconnecting", settings.reconnectGraceMs}}));

    hub.AdvanceTime(settings.reconnectGraceMs);
    // The order counts as well: first the seat's new state, then player_left.
    EXPECT_EQ(seatNews(TakeEvents(User(1))), (News{{"bot", 0}, {"player_left", 0}}));
    EXPECT_EQ(seats(), (std::vector<Row>{{1, "present", 0}, {2, "bot", 0}}));

    // Late, but the seat is still the player's.
    Send(User(2), {{"match_join", {{"match_id", id}}}});
    // Coming for the first time is told the same way as a return, with no grace left to report.
    EXPECT_EQ(seatNews(TakeEvents(User(1))), (News{{"back", 0}}));
    EXPECT_EQ(seats(), (std::vector<Row>{{1, "present", 0}, {2, "present", 0}}));
}

}  // namespace
}  // namespace hokm::server::testing
