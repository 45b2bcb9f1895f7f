// Committed deals, the match record and the grace before a bot takes a dropped seat, on a
// manual-clock hub: nothing sleeps.
#include <algorithm>
#include <tuple>

#include "MatchHubFixture.h"
#include "protocol/DealProof.h"
#include "protocol/MatchReplay.h"

namespace hokm::server::testing {
namespace {

using protocol::OpCode;

// Four humans in a match at stake 4 (three rounds), every client following its events.
class FairPlayTest : public MatchHubTest {
protected:
    // The id FourHumanMatch returns. The ops sent below carry it, and it also goes into
    // DealCommitment, so a seed checked under another match's id would not give the announced
    // commitment.
    std::string id;
    std::array<Client, 4> clients;
    // Per client: every event it received, in order.
    std::array<std::vector<Event>, 4> events;

    // Stake 4 sets up three rounds. The closing Pump matters: it lets the clients learn their
    // places and the leader, and Hakem() and Turn() index with those numbers.
    void SetUp() override {
        id = FourHumanMatch(4);
        for (int seat = 0; seat < 4; ++seat) clients[seat].who = User(seat + 1);
        Pump();
    }
    // Reads what has arrived for each seat's current session, updates that client's picture of the
    // game and keeps the event for later queries. Count and Named see nothing until Pump has run,
    // so a test pumps after it sends an op or moves the clock.
    void Pump() {
        for (int seat = 0; seat < 4; ++seat) {
            for (const Event& e : TakeEvents(clients[seat].who)) {
                clients[seat].Apply(e);
                events[seat].push_back(e);
            }
        }
    }
    // Places are 1-based while the array is 0-based, so leader 3 is clients[2]. Client 0's copy
    // stands for the others, because the leader is the same for the whole table.
    Client& Hakem() { return clients[clients[0].leader - 1]; }
    Client& Turn() { return clients[clients[0].turn - 1]; }
    // Everyone acts at once: the hakem names hearts, each seat plays its first legal card,
    // until the match ends or `rounds` more rounds have ended.
    void PlayOn(std::size_t roundsToEnd = 99) {
        const auto ended = [&] { return Count(0, "round_end"); };
        // Counted from the rounds that have already ended, so PlayOn(1) called after one round_end
        // stops at the second one.
        const std::size_t target = ended() + roundsToEnd;
        // The guard bounds the loop if no more events come; PlayOn then just returns, and the
        // caller's assertions on round_end or match_end report the failure.
        for (int guard = 0; guard < 2000 && Count(0, "match_end") == 0 && ended() < target; ++guard) {
            // Client 0's newest event decides who acts next, which is why each pass ends with a
            // Pump: a stale event would repeat the last move.
            const std::string last = events[0].empty() ? "" : events[0].back().name();
            if (last == "choose_trump") {
                SendOp(Hakem().who, id, OpCode::ChooseTrump, {{"eventName", "trump_chosen"}, {"trump", "Hearts"}});
            } else if (last == "trump_chosen" || last == "card_played" || last == "trick_end") {
                Client& c = Turn();
                SendOp(c.who, id, OpCode::PlayCard, CardBody(c.LegalCard(), c.place));
            } else {
                // Reached after round_end, where the pause must pass before the next deal. It is
                // also reached after a game_state reply, so following GameStateCommitment the
                // clock runs until something newer arrives, such as a trump_chosen made by the
                // hakem's time-out.
                hub.AdvanceTime(settings.roundEndPauseMs);
            }
            Pump();
        }
    }
    std::size_t Count(int seat, const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(events[seat].begin(), events[seat].end(),
                                                      [&](const Event& e) { return e.name() == name; }));
    }
    // Asks as client 0 and returns the commitment from the newest game_state, or an empty string
    // if none came. The reply is recorded like other events, so it becomes client 0's newest one,
    // and PlayOn looks at that.
    std::string GameStateCommitment() {
        SendOp(clients[0].who, id, OpCode::GetGameState, {{"player_index", 1}});
        Pump();
        const auto states = Named(0, "game_state");
        return states.empty() ? "" : states.back().data.value("commitment", "");
    }
    // Returns copies in the order of arrival, so index 0 is the first event of that name and
    // back() the latest.
    std::vector<Event> Named(int seat, const std::string& name) const {
        std::vector<Event> found;
        for (const Event& e : events[seat]) {
            if (e.name() == name) found.push_back(e);
        }
        return found;
    }
};

// Keeps the order of the wire cards, which SameOrder relies on when a hand is compared with a
// recomputed one.
std::vector<Card> Cards(const std::vector<protocol::PlayCard>& wire) {
    std::vector<Card> cards;
    for (const auto& c : wire) cards.push_back(c.ToCard());
    return cards;
}

// With both end iterators given, std::equal returns false for different lengths instead of reading
// past the shorter hand. The same cards in another order also count as different.
bool SameOrder(const std::vector<Card>& a, const std::vector<Card>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Card& x, const Card& y) { return x.CardSuit == y.CardSuit && x.CardRank == y.CardRank; });
}

