// Real hokm-server nodes on one PostgreSQL and one Redis, each on its own free loopback port and
// data folder: players on different nodes meet in one match, notifications and chat cross nodes,
// a rejoin goes through another node, a custom table is found, joined, moved and started from
// any node, and a node killed mid-match takes only its own matches and tables.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "gameserver/store/PgConnection.h"
#include "gameserver/store/PostgresStore.h"
#include "protocol/ServerEvents.h"
#include "tests/services/TestServices.h"

namespace hokm::e2e {
namespace {

using nlohmann::json;
namespace http = boost::beast::http;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace asio = boost::asio;
namespace beast = boost::beast;

// A player's socket whose frames are read in the background of the test's io loop, so that a
// wait that finds nothing leaves the socket open.
class Socket {
public:
    // Connects and shakes hands synchronously, with the session token in the query string, then
    // queues the first read. That read makes progress only while io_ runs, which happens in Pump,
    // so frames reach the inbox on the test's own thread and the inbox needs no lock.
    Socket(asio::io_context& io, unsigned short port, const std::string& token) : io_(io), ws_(io) {
        beast::get_lowest_layer(ws_).connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        ws_.handshake("127.0.0.1", "/ws?token=" + token);
        ws_.text(true);
        ReadMore();
    }
    void Send(const json& envelope) { ws_.write(asio::buffer(envelope.dump())); }
    // The next frame with `key`, waiting on the socket up to `timeout`.
    std::optional<json> Next(const std::string& key, milliseconds timeout = milliseconds(8000)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
                if (!it->contains(key)) continue;
                json found = std::move(*it);
                // Drops the found frame and the ones ahead of it, and keeps those behind it. With
                // channel, match and rpc in the inbox, Next("match") leaves only rpc, so a test
                // has to wait for frames in the order they arrive.
                inbox_.erase(inbox_.begin(), it + 1);
                return found;
            }
            // Checked after the inbox has been searched, so frames read by the last Pump are still
            // looked at before the wait gives up, and even a 1 ms timeout gets at least one
            // search.
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            Pump(milliseconds(5));
        }
    }
    // Lets the socket read for up to this long.
    void Pump(milliseconds time) {
        // The io_context is shared by the test's sockets, so waiting on one player also fills the
        // inboxes of the others. A context that runs out of work stays stopped, and without
        // restart() later calls would return at once and read nothing.
        io_.run_for(time);
        io_.restart();
    }

private:
    void ReadMore() {
        ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
            // Destroying the socket cancels its pending read, and that handler may run with an
            // error when this object is already gone, so the check has to come before any member
            // is touched. After an error no new read is queued: the frames already in the inbox
            // stay available and later waits time out.
            if (ec) return;
            inbox_.push_back(json::parse(beast::buffers_to_string(buffer_.data())));
            // The frame has to be consumed before the next read, which appends to the same buffer;
            // otherwise two JSON texts would run together and fail to parse.
            buffer_.consume(buffer_.size());
            ReadMore();
        });
    }
    asio::io_context& io_;
    beast::websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<json> inbox_;
};

