// Custom tables on the real binary with four socket clients: finding, joining,
// moving and starting a table, its match played to the end and settled with the
// table's fee and reward, the host closing it, the refusals, and gifts, chat and
// emoji in a table's match. Every account's books must balance after.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LedgerAudit.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "protocol/ServerEvents.h"

namespace hokm::e2e {
namespace {

using Json = nlohmann::json;
using hokm::protocol::PlayCard;

// One notification, its content already parsed from the JSON string it travels in. A code of 0 is
// what NextNote returns after a timeout. The tests expect 100 for a join, 101 for a closed table,
// 102 for a leave, 103 for a swap and 104 for a start.
struct Note {
    int code = 0;
    Json content;
};

// One player of the app: a session over HTTP, a realtime socket, and what it knows of its match.
class TablePlayer {
public:
    TablePlayer(unsigned short port, const std::string& serverKey, const std::string& device) : http_(port), ws_(port) {
        token_ = http_.Authenticate(serverKey, device)["token"];
        const Json user = http_.Request(boost::beast::http::verb::get, "/v2/account", "", "Bearer " + token_).Json()["user"];
        userId_ = user["id"];
        username_ = user["username"];
        if (!ws_.Connect(token_)) throw std::runtime_error("socket refused");
    }
    const std::string& UserId() const { return userId_; }
    Json Rpc(const std::string& id, const Json& payload) { return http_.Rpc(token_, id, payload); }
    // The message of a procedure that fails with an HTTP error.
    std::string RpcError(const std::string& id, const Json& payload) {
        // A refusal that comes back as a normal reply with success false does not throw, so it
        // ends as "accepted" here. The text thrown by Rpc holds the response body, which is what
        // callers search.
        try {
            Rpc(id, payload);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "accepted";
    }
    long long Coins() { return Rpc("get_wallet_balance", nullptr)["coins"]; }
    void Spend(long long coins) { Rpc("update_wallet", {{"CoinAmount", -coins}, {"BorAmount", 0}, {"VipAmount", 0}}); }

    // The reward is one and a half times the fee in integer arithmetic: a fee of 200 gives 300.
    Json Create(int fee, bool isPublic, int rounds = 3, int chat = 1, int emoji = 1, int bor = 1) {
        return Rpc("create_table", {{"entrance_price", fee}, {"round_count", rounds}, {"reward", fee * 3 / 2}, {"lvl", 1},
                                    {"isPublic", isPublic}, {"canBor", bor}, {"chat", chat}, {"emoji", emoji},
                                    {"max_players", 0}, {"host_name", username_}});
    }
    Json List() { return Rpc("list_tables", Json::object())["tables"]; }
    Json Join(const std::string& tableId) { return Rpc("join_table", {{"table_id", tableId}, {"username", username_}}); }
    Json Leave(const std::string& tableId) { return Rpc("leave_table", {{"table_id", tableId}}); }

    // The next table notification; fails the test on timeout.
    Note NextNote() {
        // ReadUntilKey throws away envelopes of other kinds on the way, match events included, so
        // expected notifications must be read before a test turns to match events.
        const auto envelope = ws_.ReadUntilKey("notifications");
        if (!envelope) {
            ADD_FAILURE() << username_ << " heard no notification";
            return {};
        }
        const Json& n = (*envelope)["notifications"]["notifications"][0];
        return {n["code"].get<int>(), Json::parse(n["content"].get<std::string>())};
    }

    // Joins a match and says ready.
    void JoinMatch(const std::string& matchId) {
        // Stored before anything is sent because Op puts matchId_ into each message. Ready is op 3
        // with an empty trump, sent only once the server has answered the join.
        matchId_ = matchId;
        ws_.Send(Json{{"cid", "j"}, {"match_join", {{"match_id", matchId}}}}.dump());
        if (!ws_.ReadUntilKey("match")) throw std::runtime_error(username_ + " could not join the match");
        Op(3, {{"eventName", "trump_chosen"}, {"trump", ""}});
    }
    void Op(int op, const Json& data) {
        // The data is dumped to a string of its own and placed inside the envelope; NextEvent
        // undoes the same nesting on the way back.
        ws_.Send(Json{{"match_data_send", {{"match_id", matchId_}, {"op_code", op}, {"data", data.dump()}}}}.dump());
    }
    // The next envelope that is a match event (pings skipped) or an error.
    Json NextEvent() {
        for (;;) {
            const auto envelope = ws_.ReadJson();
            if (!envelope) throw std::runtime_error(username_ + " heard nothing more");
            if (envelope->contains("error")) return *envelope;
            if (!envelope->contains("match_data")) continue;
            Json event = Json::parse((*envelope)["match_data"]["data"].get<std::string>());
            if (event["eventName"] != "ping") return event;
        }
    }
    // Match events that arrive before the error are dropped, so call this before sending anything
    // whose relay must still be read.
    std::string NextError() {
        const auto envelope = ws_.ReadUntilKey("error");
        return envelope ? (*envelope)["error"]["message"].get<std::string>() : "no error";
    }
    // Drops everything before the named event, errors included: they have no eventName and compare
    // as an empty name.
    Json NextEvent(const std::string& name) {
        for (;;) {
            Json event = NextEvent();
            if (event.value("eventName", "") == name) return event;
        }
    }

    // Both are filled by PlayToTheEnd. The place is the server's seat number, 1 to 4, while P
    // counts players from 0.
    std::vector<PlayCard> hand;
    int place = 0;

private:
    HttpClient http_;
    WsClient ws_;
    std::string token_;
    std::string userId_;
    std::string username_;
    std::string matchId_;
};

class TablesE2ETest : public ::testing::Test {
protected:
    ServerProcess server{Json{{"match",
                               {{"bot_move_min_ms", 1},
                                {"bot_move_max_ms", 2},
                                {"round_end_pause_ms", 1},
                                {"ping_interval_ms", 200},
                                {"finished_grace_ms", 2000}}}}};
    std::vector<std::unique_ptr<TablePlayer>> players;