TEST_F(FairPlayTest, EachRoundsRevealedSeedRecomputesTheHandsTheServerDealt) {
    // The commitment of round 1 came with match_started, before any hand.
    const std::vector<Event>& seen = events[0];
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].name(), "match_started");
    std::string commitment = seen[0].data.value("commitment", "");
    EXPECT_EQ(seen[0].data["round"], 1);
    std::array<std::vector<Card>, 4> hands;
    // Taken from the recorded your_hand event rather than from clients[seat].hand, because the
    // client's hand shrinks as cards are played and the check below needs all 13 cards as dealt.
    for (int seat = 0; seat < 4; ++seat) hands[seat] = Cards(protocol::DecodeAs<protocol::CardsData>(Named(seat, "your_hand")[0].data).hand);
    // Saved before play goes on, as a 0-based seat like deal.hakem: leader 4 becomes 3.
    const int hakem = clients[0].leader - 1;

    PlayOn(1);
    const auto ends = Named(0, "round_end");
    ASSERT_EQ(ends.size(), 1u);
    const std::string seed = ends[0].data.value("seed", "");
    auto parsed = protocol::ParseDealSeed(seed);
    // Fatal on failure, because parsed is dereferenced in the lines that follow.
    ASSERT_TRUE(parsed) << ends[0].data;
    // The commitment is computed from the seed together with the match id and the round number, so
    // the same seed under round 2 would be checked against a different input.
    EXPECT_EQ(protocol::DealCommitment(*parsed, id, 1), commitment);
    const protocol::RecomputedDeal deal = protocol::RecomputeDeal(*parsed, std::nullopt);
    EXPECT_EQ(deal.hakem, hakem);
    for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(SameOrder(deal.hands[seat], hands[seat])) << "seat " << seat;

    // Every card played this round checks out for every seat's own view.
    std::vector<protocol::SeatCard> played;
    for (const Event& e : Named(0, "card_played")) {
        auto card = protocol::DecodeAs<protocol::GenericEvent>(e.data);
        // The event numbers players from 1 and the check numbers them from 0, so player 4's card
        // is stored for seat 3. The cards stay in playing order.
        played.push_back({card.player - 1, card.card.ToCard()});
    }
    for (int seat = 0; seat < 4; ++seat) {
        // Each pass uses what one player could know: the announced commitment, the revealed seed,
        // that player's own hand and the cards played in the open. The other three hands are not
        // passed in.
        const auto check = protocol::CheckDeal({id, 1, commitment, seed, hakem, seat, hands[seat], played});
        EXPECT_TRUE(check.Ok()) << check.detail;
    }

    // Round 2's commitment comes with new_round, before its hands; its seed after it.
    hub.AdvanceTime(settings.roundEndPauseMs);
    Pump();
    const auto next = Named(0, "new_round");
    ASSERT_EQ(next.size(), 1u);
    const std::string second = next[0].data.value("commitment", "");
    EXPECT_EQ(second.size(), 64u);
    EXPECT_NE(second, commitment);
    // The assertion on next.size() above ensures that a new_round exists, so the iterator is not
    // end(). The very next event must be the hand: the server has then committed to the deal
    // before it shows a card.
    const auto order = std::find_if(events[0].begin(), events[0].end(), [](const Event& e) { return e.name() == "new_round"; });
    EXPECT_EQ((order + 1)->name(), "your_hand");
    EXPECT_EQ(GameStateCommitment(), second);
    PlayOn(1);
    // Index 1 is the second round_end, since round 1's event is still in the record. Its seed is
    // checked against the commitment that came with new_round, now with round number 2.
    const auto seed2 = protocol::ParseDealSeed(Named(0, "round_end")[1].data.value("seed", ""));
    ASSERT_TRUE(seed2);
    EXPECT_EQ(protocol::DealCommitment(*seed2, id, 2), second);
}