class ClusterE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& services = testing::TestServices::Get();
        databaseUrl_ = services.FreshPostgresUrl();
        // The nodes read the password from the environment, never from their command line.
        setenv("PGPASSWORD", services.Password().c_str(), 1);
        // Each node of a test starts from these same settings, and the shared Redis, cluster name
        // and database are what join them into one cluster. Seven heartbeats of 100 ms fit into
        // the 700 ms node timeout, so a few late beats do not make a live node look gone, while a
        // killed one is noticed within a test's waits.
        settings_ = {{"server_key", "ClusterTestKey0123456789abcdefghijkl"},
                     {"token_secret", std::string(64, 'c')},
                     {"database", testing::TestServices::WithoutPassword(databaseUrl_)},
                     {"cluster",
                      {{"redis", services.RedisUrl()},
                       {"name", services.FreshClusterName()},
                       {"heartbeat_ms", 100},
                       {"node_timeout_ms", 700}}},
                     {"match",
                      {{"bot_move_min_ms", 1},
                       {"bot_move_max_ms", 2},
                       {"hokm_limit_ms", 3000},
                       {"turn_limit_ms", 3000},
                       {"ping_interval_ms", 100},
                       {"matchmaker_interval_ms", 20},
                       {"matchmaker_max_wait_ms", 300},
                       {"round_end_pause_ms", 1}}}};
    }

    ServerProcess& AddNode() {
        // Held by unique_ptr so that the returned reference stays valid when the vector grows with
        // the next node.
        nodes_.push_back(std::make_unique<ServerProcess>(settings_));
        nodes_.back()->Start();
        return *nodes_.back();
    }

    struct Player {
        std::string id;
        std::string token;
        std::string username;
        std::unique_ptr<Socket> ws;
    };

    // Authenticates the device over HTTP, uses the token to read the account's id and username,
    // and then opens the socket on the same node. The token is kept in the Player because later
    // HTTP calls and a reconnect through another node use it again.
    Player SignIn(ServerProcess& node, const std::string& device) {
        HttpClient http(node.Port());
        const json auth = http.Authenticate(node.ServerKey(), device);
        Player p;
        p.token = auth.at("token").get<std::string>();
        const json account = json::parse(
            http.Request(http::verb::get, "/v2/account", "", "Bearer " + p.token).body);
        p.id = account["user"]["id"];
        p.username = account["user"]["username"];
        Connect(p, node);
        return p;
    }

    void Connect(Player& p, ServerProcess& node) {
        // Replaces any earlier socket of the player, along with the unread frames in its inbox.
        // The node may differ from the one that issued the token.
        p.ws = std::make_unique<Socket>(io_, node.Port(), p.token);
        // A procedure answered means the socket is registered, presence included.
        p.ws->Send(json{{"cid", "hello"}, {"rpc", {{"id", "get_server_timestamp"}}}});
        ASSERT_TRUE(p.ws->Next("rpc"));
    }

    static json MatchmakerAdd() {
        // The ticket carries the same properties its query asks for, so two such tickets accept
        // each other. A min_count of 2 lets a pair be grouped although up to four would fit.
        return {{"cid", "mm"},
                {"matchmaker_add",
                 {{"query", "+properties.mode:hokm +properties.open:1"},
                  {"min_count", 2},
                  {"max_count", 4},
                  {"string_properties", {{"mode", "hokm"}}},
                  {"numeric_properties", {{"open", 1}}}}}};
    }

    static json Op(const std::string& matchId, int op, const json& body) {
        // The body travels as JSON text inside the envelope's JSON, which is why match events are
        // parsed a second time when they are read back.
        return {{"match_data_send", {{"match_id", matchId}, {"op_code", op}, {"data", body.dump()}}}};
    }

    // Joins both players to their match and plays it to match_end on their own nodes, each
    // playing a legal card on its turn. Returns the match_end events seen (one per player).
    int PlayToEnd(std::vector<Player*> players, const std::string& matchId) {
        // What one player knows of the game, built only from the events that player receives.
        // Places run from 1 to 4. A turn of 0 means that nobody is due until the trick's winner is
        // named, and -1 that this player has just sent a card and waits for the next event to move
        // the turn on.
        struct Seat {
            int place = 0;
            std::vector<protocol::PlayCard> hand;
            std::string led;
            int turn = 0;
            int cardsInTrick = 0;
            bool ended = false;
        };
        std::vector<Seat> seats(players.size());
        for (Player* p : players) {
            p->ws->Send(json{{"cid", "join"}, {"match_join", {{"match_id", matchId}}}});
            // Keys are compared whole, so a match_data frame does not pass for the join's answer;
            // one that arrives ahead of the answer is dropped.
            EXPECT_TRUE(p->ws->Next("match"));
            p->ws->Send(Op(matchId, 3, {{"eventName", "trump_chosen"}, {"trump", ""}}));
            p->ws->Send(Op(matchId, 5, {{"eventName", "set_round"}, {"round", 1}}));
        }
        int ends = 0;
        // Bounds the whole game. If it runs out, the count returned is lower than the number of
        // players and the caller's comparison fails instead of the test hanging.
        const auto deadline = std::chrono::steady_clock::now() + seconds(30);
        while (ends < static_cast<int>(players.size()) && std::chrono::steady_clock::now() < deadline) {
            for (std::size_t i = 0; i < players.size(); ++i) {
                Seat& s = seats[i];
                if (s.ended) continue;
                // The wait is kept to a moment so that a player with nothing to hear does not hold
                // up the others. Each pass handles at most one event per player.
                auto envelope = players[i]->ws->Next("match_data", milliseconds(1));
                if (!envelope) continue;
                const json e = json::parse((*envelope)["match_data"]["data"].get<std::string>());
                const std::string name = e["eventName"];
                if (name == "your_hand") {
                    const auto cards = protocol::DecodeAs<protocol::CardsData>(e);
                    s.hand = cards.hand;
                    s.place = cards.player_index;
                } else if (name == "choose_trump" && e["leader"] == s.place) {
                    // Only the leader answers, and the comparison works because the hand event has
                    // already told this player its place.
                    players[i]->ws->Send(Op(matchId, 1, {{"eventName", "trump_chosen"}, {"trump", "Hearts"}}));
                } else if (name == "trump_chosen") {
                    s.turn = e["player"];
                    s.cardsInTrick = 0;
                } else if (name == "card_played") {
                    const auto played = protocol::DecodeAs<protocol::GenericEvent>(e);
                    if (s.cardsInTrick++ == 0) s.led = played.card.suit;
                    // A card leaves the hand when the server reports it played, not when it is
                    // sent, so the hand follows what the match has accepted.
                    if (played.player == s.place) std::erase(s.hand, played.card);
                    // The turn passes to the next place and wraps round: after player 2 comes 3,
                    // after 4 comes 1. After the fourth card it is 0, which matches no place, so
                    // nobody plays until trick_end names the winner who leads next.
                    s.turn = s.cardsInTrick == 4 ? 0 : played.player % 4 + 1;
                } else if (name == "trick_end") {
                    s.turn = e["winner"];
                    s.cardsInTrick = 0;
                } else if (name == "match_end") {
                    s.ended = true;
                    ++ends;
                    continue;
                }
                // Reached after each event other than match_end, whether or not it concerned the
                // turn. The empty hand check also covers the start, when turn and place are both
                // still 0.
                if (s.turn != s.place || s.hand.empty()) continue;
                protocol::PlayCard card = s.hand.front();
                // Follows the led suit when the hand has it, taking the last such card; otherwise
                // the front card stands. With Spades led and a hand of Hearts 3, Spades 5 and
                // Spades 9, the Spades 9 is played. The cardsInTrick test is needed because led
                // still holds the previous trick's suit when this player leads.
                for (const auto& c : s.hand)
                    if (s.cardsInTrick > 0 && c.suit == s.led) card = c;
                players[i]->ws->Send(
                    Op(matchId, 2, {{"eventName", "card_played"}, {"card", {{"suit", card.suit}, {"value", card.value}}},
                                    {"player_index", s.place}}));
                // Keeps the next event from triggering a second card before the server has
                // reported the first.
                s.turn = -1;
            }
        }
        return ends;
    }

    // Ready, and the round count: with computer players in every other seat the deal starts.
    static void Ready(Player& p, const std::string& matchId) {
        p.ws->Send(Op(matchId, 3, {{"eventName", "trump_chosen"}, {"trump", ""}}));
        p.ws->Send(Op(matchId, 5, {{"eventName", "set_round"}, {"round", 1}}));
    }

    // The next match event of that name the player hears.
    static std::optional<json> NextEvent(Player& p, const std::string& name) {
        // Events with other names are read and lost, so a caller cannot ask for them afterwards.
        // The result is empty when a wait times out or when fifty events pass without the wanted
        // one.
        for (int i = 0; i < 50; ++i) {
            const auto envelope = p.ws->Next("match_data");
            if (!envelope) return std::nullopt;
            json event = json::parse((*envelope)["match_data"]["data"].get<std::string>());
            if (event["eventName"] == name) return event;
        }
        return std::nullopt;
    }

    // Every human seat of the match ended the one way, and the ledger shows it once: one close
    // row per seat (a refund, or the settlement's), never both, never twice.
    void ExpectEverySeatClosedOnce(const std::string& matchId, const std::string& state) {
        server::PgConnection db(databaseUrl_);
        const auto seats = db.Run("SELECT user_id, state, fee FROM match_entries WHERE match_id = $1", {matchId});
        // Without a row the loop below would check nothing and the test would pass for a match
        // that admitted nobody.
        ASSERT_GT(seats.Rows(), 0) << "no seat was admitted to " << matchId;
        for (int row = 0; row < seats.Rows(); ++row) {
            const std::string user = seats.Text(row, 0);
            EXPECT_EQ(seats.Text(row, 1), state) << user;
            const auto rows = db.Run(
                "SELECT COUNT(*) FILTER (WHERE reason = 'entry_refund'), "
                "COUNT(*) FILTER (WHERE reason IN ('match_won', 'match_lost')) FROM wallet_ledger "
                "WHERE user_id = $1 AND reference = $2",
                {user, matchId});
            const bool refunded = state == "refunded";
            // A refund row is expected only where a fee was paid: a refunded seat with a fee of
            // 100 needs exactly one, a refunded free seat none, and a settled seat none.
            EXPECT_EQ(rows.Int(0, 0), refunded && seats.Int(row, 2) > 0 ? 1 : 0) << user << ": refunds";
            // An upper bound, not an exact count: a settled seat may have one settlement row or
            // none, but two would mean it was settled twice. A refunded seat may have none.
            EXPECT_LE(rows.Int(0, 1), refunded ? 0 : 1) << user << ": settlements";
        }
    }

    // A public table of one round with lobby chat, at this fee.
    static json TableTerms(std::int64_t fee, const std::string& hostName) {
        // The reward is one and a half times the fee in whole numbers: a fee of 100 gives 150, and
        // an odd fee is rounded down, 25 giving 37.
        return {{"entrance_price", fee}, {"round_count", 1}, {"reward", fee * 3 / 2}, {"lvl", 1},
                {"isPublic", true},     {"canBor", 0},      {"chat", 1},            {"emoji", 0},
                {"max_players", 0},     {"host_name", hostName}};
    }

    // The next table notification the player hears: its code and content.
    static std::pair<int, json> NextTableNote(Player& p) {
        const auto envelope = p.ws->Next("notifications");
        // The 0 equals none of the codes the tests expect, so a notification that never came shows
        // up as a failed comparison of codes.
        if (!envelope) return {0, json()};
        // Only the first notification of the envelope is returned. Its content is JSON text of its
        // own and needs a second parse.
        const json& n = (*envelope)["notifications"]["notifications"][0];
        return {n["code"].get<int>(), json::parse(n["content"].get<std::string>())};
    }

    // Two nodes, a host on A and a guest on B, and a table the host created on A.
    struct Lobby {
        ServerProcess* a;
        ServerProcess* b;
        Player host;
        Player guest;
        std::string tableId;
    };
    Lobby TableOnA() {
        // Braced initialisers are evaluated from left to right, so a is the first node started.
        // The fixture keeps owning both nodes; the Lobby only points at them.
        Lobby l{&AddNode(), &AddNode(), {}, {}, ""};
        l.host = SignIn(*l.a, "cluster-table-host");
        l.guest = SignIn(*l.b, "cluster-table-guest");
        const json created =
            HttpClient(l.a->Port()).Rpc(l.host.token, "create_table", TableTerms(100, l.host.username));
        // A non-fatal check, since GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value. On failure the table id stays empty and the test's later steps fail on
        // it.
        EXPECT_TRUE(created.value("success", false)) << created;
        l.tableId = created.value("table_id", "");
        return l;
    }

    // Returns a pointer into the given list, or null when the table is not there. The list has to
    // outlive the pointer, so a caller passing a temporary must copy or compare the result within
    // the same statement.
    static const json* Listed(const json& list, const std::string& tableId) {
        for (const json& t : list["tables"])
            if (t["table_id"] == tableId) return &t;
        return nullptr;
    }

    // Every account's ledger sums to its balance.
    void ExpectLedgersMatchBalances(const std::vector<Player*>& players) {
        // Reads the database directly instead of asking a node, so the check also works for
        // players whose node has been killed.
        server::PostgresStore store(databaseUrl_, 1);
        for (const Player* p : players) {
            const auto wallet = store.GetWallet(p->id);
            const auto ledger = store.SumLedger(p->id);
            EXPECT_EQ(ledger.coins, wallet.coins) << p->id;
            EXPECT_EQ(ledger.bors, wallet.bors) << p->id;
        }
    }

    // Sockets hold a reference to this context, so it has to outlive them. Players are locals of
    // the test bodies and are gone before the fixture's members are destroyed.
    asio::io_context io_;
    std::string databaseUrl_;
    json settings_;
    std::vector<std::unique_ptr<ServerProcess>> nodes_;
};

