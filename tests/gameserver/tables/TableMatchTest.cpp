// Starting a table's match: who may, the seats it gives, and a played match paying
// the table's fee and reward through the real match economy.
#include "TablesFixture.h"

namespace hokm::server::testing {
namespace {

using protocol::OpCode;

// These tests talk to hub_ in the envelopes a client's socket sends and read the answers back from
// out_.sent, while the table itself is set up through the procedures of the base fixture.
class TableMatchTest : public TablesTest {
protected:
    // The session id is built from the user id, so hana speaks as hana-s. Take finds a user's
    // envelopes by rebuilding the same id, so the two must stay in step.
    static Presence Seat(const std::string& user) { return Presence{user, user + "-s", user}; }
    void Send(const std::string& user, const json& envelope) {
        hub_.HandleEnvelope(Seat(user), envelope);
        hub_.AdvanceTime(0);
    }
    void Op(const std::string& user, const std::string& matchId, OpCode op, const json& body) {
        // The body travels as dumped text inside the envelope, not as a nested object.
        Send(user, {{"match_data_send", {{"match_id", matchId}, {"op_code", static_cast<int>(op)}, {"data", body.dump()}}}});
    }
    // Envelopes to a user's session since the last look.
    std::vector<json> Take(const std::string& user) {
        std::vector<json> fresh;
        // A user not looked at before starts at 0. The reference lets the last assignment write
        // the new count back into seen_.
        std::size_t& from = seen_[user];
        std::size_t index = 0;
        for (const auto& [session, envelope] : out_.sent) {
            if (session != Seat(user).sessionId) continue;
            // The index counts this session's envelopes, old ones included. With 5 seen and 2 new,
            // the new ones have index 5 and 6, and 7 is stored for the next look.
            if (index++ >= from) fresh.push_back(envelope);
        }
        from = index;
        return fresh;
    }
    // Events and Errors both use up everything Take returns, so asking for one drops the other
    // kind. A test that needs both must call Take once and filter its copy.
    std::vector<Event> Events(const std::string& user) { return EventsIn(Take(user)); }
    std::vector<std::string> Errors(const std::string& user) { return ErrorsIn(Take(user)); }