TEST_F(FairPlayTest, TheRecordSettlementStoredReplaysEveryTrickAndTheFinalScore) {
    // The default of 99 further rounds is more than a three-round match needs, so the loop runs on
    // to match_end.
    PlayOn();
    ASSERT_EQ(Count(0, "match_end"), 1u);
    ASSERT_EQ(ledger.results.size(), 1u);
    const MatchResult& result = ledger.results[0];
    // Passed to both the parser and the replay, so a failed assertion prints the reason they gave.
    std::string error;
    const auto record = protocol::ParseMatchRecordText(result.record, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->match_id, id);
    EXPECT_EQ(record->player_ids, std::vector<std::string>(result.userIds.begin(), result.userIds.end()));
    EXPECT_EQ(record->player_names[0], User(1).username);
    const auto replay = protocol::ReplayMatch(*record, error);
    ASSERT_TRUE(replay) << error;

    // The replay's tricks and scores are the ones the players were told.
    std::vector<int> told, replayed;
    for (const Event& e : Named(0, "trick_end")) told.push_back(e.data["winner"].get<int>());
    for (const auto& round : replay->rounds) {
        // Trick winners are 0-based in the replay and 1-based in trick_end, so seat 2 is compared
        // as player 3. Flattening the rounds into one list compares the whole match in order.
        for (const auto& trick : round.tricks) replayed.push_back(trick.winner + 1);
    }
    EXPECT_EQ(replayed, told);
    const auto ends = Named(0, "round_end");
    ASSERT_EQ(ends.size(), replay->rounds.size());
    for (std::size_t r = 0; r < ends.size(); ++r) {
        // These are running totals after round r, not the points of that round, so a wrong score
        // in one round would also show in the rounds after it.
        EXPECT_EQ(replay->rounds[r].score[0], ends[r].data["scoreA"].get<int>());
        EXPECT_EQ(replay->rounds[r].score[1], ends[r].data["scoreB"].get<int>());
        EXPECT_EQ(record->rounds[r].seed, ends[r].data["seed"].get<std::string>());
    }
    EXPECT_EQ(replay->score, (std::array<int, 2>{result.scoreA, result.scoreB}));
    // Times run with the match clock, in playing order.
    const auto& cards = record->rounds[0].cards;
    // Equal times are allowed. Players here act at once on a manual clock, so many cards carry the
    // same time, and the hokm choice may share its time with the first card.
    EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.at < b.at; }));
    EXPECT_LE(record->rounds[0].trump_at, cards.front().at);
    EXPECT_EQ(protocol::ParseObject(result.recordSummary).value("match_id", ""), id);
}