TEST_F(ClusterE2ETest, PlayersOnTwoNodesAreMatchmadeIntoOneMatchAndPlayItToTheEnd) {
    ServerProcess& a = AddNode();
    ServerProcess& b = AddNode();
    Player one = SignIn(a, "cluster-one");
    Player two = SignIn(b, "cluster-two");
    // Each ticket enters through a different node, so a pair can form only if the matchmaker sees
    // the tickets of both.
    one.ws->Send(MatchmakerAdd());
    two.ws->Send(MatchmakerAdd());
    const auto matchedOne = one.ws->Next("matchmaker_matched", seconds(10));
    const auto matchedTwo = two.ws->Next("matchmaker_matched", seconds(10));
    ASSERT_TRUE(matchedOne && matchedTwo) << "tickets on two nodes were not matched together";
    const std::string matchId = (*matchedOne)["matchmaker_matched"]["match_id"];
    EXPECT_EQ((*matchedTwo)["matchmaker_matched"]["match_id"], matchId);
    EXPECT_EQ((*matchedOne)["matchmaker_matched"]["users"].size(), 2u);

    HttpClient viaA(a.Port()), viaB(b.Port());
    for (auto [http, p] : {std::pair{&viaA, &one}, std::pair{&viaB, &two}})
        ASSERT_TRUE(http->Rpc(p->token, "start_game", json{{"Entrance", 100}}).value("success", false));

    EXPECT_EQ(PlayToEnd({&one, &two}, matchId), 2) << "both players see the match end";

    // The match's node settled it; end_game through both nodes at once reports that one settlement.
    std::array<json, 2> answers;
    std::vector<std::thread> askers;
    for (std::size_t n = 0; n < 2; ++n) {
        // Both threads ask for the same player, one through each node, with an HTTP client of
        // their own. The index is captured by value because the loop changes it, and each thread
        // writes only its own slot, which is read after the joins.
        askers.emplace_back([&, n, port = (n == 0 ? a : b).Port()] {
            HttpClient http(port);
            answers[n] = http.Rpc(one.token, "end_game", json{{"Reward", 180}, {"Xp", 20}, {"Cup", 10}});
        });
    }
    for (auto& t : askers) t.join();
    EXPECT_TRUE(answers[0].value("success", false)) << answers[0];
    EXPECT_EQ(answers[0], answers[1]);
    ExpectLedgersMatchBalances({&one, &two});
    ExpectEverySeatClosedOnce(matchId, "settled");
}