    // A table of `terms` hosted by the first user, the others joined in order.
    std::string Seated(const std::vector<std::string>& users, const json& terms = Terms()) {
        const std::string id = Create(users.front(), terms);
        // Joining in list order fills the slots in list order: the host has slot 0, the second
        // user slot 1, and so on.
        for (std::size_t i = 1; i < users.size(); ++i) EXPECT_EQ(Join(users[i], id)["success"], true);
        // The notes of the joins are dropped, so a test that counts notes sees only what it causes
        // itself.
        ForgetNotes();
        return id;
    }
    // Starts the table; returns the match id.
    std::string Start(const std::string& host, const std::string& tableId) {
        const json answer = Call(host, "start_match", {{"table_id", tableId}});
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // refused start the match id is an empty string.
        EXPECT_EQ(answer["success"], true) << answer;
        return answer.value("match_id", "");
    }
    // Each joins the match in slot order, as the clients' stagger has it, and says ready.
    void JoinAll(const std::string& matchId, const std::vector<std::string>& users) {
        for (const auto& user : users) {
            Send(user, {{"cid", "j"}, {"match_join", {{"match_id", matchId}}}});
            // The op code alone makes this a ready message: the last test sends the very same body
            // as ResetTrumpTime and gets it refused.
            Op(user, matchId, OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
        }
    }

    // For each user, how many of their own envelopes Take has returned; it is not a position in
    // out_.sent, which mixes all sessions.
    std::map<std::string, std::size_t> seen_;
};

TEST_F(TableMatchTest, OnlyTheHostStartsATableOfTwoOrMoreThatEveryoneCanPay) {
    const std::string alone = Seated({"nima"});
    EXPECT_EQ(Call("nima", "start_match", {{"table_id", alone}}),
              json({{"success", false}, {"message", "At least two players are needed to start."}}));
    const std::string id = Seated({"hana", "omid", "sara"}, Terms(500));
    EXPECT_EQ(Call("omid", "start_match", {{"table_id", id}}),
              json({{"success", false}, {"message", "Only the host starts the match."}}));
    EXPECT_EQ(Call("nima", "start_match", {{"table_id", id}})["success"], false) << "nor another table's host";
    // 1000 - 501 leaves sara 499, one coin short of the fee. Coins are therefore checked again at
    // the start, since the check on joining can be out of date.
    store_.ApplyWalletChange("sara", WalletDelta{-501, 0, 0, 0, 0}, "test", "", kStart);  // spent after joining
    EXPECT_EQ(Call("hana", "start_match", {{"table_id", id}}),
              json({{"success", false}, {"message", "sara cannot pay the entry fee (500 coins)."}}));
    // After all the refusals no match exists, and both tables, nima's and hana's, are still open.
    EXPECT_EQ(hub_.ActiveMatches(), 0u);
    EXPECT_EQ(Listed().size(), 2u);
    EXPECT_TRUE(Notes("omid").empty());
}

TEST_F(TableMatchTest, TheMatchSeatsPlayersBySlotWithComputerPlayersInTheEmptyOnes) {
    json terms = Terms();
    terms["round_count"] = 2;
    const std::string id = Seated({"hana", "omid", "sara"}, terms);
    Call("hana", "swap_seats", {{"table_id", id}, {"seat_a", 2}, {"seat_b", 3}});  // hana | omid | - | sara
    // The swap sends notes of its own, which would spoil the count of one note per player below.
    ForgetNotes();
    const std::string matchId = Start("hana", id);
    for (const char* user : {"hana", "omid", "sara"}) {
        const auto notes = Notes(user);
        ASSERT_EQ(notes.size(), 1u) << user;
        EXPECT_EQ(notes[0].code, 104);
        EXPECT_EQ(notes[0].content["event"], "match_started");
        EXPECT_EQ(notes[0].content["table_data"]["match_id"], matchId);
        EXPECT_EQ(notes[0].content["table_data"]["status"], "started");
    }
    EXPECT_EQ(Listed(), json::array()) << "a started table is gone";
    EXPECT_EQ(Join("nima", id)["success"], false);

    JoinAll(matchId, {"hana", "omid", "sara"});
    // A place is the slot plus one: sara in slot 3 plays at place 4, and the empty slot 2 becomes
    // ai_3.
    const std::map<std::string, int> places = {{"hana", 1}, {"omid", 2}, {"sara", 4}};
    for (const auto& [user, place] : places) {
        // Taken once and searched twice, for the join answer and for the dealt hand, because a
        // second Take would come back empty.
        const auto envelopes = Take(user);
        const auto joined = std::find_if(envelopes.begin(), envelopes.end(), [](const json& e) { return e.contains("match"); });
        ASSERT_NE(joined, envelopes.end());
        // The label is text that holds JSON, so the table's id is looked for with its key and
        // quotes.
        EXPECT_NE((*joined)["match"]["label"].get<std::string>().find("\"table_id\":\"" + id + "\""), std::string::npos);
        bool dealt = false;
        for (const Event& e : EventsIn(envelopes)) {
            if (e.name() != "your_hand") continue;
            dealt = true;
            EXPECT_EQ(e.data["player_index"], place) << user;
            EXPECT_EQ(e.data["player_ids"], json({"hana", "omid", "ai_3", "sara"}));
        }
        EXPECT_TRUE(dealt) << user;
    }
    // The table's terms fixed the count at 2, so a player's wish for 7 is refused with an error to
    // that player.
    Op("omid", matchId, OpCode::RoundCount, {{"eventName", "set_round"}, {"round", 7}});
    EXPECT_EQ(Errors("omid"), std::vector<std::string>{"The round count of this match is 2"});
}

TEST_F(TableMatchTest, APlayedMatchTakesTheTablesFeeAndPaysItsRewardToTheWinnersOnly) {
    const std::string id = Seated({"hana", "omid", "sara", "reza"}, Terms(200));
    const std::string matchId = Start("hana", id);
    JoinAll(matchId, {"hana", "omid", "sara", "reza"});
    // Everyone began with 1000, so the fee of 200 leaves 800.
    for (const auto& user : {"hana", "omid", "sara", "reza"}) EXPECT_EQ(Coins(user), 800) << "the fee is taken on joining";
    // The client's own start_game after the join takes nothing more.
    EXPECT_EQ(Call("omid", "start_game", {{"Entrance", 200}})["message"], "Entry fee already paid for this match.");
    EXPECT_EQ(Coins("omid"), 800);

    Op("omid", matchId, OpCode::Resign, {{"id", "omid"}});  // team B (places 2 and 4) loses
    for (const auto& user : {"hana", "sara"}) {
        // The reward is the fee × 1.5, here 300, so a winner goes from 800 to 1100. It is already
        // in the wallet before end_game is called.
        EXPECT_EQ(Coins(user), 1100) << user;
        EXPECT_EQ(store_.GetWallet(user).xp, 0) << "a table pays coins only";
        // The client reports zeros, yet the answer is the wallet's 1100: the amounts sent here do
        // not change what was paid.
        EXPECT_EQ(Call(user, "end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}}),
                  json({{"success", true}, {"coin", 1100}, {"message", "Match won: reward paid."}}));
    }
    for (const auto& user : {"omid", "reza"}) {
        EXPECT_EQ(Coins(user), 800) << user;
        EXPECT_EQ(store_.GetWallet(user).trophies, 0);
    }
}

TEST_F(TableMatchTest, TheTablesOptionsDecideWhatTheMatchRelays) {
    json terms = Terms(0);
    terms["chat"] = 0;
    terms["emoji"] = 1;
    terms["canBor"] = 0;
    const std::string matchId = Start("hana", Seated({"hana", "omid"}, terms));
    JoinAll(matchId, {"hana", "omid"});
    // The envelopes of the joining are used up here, so the one event counted below can only come
    // from the chat messages.
    Take("omid");
    Op("hana", matchId, OpCode::EmojiChat, {{"id", 2}, {"isChat", true}, {"tab", 1}, {"player", 1}});
    EXPECT_EQ(Errors("hana"), std::vector<std::string>{"Chat is off in this match"});
    Op("hana", matchId, OpCode::EmojiChat, {{"id", 2}, {"isChat", false}, {"tab", 1}, {"player", 1}});
    const auto events = Events("omid");
    // A single event also proves that the refused chat message never reached omid.
    ASSERT_EQ(events.size(), 1u);
    // The relayed event is named chat even for an emoji; isChat tells the two apart, and it also
    // chooses which table option applies.
    EXPECT_EQ(events[0].data, json::parse(R"({"eventName":"chat","id":2,"isChat":false,"tab":1,"player":1})"));
    for (const char* user : {"hana", "omid"}) {
        // With canBor at 0 the redeal is refused to every player at the table, the host included.
        Op(user, matchId, OpCode::ResetTrumpTime, {{"eventName", "trump_chosen"}, {"trump", ""}});
        EXPECT_EQ(Errors(user), std::vector<std::string>{"The paid redeal is off in this match"}) << user;
    }
}

}  // namespace
}  // namespace hokm::server::testing