TEST_F(FairPlayTest, AResignationInsideARoundRevealsItsSeedAndStillReplays) {
    SendOp(Hakem().who, id, OpCode::ChooseTrump, {{"eventName", "trump_chosen"}, {"trump", "Spades"}});
    Pump();
    // Five cards are one full trick of four and one card led to the next, which gives the 1 trick
    // and 1 unfinished card expected from the replay below.
    for (int i = 0; i < 5; ++i) {
        Client& c = Turn();
        SendOp(c.who, id, OpCode::PlayCard, CardBody(c.LegalCard(), c.place));
        Pump();
    }
    // clients[1] sits in place 2, so the resigning team is team 2 and the replay must name team 1
    // as the winner.
    SendOp(clients[1].who, id, OpCode::Resign, {{"id", clients[1].who.userId}});
    Pump();
    const auto end = Named(0, "match_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].data["round"], 1);
    // The round was cut short, so the seed is read from match_end here instead of from a
    // round_end.
    const auto seed = protocol::ParseDealSeed(end[0].data.value("seed", ""));
    ASSERT_TRUE(seed);
    EXPECT_EQ(protocol::DealCommitment(*seed, id, 1), events[0][0].data["commitment"]);
    std::string error;
    const auto record = protocol::ParseMatchRecordText(ledger.results.at(0).record, error);
    ASSERT_TRUE(record) << error;
    EXPECT_TRUE(record->resigned);
    const auto replay = protocol::ReplayMatch(*record, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->rounds[0].tricks.size(), 1u);
    EXPECT_EQ(replay->rounds[0].unfinished.size(), 1u);
    EXPECT_EQ(replay->winningTeam, 1);
}

// The drop, the grace and the hand-back, as the other players see them.
TEST_F(FairPlayTest, ADroppedSeatIsReconnectingThenBotUntilThePlayerIsBackAtTheNextTurn) {
    SendOp(Hakem().who, id, OpCode::ChooseTrump, {{"eventName", "trump_chosen"}, {"trump", "Clubs"}});
    Pump();
    // A reference to the array element, not to whoever is on turn later, so it still means the
    // same player after the turn has moved on.
    Client& dropped = Turn();
    const int seat = dropped.place - 1;
    // The next seat, wrapping round: place 4 is seat 3 and is watched from seat 0. The dropped
    // session can't serve as the witness.
    const int watcher = (seat + 1) % 4;
    const std::size_t before = events[watcher].size();
    hub.SessionClosed(dropped.who);
    // Moves no time, but lets the match handle the closed session. That is why grace_ms below is
    // still the full grace.
    hub.AdvanceTime(0);
    Pump();
    auto fresh = [&](std::size_t from) { return std::vector<Event>(events[watcher].begin() + static_cast<std::ptrdiff_t>(from), events[watcher].end()); };
    auto news = fresh(before);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].data, (json{{"eventName", "seat_state"}, {"player", dropped.place}, {"state", "reconnecting"}, {"grace_ms", settings.reconnectGraceMs}}));

    // Its turn is played by the strategy after a computer player's delay, grace or not.
    hub.AdvanceTime(settings.botMoveMaxMs);
    Pump();
    // Skips the one seat_state event already checked above.
    news = fresh(before + 1);
    ASSERT_FALSE(news.empty());
    EXPECT_EQ(news[0].name(), "card_played");
    EXPECT_EQ(news[0].data["player"], dropped.place);
    EXPECT_TRUE(news[0].data["auto_played"].get<bool>());

    // The others play on, each at once, until the grace is over: then "bot", with player_left.
    const std::size_t mark = events[watcher].size();
    hub.AdvanceTime(settings.reconnectGraceMs);
    Pump();
    std::vector<std::string> states;
    bool leftSeen = false;
    for (const Event& e : fresh(mark)) {
        if (e.name() == "seat_state") states.push_back(e.data["state"]);
        if (e.name() == "player_left") leftSeen = e.data["seat"] == dropped.place;
    }
    EXPECT_EQ(states, std::vector<std::string>{"bot"});
    EXPECT_TRUE(leftSeen);

    // Back on a new session: everyone, the player too, hears "back".
    Presence again = User(dropped.place, 1);
    seen[again.sessionId] = 0;
    // Pump reads by clients[seat].who, so without the new presence the returned player's events
    // would not be collected.
    dropped.who = again;
    Send(again, {{"cid", "b"}, {"match_join", {{"match_id", id}}}});
    // The join has been handled already, but its events enter the record only in Pump, so a mark
    // taken here still comes before "back".
    const std::size_t beforeBack = events[watcher].size();
    Pump();
    const auto back = fresh(beforeBack);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].data["state"], "back");
    EXPECT_EQ(Named(seat, "seat_state").back().data["state"], "back");
    SendOp(again, id, OpCode::GetGameState, {{"player_index", dropped.place}});
    Pump();
    const auto state = protocol::DecodeAs<protocol::GameStateData>(Named(seat, "game_state").back().data);
    // Cards were played while the player was away, so the hand and trick are replaced from the
    // server's answer. LegalCard would otherwise choose from a stale picture.
    clients[seat].hand = state.hand;
    clients[seat].trick = state.trick;

    // A card the server had already begun to play for the seat is still played...
    if (clients[watcher].turn == dropped.place) {
        hub.AdvanceTime(settings.botMoveMaxMs);
        Pump();
        EXPECT_EQ(events[watcher].back().data["player"], dropped.place);
        EXPECT_TRUE(events[watcher].back().data["auto_played"].get<bool>());
    }
    // ...but at the seat's next turn the server waits for the player, no longer the bot delay.
    for (int guard = 0; guard < 60 && clients[watcher].turn != dropped.place; ++guard) {
        hub.AdvanceTime(settings.botMoveMaxMs);
        Pump();
    }
    ASSERT_EQ(clients[watcher].turn, dropped.place);
    // Advancing by the longest computer delay would have produced a card if the seat were still
    // run as an absent one, so an unchanged event count proves the hand-back.
    const std::size_t waiting = events[watcher].size();
    hub.AdvanceTime(settings.botMoveMaxMs);
    Pump();
    EXPECT_EQ(events[watcher].size(), waiting) << "nothing is played for a present player before the turn limit";
    SendOp(again, id, OpCode::PlayCard, CardBody(clients[seat].LegalCard(), dropped.place));
    Pump();
    EXPECT_EQ(events[watcher].back().name(), "card_played");
    EXPECT_FALSE(events[watcher].back().data["auto_played"].get<bool>());
}