TEST_F(ClusterE2ETest, NotificationsAndChatReachPlayersOnOtherNodes) {
    ServerProcess& a = AddNode();
    ServerProcess& b = AddNode();
    Player alice = SignIn(a, "cluster-alice");
    Player bob = SignIn(b, "cluster-bob");

    HttpClient viaA(a.Port());
    EXPECT_EQ(viaA.Request(http::verb::post, "/v2/friend?ids=" + bob.id, "", "Bearer " + alice.token).status, 200u);
    const auto request = bob.ws->Next("notifications");
    ASSERT_TRUE(request) << "the friend request's notification did not reach the other node";
    EXPECT_EQ((*request)["notifications"]["notifications"][0]["code"], -2);

    // Bob's node answers that alice is online, on a node it does not hold.
    HttpClient viaB(b.Port());
    const json users = viaB.Request(http::verb::get, "/v2/user?ids=" + alice.id, "", "Bearer " + bob.token).Json();
    EXPECT_TRUE(users["users"][0]["online"].get<bool>());

    const json join = {{"cid", "j"}, {"channel_join", {{"type", 1}, {"target", "lobby"}}}};
    // Alice's join is answered before Bob sends his, so the presences in Bob's answer must already
    // include her. Joining at the same time would leave it open whether he sees her.
    alice.ws->Send(join);
    ASSERT_TRUE(alice.ws->Next("channel"));
    bob.ws->Send(join);
    const auto joined = bob.ws->Next("channel");
    ASSERT_TRUE(joined);
    std::set<std::string> present;
    for (const auto& p : (*joined)["channel"]["presences"]) present.insert(p["user_id"].get<std::string>());
    EXPECT_EQ(present, (std::set<std::string>{alice.id, bob.id})) << "presences list both nodes' sockets";

    // The channel id is made of the joined type and target. The content is JSON text with letters
    // outside ASCII and has to arrive unchanged on the other node.
    alice.ws->Send(json{{"cid", "w"}, {"channel_message_send", {{"channel_id", "1.lobby"}, {"content", "{\"msg\":\"سلام\"}"}}}});
    const auto heard = bob.ws->Next("channel_message");
    ASSERT_TRUE(heard) << "the chat message was not relayed to the other node";
    EXPECT_EQ((*heard)["channel_message"]["content"], "{\"msg\":\"سلام\"}");
    EXPECT_EQ((*heard)["channel_message"]["sender_id"], alice.id);
}