    void SetUp() override {
        // The server must run first, since each player signs in and connects while it is
        // constructed. The four device names differ, giving four separate accounts.
        server.Start();
        for (int i = 0; i < 4; ++i)
            players.push_back(std::make_unique<TablePlayer>(server.Port(), server.ServerKey(), "tables-e2e-" + std::to_string(i)));
    }
    void TearDown() override {
        // The server is stopped before its database is audited, and an exit code other than 0 ends
        // the check there.
        ASSERT_EQ(server.Stop(), 0);
        EXPECT_EQ(LedgerAudit::Check(server.DataDir() + "/hokm.db", true), std::vector<std::string>{});
    }
    TablePlayer& P(int i) { return *players[static_cast<std::size_t>(i)]; }
    static std::vector<std::string> Slots(const Json& table) {
        std::vector<std::string> ids;
        for (const Json& p : table["players"]) ids.push_back(p["user_id"]);
        return ids;
    }
    // The result points into tables, so the list must outlive it. Passing a temporary list works
    // only while the pointer is used in the same expression, as in the comparisons with nullptr.
    static const Json* Find(const Json& tables, const std::string& id) {
        for (const Json& t : tables) {
            if (t["table_id"] == id) return &t;
        }
        return nullptr;
    }
    // Every seated player hears the same notification.
    void ExpectEveryoneHears(const std::vector<int>& who, int code, const Json& table) {
        for (int i : who) {
            const Note note = P(i).NextNote();
            EXPECT_EQ(note.code, code) << "player " << i;
            EXPECT_EQ(note.content["table_data"], table) << "player " << i;
        }
    }
    // Four seated players; returns the table id (the host is player 0).
    std::string FullTable(const Json& created) {
        const std::string id = created["table_id"];
        // After each join the joiner and those already seated read one code 100: 2, 3 and 4 notes,
        // 9 in all. This uses up the join notices, so the next NextNote in a test belongs to the
        // next action.
        for (int i = 1; i < 4; ++i) {
            const Json joined = P(i).Join(id);
            EXPECT_EQ(joined["success"], true) << joined;
            for (int j = 0; j <= i; ++j) EXPECT_EQ(P(j).NextNote().code, 100);
        }
        return id;
    }
    std::string StartAndJoin(const std::string& tableId) {
        const Json started = P(0).Rpc("start_match", {{"table_id", tableId}});
        EXPECT_EQ(started["success"], true) << started;
        // The start notices are read before the joins, since JoinMatch discards other envelopes
        // while it waits for its answer.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(P(i).NextNote().code, 104);
        for (int i = 0; i < 4; ++i) P(i).JoinMatch(started["match_id"]);
        return started["match_id"];
    }
};

// Plays the match: every player follows suit when it can; the host's events drive the turn.
std::string PlayToTheEnd(std::vector<std::unique_ptr<TablePlayer>>& players) {
    // The hands are read once, before the loop, so this fits a match of one round, as its caller
    // creates. Each player reads its own socket here; afterwards only player 0's is read and the
    // others just send.
    for (auto& p : players) {
        const Json hand = p->NextEvent("your_hand");
        p->place = hand["player_index"];
        p->hand = hokm::protocol::DecodeAs<hokm::protocol::CardsData>(hand).hand;
    }
    // Server events name places 1 to 4, which after a swap differ from the index in players, so
    // the lookup goes by the place each player was given.
    auto byPlace = [&](int place) -> TablePlayer& {
        for (auto& p : players) {
            if (p->place == place) return *p;
        }
        throw std::runtime_error("no player at place " + std::to_string(place));
    };
    TablePlayer& watcher = *players[0];
    std::string led;
    int inTrick = 0;
    for (;;) {
        const Json e = watcher.NextEvent();
        if (e.contains("error")) throw std::runtime_error("refused: " + e.dump());
        const std::string name = e["eventName"];
        int turn = 0;
        if (name == "choose_trump") {
            // The leader only picks the trump here. The first card waits for the trump_chosen
            // event that follows, whose player leads.
            byPlace(e["leader"]).Op(1, {{"eventName", "trump_chosen"}, {"trump", "Spades"}});
        } else if (name == "trump_chosen") {
            turn = e["player"];
        } else if (name == "card_played") {
            const auto played = hokm::protocol::DecodeAs<hokm::protocol::GenericEvent>(e);
            // The card leaves the hand when the server reports it, not when it is sent, so the
            // local hands hold only what the server has not yet reported as played.
            std::erase(byPlace(played.player).hand, played.card);
            if (led.empty()) led = played.card.suit;
            // Places wrap round: after place 3 comes 3 % 4 + 1 = 4, and after place 4 comes 4 % 4
            // + 1 = 1.
            turn = ++inTrick < 4 ? played.player % 4 + 1 : 0;  // after the fourth, the trick's winner leads
        } else if (name == "trick_end") {
            led.clear();
            inTrick = 0;
            // Seven tricks decide the round. At 6 to 5 the winner leads again; at 7 to 5 turn
            // stays 0 and the loop waits for match_end.
            if (std::max(e["scores"]["teamA"].get<int>(), e["scores"]["teamB"].get<int>()) < 7) turn = e["winner"];
        } else if (name == "match_end") {
            return e["winner"];
        }
        if (turn == 0) continue;
        TablePlayer& next = byPlace(turn);
        // A player who leads keeps its first card, as led is empty then. A follower ends with the
        // last card of the led suit in its hand, or its first card if it has none.
        PlayCard card = next.hand.front();
        for (const PlayCard& c : next.hand) {
            if (c.suit == led) card = c;
        }
        next.Op(2, {{"eventName", "card_played"}, {"card", {{"suit", card.suit}, {"value", card.value}}}, {"player_index", turn}});
    }
}

TEST_F(TablesE2ETest, FourPlayersFindJoinMoveStartAndPlayATableSettledWithItsFeeAndReward) {
    const Json created = P(0).Create(200, true, 1);
    ASSERT_EQ(created["success"], true) << created;
    const std::string id = created["table_id"];

    // The browser finds it by its number, with the terms its filters read.
    const Json browsed = P(1).List();
    const Json* listed = Find(browsed, id);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ((*listed)["round_count"], 1);
    EXPECT_EQ((*listed)["reward"], 300);
    EXPECT_EQ((*listed)["canBor"], 1);
    EXPECT_EQ((*listed)["current_players"], 1);

    // A join, and the "Already joined" path: the client leaves and joins again.
    ASSERT_EQ(P(1).Join(id)["success"], true);
    for (int i : {0, 1}) EXPECT_EQ(P(i).NextNote().code, 100);
    EXPECT_NE(P(1).RpcError("join_table", {{"table_id", id}, {"username", "x"}}).find("Already joined"), std::string::npos);
    EXPECT_EQ(P(1).Leave(id), Json({{"success", true}, {"table_deleted", false}}));
    // Only the host is read here. If the leaver also got a notice, it would come first in player
    // 1's next read and fail the table_data comparison below.
    EXPECT_EQ(P(0).NextNote().code, 102);
    for (int i = 1; i < 4; ++i) {
        const Json joined = P(i).Join(id);
        ASSERT_EQ(joined["success"], true) << joined;
        for (int j = 0; j <= i; ++j) EXPECT_EQ(P(j).NextNote().content["table_data"], joined["table_data"]);
    }
    // The host moves player 2 (slot 2, the host's partner) across with player 3.
    const Json swapped = P(0).Rpc("swap_seats", {{"table_id", id}, {"seat_a", 2}, {"seat_b", 3}});
    ASSERT_EQ(swapped["success"], true) << swapped;
    // Slots 2 and 3 trade players, so from here slot and player index differ: slot 2 is player 3
    // and slot 3 is player 2.
    const std::vector<std::string> order = {P(0).UserId(), P(1).UserId(), P(3).UserId(), P(2).UserId()};
    EXPECT_EQ(Slots(swapped["table_data"]), order);
    ExpectEveryoneHears({0, 1, 2, 3}, 103, swapped["table_data"]);

    const Json started = P(0).Rpc("start_match", {{"table_id", id}});
    ASSERT_EQ(started["success"], true) << started;
    for (int i = 0; i < 4; ++i) {
        const Note note = P(i).NextNote();
        EXPECT_EQ(note.code, 104);
        EXPECT_EQ(note.content["table_data"]["match_id"], started["match_id"]);
    }
    EXPECT_EQ(Find(P(1).List(), id), nullptr) << "a started table is no longer listed";
    // Everyone joins in slot order, as the clients' 300 ms stagger has it.
    for (int slot = 0; slot < 4; ++slot) {
        const int player = slot == 2 ? 3 : slot == 3 ? 2 : slot;
        P(player).JoinMatch(started["match_id"]);
    }
    EXPECT_EQ(P(2).Rpc("start_game", {{"Entrance", 200}})["message"], "Entry fee already paid for this match.");

    const std::string winner = PlayToTheEnd(players);
    for (int slot = 0; slot < 4; ++slot) {
        const int player = slot == 2 ? 3 : slot == 3 ? 2 : slot;
        EXPECT_EQ(P(player).place, slot + 1) << "slot " << slot << " plays at place " << slot + 1;
        // Slots 0 and 2 are teamA, 1 and 3 are teamB. With teamB winning, slot 3 gives false ==
        // false, so it won.
        const bool won = (slot % 2 == 0) == (winner == "teamA");
        // From 1000 coins, a loser has 1000 - 200 = 800 and a winner 1000 - 200 + 300 = 1100. The
        // balance is read before end_game, so the match itself must already have settled it.
        EXPECT_EQ(P(player).Coins(), won ? 1100 : 800) << "slot " << slot;
        const Json settled = P(player).Rpc("end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}});
        EXPECT_EQ(settled["success"], true);
        EXPECT_EQ(settled["coin"], won ? 1100 : 800);
    }
}

TEST_F(TablesE2ETest, APrivateTableIsFoundInTheListByItsNumberTypedWithLeadingZeros) {
    const Json created = P(0).Create(0, false);
    ASSERT_EQ(created["success"], true) << created;
    // The client charges the private fee with start_game as well: paid once.
    EXPECT_EQ(P(0).Rpc("start_game", {{"Entrance", 200}})["message"], "Private table fee already paid.");
    // The private table costs 200 at creation and its fee is 0: 1000 - 200 = 800, with start_game
    // taking nothing further.
    EXPECT_EQ(P(0).Coins(), 800);

    const std::string typed = "000" + created["table_id"].get<std::string>();
    std::string found;
    for (const Json& t : P(1).List()) {
        // Both ids are compared as numbers, so 0007 matches 7; private tables are told apart in
        // the list by isPublic.
        if (!t["isPublic"].get<bool>() && std::stol(t["table_id"].get<std::string>()) == std::stol(typed)) found = t["table_id"];
    }
    ASSERT_EQ(found, created["table_id"]);
    const Json joined = P(1).Join(typed);
    ASSERT_EQ(joined["success"], true) << joined;
    EXPECT_EQ(joined["table_data"]["table_id"], found);
    ExpectEveryoneHears({0, 1}, 100, joined["table_data"]);
}

TEST_F(TablesE2ETest, TheHostLeavingClosesTheTableForEveryone) {
    const std::string id = FullTable(P(0).Create(100, true));
    EXPECT_EQ(P(0).Leave(id), Json({{"success", true}, {"table_deleted", true}}));
    for (int i = 1; i < 4; ++i) {
        const Note note = P(i).NextNote();
        EXPECT_EQ(note.code, 101);
        EXPECT_EQ(note.content["reason"], "The host left the table.");
    }
    EXPECT_EQ(Find(P(1).List(), id), nullptr);
    // A closed table's id is refused in the reply, not with an HTTP error, which would throw out
    // of Join.
    EXPECT_EQ(P(1).Join(id)["success"], false);
}

TEST_F(TablesE2ETest, RefusalsAndBadInputChangeNothing) {
    // A private table with 150 coins: refused, nothing charged.
    P(3).Spend(850);
    EXPECT_EQ(P(3).Create(0, false), Json({{"success", false}, {"message", "Not enough coins for a private table (200 coins)."}}));
    EXPECT_EQ(P(3).Coins(), 150);
    // 250 coins and a fee of 100: the private table's 200 leaves too little for the fee.
    P(2).Spend(750);
    EXPECT_EQ(P(2).Create(100, false)["success"], false);
    EXPECT_EQ(P(2).Coins(), 250);
    EXPECT_EQ(P(0).List(), Json::array());

    TablePlayer fifth(server.Port(), server.ServerKey(), "tables-e2e-4");
    const std::string dear = fifth.Create(200, true)["table_id"];
    EXPECT_EQ(P(3).Join(dear), Json({{"success", false}, {"message", "Not enough coins for the entry fee (200 coins)."}}));
    // The fee is 100 so that players 2 and 3, left with 250 and 150 coins, can still sit down.
    const std::string id = FullTable(P(0).Create(100, true));
    EXPECT_EQ(fifth.Join(id), Json({{"success", false}, {"message", "The table is full."}}));

    // Only the host moves players or starts; another player's table is not the caller's to run.
    EXPECT_EQ(P(2).Rpc("swap_seats", {{"table_id", id}, {"seat_a", 1}, {"seat_b", 3}})["message"], "Only the host moves players.");
    EXPECT_EQ(P(2).Rpc("start_match", {{"table_id", id}})["message"], "Only the host starts the match.");
    EXPECT_EQ(P(0).Rpc("start_match", {{"table_id", dear}})["success"], false);
    EXPECT_EQ(P(0).Rpc("swap_seats", {{"table_id", dear}, {"seat_a", 0}, {"seat_b", 1}})["success"], false);
    EXPECT_EQ(P(1).Leave(dear), Json({{"success", false}, {"message", "You are not at this table."}}));

    // Missing or mistyped fields are errors naming the key.
    const std::vector<std::tuple<std::string, Json, std::string>> bad = {
        {"create_table", {{"entrance_price", 100}}, "missing round_count"},
        {"join_table", {{"table_id", 42}, {"username", "x"}}, "table_id must be a string"},
        {"join_table", {{"table_id", "4-2"}, {"username", "x"}}, "table_id must be a table number"},
        {"swap_seats", {{"table_id", id}, {"seat_a", 1}}, "missing seat_b"},
        {"start_match", Json::object(), "missing table_id"},
    };
    for (const auto& [procedure, payload, message] : bad) {
        const std::string error = P(0).RpcError(procedure, payload);
        // RpcError returns the response body as text, so both the code and the message are
        // searched for in it; an accepted call would fail both checks.
        EXPECT_NE(error.find("\"code\":3"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    const Json list = P(0).List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Slots(*Find(list, id)), (std::vector<std::string>{P(0).UserId(), P(1).UserId(), P(2).UserId(), P(3).UserId()}));
    EXPECT_EQ((*Find(list, dear))["current_players"], 1);
    // Still 150: sitting at a table with a fee of 100 charges nothing before the match starts.
    EXPECT_EQ(P(3).Coins(), 150);
}

TEST_F(TablesE2ETest, ChatEmojiAndGiftsReachTheOtherThreeOnceAndAGiftOneCoinShortIsRefused) {
    const std::string id = FullTable(P(0).Create(0, true, 1, 1, 0, 1));  // chat on, emoji off
    StartAndJoin(id);
    P(1).Spend(999);  // 1 coin; the cheapest gift costs 20
    P(2).Spend(980);  // exactly 20
    for (auto& p : players) p->NextEvent("your_hand");

    // The from and to values are places, not player indexes: player 1 sits at place 2. Each
    // refusal is awaited before the next message, so each error can be matched to its cause.
    P(1).Op(6, {{"id", 0}, {"from", 2}, {"to", 1}});
    EXPECT_EQ(P(1).NextError(), "Not enough coins for this gift (20 coins).");
    P(1).Op(4, {{"id", 0}, {"isChat", false}, {"tab", 1}, {"player", 2}});
    EXPECT_EQ(P(1).NextError(), "Emoji are off in this match");
    P(2).Op(6, {{"id", 0}, {"from", 3}, {"to", 1}});
    P(2).Op(4, {{"id", 7}, {"isChat", true}, {"tab", 2}, {"player", 3}});
    for (auto& p : players) {
        // The gift waits for its payment, so it may come after the chat; the refused ones reach nobody.
        std::vector<Json> relayed;
        // A refused message that got relayed would take one of the two places and fail the
        // comparison.
        while (relayed.size() < 2) {
            const Json event = p->NextEvent();
            if (event.value("eventName", "") == "gift" || event.value("eventName", "") == "chat") relayed.push_back(event);
        }
        std::sort(relayed.begin(), relayed.end(), [](const Json& a, const Json& b) { return a["eventName"] < b["eventName"]; });
        EXPECT_EQ(relayed[0], Json::parse(R"({"eventName":"chat","id":7,"isChat":true,"tab":2,"player":3})"));
        EXPECT_EQ(relayed[1], Json::parse(R"({"eventName":"gift","id":0,"from":3,"to":1})"));
    }
    // The client pays for the gift itself: the server already did, so nothing more goes.
    EXPECT_EQ(P(2).Rpc("update_wallet", {{"CoinAmount", -20}, {"BorAmount", 0}, {"VipAmount", 0}})["coins"], 0);
    EXPECT_EQ(P(1).Coins(), 1);
    // Player 0 sends op 13 with its own id, and the match must then end for all four without being
    // played out.
    P(0).Op(13, {{"id", P(0).UserId()}});
    for (auto& p : players) p->NextEvent("match_end");
}

}  // namespace
}  // namespace hokm::e2e