TEST_F(FairPlayTest, BackWithinTheGraceTheSeatNeverTurnsBotAndALeaveTurnsItBotAtOnce) {
    Client& dropped = clients[2];
    hub.SessionClosed(dropped.who);
    // One millisecond before the grace ends, so the join still counts as a return in time.
    hub.AdvanceTime(settings.reconnectGraceMs - 1);
    Presence again = User(dropped.place, 1);
    seen[again.sessionId] = 0;
    Send(again, {{"cid", "b"}, {"match_join", {{"match_id", id}}}});
    // Carries the clock well past the first deadline. A deadline still running after the return
    // would put a "bot" state into the list checked below.
    hub.AdvanceTime(settings.reconnectGraceMs);
    Pump();
    std::vector<std::string> states;
    for (const Event& e : Named(0, "seat_state")) states.push_back(e.data["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"reconnecting", "back"}));
    EXPECT_EQ(Count(0, "player_left"), 0u);

    // Leaving on purpose: no grace.
    Send(again, {{"cid", "l"}, {"match_leave", {{"match_id", id}}}});
    Pump();
    EXPECT_EQ(Named(0, "seat_state").back().data["state"], "bot");
    EXPECT_EQ(Count(0, "player_left"), 1u);
}

// A player who (re)joins learns every human seat's connection from game_state, as
// the others heard it from seat_state: the grace left, the bot, the return.
TEST_F(FairPlayTest, TheGameStateCarriesEverySeatsConnection) {
    const auto seatsSeenBy = [&](int seat) {
        SendOp(clients[seat].who, id, OpCode::GetGameState, {{"player_index", seat + 1}});
        Pump();
        return protocol::DecodeAs<protocol::GameStateData>(Named(seat, "game_state").back().data).seats;
    };
    // Turns the seats into tuples of player, state and grace left, so that a whole table can be
    // compared in one expectation.
    const auto states = [](const std::vector<protocol::SeatStateData>& seats) {
        std::vector<std::tuple<int, std::string, std::int64_t>> out;
        for (const auto& s : seats) out.emplace_back(s.player, s.state, s.grace_ms);
        return out;
    };
    using Row = std::tuple<int, std::string, std::int64_t>;
    EXPECT_EQ(states(seatsSeenBy(0)),
              (std::vector<Row>{{1, "present", 0}, {2, "present", 0}, {3, "present", 0}, {4, "present", 0}}));

    hub.SessionClosed(clients[2].who);
    hub.AdvanceTime(1000);
    Pump();
    EXPECT_EQ(states(seatsSeenBy(0)), (std::vector<Row>{{1, "present", 0},
                                                        {2, "present", 0},
                                                        {3, "reconnecting", settings.reconnectGraceMs - 1000},
                                                        {4, "present", 0}}));
    // Place 2 leaves on purpose while place 3 is still in its grace. After the grace has run out
    // both are "bot", one by each route.
    Send(clients[1].who, {{"cid", "l"}, {"match_leave", {{"match_id", id}}}});
    hub.AdvanceTime(settings.reconnectGraceMs);
    Pump();
    EXPECT_EQ(states(seatsSeenBy(0)),
              (std::vector<Row>{{1, "present", 0}, {2, "bot", 0}, {3, "bot", 0}, {4, "present", 0}}));

    // Back: the returning player's own game state has the seat present again.
    clients[2].who = User(3, 1);
    Send(clients[2].who, {{"cid", "b"}, {"match_join", {{"match_id", id}}}});
    Pump();
    EXPECT_EQ(states(seatsSeenBy(2)),
              (std::vector<Row>{{1, "present", 0}, {2, "bot", 0}, {3, "present", 0}, {4, "present", 0}}));
}

// Computer seats have no connection to tell; between rounds nobody is to play.
TEST(GameStateSeatsTest, ComputerSeatsAreLeftOutAndTheTurnIsNobodysBetweenRounds) {
    // The sender, ledger and settings are declared before the hub that uses them, so they are
    // destroyed after it.
    RecordingSender out;
    RecordingLedger ledger;
    MatchSettings settings = ShortSettings();
    settings.roundEndPauseMs = 60000;
    MatchHub hub{out, ledger, settings, 7};
    const Presence me = User(1);
    const auto created = hub.CreateHokmMatch(me, json::object());
    ASSERT_TRUE(created.refusal.empty()) << created.refusal;
    const std::string id = created.matchId;
    auto op = [&](OpCode code, const json& body) {
        hub.HandleEnvelope(me, {{"match_data_send", {{"match_id", id}, {"op_code", static_cast<int>(code)}, {"data", body.dump()}}}});
        hub.AdvanceTime(0);
    };
    hub.HandleEnvelope(me, {{"cid", "j"}, {"match_join", {{"match_id", id}}}});
    hub.AdvanceTime(0);
    op(OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    op(OpCode::RoundCount, {{"eventName", "set_round"}, {"round", 15}});  // the first round cannot end the match
    // Rebuilds the user's full event list from everything sent so far, which is why the loop below
    // keeps the index of the first event it has not applied yet.
    const auto sent = [&] {
        std::vector<json> mine;
        for (const auto& [session, envelope] : out.sent)
            if (session == me.sessionId) mine.push_back(envelope);
        return EventsIn(mine);
    };
    // The user plays the first legal card whenever it is the user's turn, until the round ends.
    Client client;
    client.who = me;
    std::size_t applied = 0;
    for (int guard = 0; guard < 400; ++guard) {
        const auto events = sent();
        bool roundOver = false;
        for (; applied < events.size(); ++applied) {
            client.Apply(events[applied]);
            if (events[applied].name() == "round_end") roundOver = true;
        }
        if (roundOver) break;
        // Nothing here names a trump, so if the user is the hakem the clock branch runs until the
        // server chooses. A card is sent only with a trump known and cards in hand.
        if (client.turn == client.place && !client.trump.empty() && !client.hand.empty()) {
            op(OpCode::PlayCard, CardBody(client.LegalCard(), client.place));
        } else {
            hub.AdvanceTime(settings.botMoveMaxMs);
        }
    }
    ASSERT_EQ(sent().back().name(), "round_end");
    op(OpCode::GetGameState, {{"player_index", client.place}});
    const auto state = protocol::DecodeAs<protocol::GameStateData>(sent().back().data);
    // Places run from 1 to 4, so 0 can stand for nobody. The long pause set above keeps the match
    // between rounds while the question is answered.
    EXPECT_EQ(state.turn, 0);
    ASSERT_EQ(state.seats.size(), 1u);
    EXPECT_EQ(state.seats[0].player, client.place);
    EXPECT_EQ(state.seats[0].state, "present");
}

}  // namespace
}  // namespace hokm::server::testing