TEST_F(ClusterE2ETest, APlayerRejoinsTheirMatchThroughAnotherNode) {
    ServerProcess& a = AddNode();
    ServerProcess& b = AddNode();
    Player one = SignIn(a, "cluster-rejoin");
    one.ws->Send(json{{"cid", "c"}, {"match_create", json::object()}});
    const auto created = one.ws->Next("match");
    ASSERT_TRUE(created);
    const std::string matchId = (*created)["match"]["match_id"];
    Ready(one, matchId);
    // The deal has begun before the connection is dropped, so the player comes back to a running
    // match and not to one still waiting to start.
    ASSERT_TRUE(NextEvent(one, "your_hand"));

    one.ws.reset();  // the connection drops; the load balancer sends the next one elsewhere
    Connect(one, b);
    one.ws->Send(json{{"cid", "r"}, {"match_join", {{"match_id", matchId}}}});
    const auto rejoined = one.ws->Next("match");
    ASSERT_TRUE(rejoined) << "the join did not reach the node that runs the match";
    EXPECT_EQ((*rejoined)["cid"], "r");
    EXPECT_EQ((*rejoined)["match"]["self"]["user_id"], one.id);
    one.ws->Send(Op(matchId, 12, {{"player_index", 1}}));
    bool state = false;
    // The match goes on sending its own events, so the answer to op 12 may come behind others. Up
    // to fifty are read in search of it.
    for (int i = 0; i < 50 && !state; ++i) {
        const auto envelope = one.ws->Next("match_data");
        ASSERT_TRUE(envelope);
        state = json::parse((*envelope)["match_data"]["data"].get<std::string>())["eventName"] == "game_state";
    }
    EXPECT_TRUE(state) << "op 12 through the other node answers the game state";

    // An unknown match is still refused through any node.
    one.ws->Send(json{{"cid", "x"}, {"match_join", {{"match_id", "no-such-match"}}}});
    const auto refused = one.ws->Next("error");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["error"]["code"], 4);
}

TEST_F(ClusterE2ETest, ATableOfOneNodeIsFoundJoinedMovedAndStartedFromAnotherAndPlayedToItsEnd) {
    auto [a, b, host, guest, tableId] = TableOnA();
    HttpClient viaA(a->Port()), viaB(b->Port());
    const json listedOnB = viaB.Rpc(guest.token, "list_tables", json::object());
    const json* found = Listed(listedOnB, tableId);
    ASSERT_NE(found, nullptr) << "the other node does not list the table";
    EXPECT_EQ((*found)["host_id"], host.id);

    const json joined = viaB.Rpc(guest.token, "join_table", {{"table_id", tableId}, {"username", guest.username}});
    ASSERT_TRUE(joined.value("success", false)) << joined;
    for (Player* p : {&host, &guest}) {
        // Each notification is taken off both inboxes as it is expected. One left unread would be
        // returned by the next call and mistaken for the later seat or start notice.
        const auto [code, content] = NextTableNote(*p);
        EXPECT_EQ(code, 100) << p->username;
        EXPECT_EQ(content["table_data"], joined["table_data"]) << p->username;
    }
    // The keeper's refusal and its error reach the caller on the other node as they are.
    EXPECT_THROW(viaB.Rpc(guest.token, "join_table", {{"table_id", tableId}, {"username", guest.username}}),
                 std::runtime_error);
    // Two forms of refusal are covered: the repeated join above makes Rpc throw, while a start by
    // someone other than the host returns a normal answer with a message.
    EXPECT_EQ(viaB.Rpc(guest.token, "start_match", {{"table_id", tableId}})["message"],
              "Only the host starts the match.");
    // Copied within the statement, because the list that Listed points into is a temporary.
    const json listedOnA = *Listed(viaA.Rpc(host.token, "list_tables", json::object()), tableId);
    EXPECT_EQ(listedOnA["current_players"], 2);

    // The lobby chat is open to the guest on its own node and carries the host's words there.
    const json lobby = {{"cid", "l"}, {"channel_join", {{"type", 3}, {"target", tableId}}}};
    // The host is in the channel before the guest joins, and the guest's join is answered before
    // the host writes, so the message cannot be sent too early for the guest to hear.
    host.ws->Send(lobby);
    ASSERT_TRUE(host.ws->Next("channel"));
    guest.ws->Send(lobby);
    const auto inLobby = guest.ws->Next("channel");
    ASSERT_TRUE(inLobby);
    ASSERT_TRUE(inLobby->contains("channel")) << *inLobby;
    const std::string lobbyId = (*inLobby)["channel"]["id"];
    host.ws->Send(json{{"cid", "w"}, {"channel_message_send", {{"channel_id", lobbyId}, {"content", "{\"msg\":\"hi\"}"}}}});
    const auto heard = guest.ws->Next("channel_message");
    ASSERT_TRUE(heard) << "the lobby chat did not cross nodes";
    EXPECT_EQ((*heard)["channel_message"]["sender_id"], host.id);

    // The host moves the guest into the partner's seat: the guest hears it on its node.
    const json swapped = viaA.Rpc(host.token, "swap_seats", {{"table_id", tableId}, {"seat_a", 1}, {"seat_b", 2}});
    ASSERT_TRUE(swapped.value("success", false)) << swapped;
    for (Player* p : {&host, &guest}) {
        const auto [code, content] = NextTableNote(*p);
        EXPECT_EQ(code, 103) << p->username;
        // Seats are counted from 0. The guest sat in seat 1, and swapping seats 1 and 2 puts it at
        // index 2.
        EXPECT_EQ(content["table_data"]["players"][2]["user_id"], guest.id) << p->username;
    }

    const json started = viaA.Rpc(host.token, "start_match", {{"table_id", tableId}});
    ASSERT_TRUE(started.value("success", false)) << started;
    const std::string matchId = started["match_id"];
    for (Player* p : {&host, &guest}) {
        const auto [code, content] = NextTableNote(*p);
        EXPECT_EQ(code, 104) << p->username;
        EXPECT_EQ(content["table_data"]["match_id"], matchId) << p->username;
    }
    EXPECT_EQ(Listed(viaB.Rpc(guest.token, "list_tables", json::object()), tableId), nullptr)
        << "a started table is still listed";

    EXPECT_EQ(PlayToEnd({&host, &guest}, matchId), 2) << "both players see the table's match end";
    for (auto [http, p] : {std::pair{&viaA, &host}, std::pair{&viaB, &guest}})
        EXPECT_TRUE(http->Rpc(p->token, "end_game", json{{"Reward", 0}, {"Xp", 0}, {"Cup", 0}}).value("success", false));
    ExpectEverySeatClosedOnce(matchId, "settled");
    ExpectLedgersMatchBalances({&host, &guest});
}

TEST_F(ClusterE2ETest, ANodeThatDiesClosesItsTablesForPlayersOnOtherNodes) {
    auto [a, b, host, guest, tableId] = TableOnA();
    HttpClient viaB(b->Port());
    ASSERT_TRUE(viaB.Rpc(guest.token, "join_table", {{"table_id", tableId}, {"username", guest.username}})
                    .value("success", false));
    // Clears the join notice from both players, so that the next one the host reads is the guest's
    // departure.
    for (Player* p : {&host, &guest}) EXPECT_EQ(NextTableNote(*p).first, 100) << p->username;

    // A guest who opens a table on its own node leaves the one on the other node.
    const json own = viaB.Rpc(guest.token, "create_table", TableTerms(100, guest.username));
    ASSERT_TRUE(own.value("success", false)) << own;
    EXPECT_EQ(NextTableNote(host).first, 102) << "the host does not see the guest leave";
    // Leaving deletes the guest's own table, as table_deleted confirms. The count of stored tables
    // at the end relies on this, since it covers every host.
    ASSERT_TRUE(viaB.Rpc(guest.token, "leave_table", {{"table_id", own["table_id"]}}).value("table_deleted", false));
    ASSERT_TRUE(viaB.Rpc(guest.token, "join_table", {{"table_id", tableId}, {"username", guest.username}})
                    .value("success", false));
    EXPECT_EQ(NextTableNote(guest).first, 100);

    a->Kill();
    // The guest sends nothing to prompt this notice. The surviving node has to find out about the
    // death after the 700 ms node timeout, well inside the 8 second wait.
    const auto [code, content] = NextTableNote(guest);
    EXPECT_EQ(code, 101) << "the guest is not told the table closed";
    EXPECT_EQ(content["reason"], "The table's server stopped.");
    EXPECT_EQ(Listed(viaB.Rpc(guest.token, "list_tables", json::object()), tableId), nullptr);
    EXPECT_EQ(viaB.Rpc(guest.token, "join_table", {{"table_id", tableId}, {"username", guest.username}})["message"],
              "The table is closed or its match has started.");
    server::PgConnection db(databaseUrl_);
    EXPECT_EQ(db.Run("SELECT COUNT(*) FROM custom_tables", {}).Int(0, 0), 0) << "the gone node's table stays stored";
}

TEST_F(ClusterE2ETest, ANodeKilledMidMatchEndsOnlyItsOwnMatches) {
    ServerProcess& a = AddNode();
    ServerProcess& b = AddNode();
    Player doomed = SignIn(a, "cluster-doomed");
    Player safe = SignIn(b, "cluster-safe");
    Player watcher = SignIn(b, "cluster-watcher");
    // A paid match on the node that dies, started and under way.
    doomed.ws->Send(json{{"cid", "c"}, {"rpc", {{"id", "create_hokm_match"}, {"payload", json{{"open", 1}}.dump()}}}});
    const auto created = doomed.ws->Next("rpc");
    ASSERT_TRUE(created);
    // The rpc answer carries its payload as JSON text, so the match id takes a second parse.
    const std::string lostId = json::parse((*created)["rpc"]["payload"].get<std::string>())["match_id"];
    doomed.ws->Send(json{{"cid", "j"}, {"match_join", {{"match_id", lostId}}}});
    ASSERT_TRUE(doomed.ws->Next("match"));
    Ready(doomed, lostId);
    ASSERT_TRUE(NextEvent(doomed, "your_hand"));
    // The balance while the match is running. A refund after the kill must lift it above this
    // figure.
    const std::int64_t paid = server::PostgresStore(databaseUrl_, 1).GetWallet(doomed.id).coins;
    safe.ws->Send(json{{"cid", "c"}, {"match_create", json::object()}});
    const auto kept = safe.ws->Next("match");
    ASSERT_TRUE(kept);
    const std::string keptId = (*kept)["match"]["match_id"];

    a.Kill();  // kill -9, mid-match
    // The survivor notices within the node timeout, ends the lost match and drops its presence.
    HttpClient viaB(b.Port());
    bool gone = false;
    // Up to a hundred looks with 50 ms between them give about five seconds, several times the 700
    // ms node timeout.
    for (int i = 0; i < 100 && !gone; ++i) {
        const json users =
            viaB.Request(http::verb::get, "/v2/user?ids=" + doomed.id, "", "Bearer " + watcher.token).Json();
        gone = !users["users"][0]["online"].get<bool>();
        if (!gone) watcher.ws->Pump(milliseconds(50));  // a bounded wait on the socket, not a sleep
    }
    EXPECT_TRUE(gone) << "the killed node's users still show as online";
    // The old socket led to the killed node, so the player comes in through the survivor with the
    // token it already has.
    Connect(doomed, b);
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        doomed.ws->Send(json{{"cid", "j"}, {"match_join", {{"match_id", lostId}}}});
        // Waits for an answer of either kind, since a successful join and a refusal both carry a
        // cid. Anything but error code 4 means another try, as the survivor may still be clearing
        // the lost match away.
        const auto answer = doomed.ws->Next("cid");
        ended = answer && answer->contains("error") && (*answer)["error"]["code"] == 4;
    }
    EXPECT_TRUE(ended) << "the killed node's match is still reachable";
    // Its fee came back once, by the survivor, with a ledger row that names the match.
    ExpectEverySeatClosedOnce(lostId, "refunded");
    EXPECT_GT(server::PostgresStore(databaseUrl_, 1).GetWallet(doomed.id).coins, paid);

    // This match was created before the kill but is joined and played only now, so its whole game
    // runs with the other node gone.
    EXPECT_EQ(PlayToEnd({&safe}, keptId), 1) << "the surviving node's match plays on to its end";
    ExpectLedgersMatchBalances({&doomed, &safe, &watcher});
}

}  // namespace
}  // namespace hokm::e2e
