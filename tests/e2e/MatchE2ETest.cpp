// Four real sockets play a whole matchmade match against a real hokm-server
// on a free loopback port with a fresh database.
#include <utility>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "protocol/ServerEvents.h"
#include "rules/RulesJudge.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using nlohmann::json;
using tcp = asio::ip::tcp;

// One player's socket: frames read in the background of the test's io loop.
struct Player {
    // The read handler keeps a pointer to this object, so a Player must stay at one address; the
    // fixture holds each in a unique_ptr.
    beast::websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<json> inbox;
    std::string matchId;
    // Seat number from 1 to 4, or 0 until your_hand arrives.
    int place = 0;
    std::vector<hokm::protocol::PlayCard> hand;

    Player(asio::io_context& io, int port, const std::string& token) : ws(io) {
        beast::get_lowest_layer(ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        ws.handshake("127.0.0.1", "/ws?token=" + token);
        ws.text(true);
        // Only queues the first read; frames reach the inbox when the test runs the io loop.
        Read();
    }
    void Read() {
        ws.async_read(buffer, [this](beast::error_code ec, std::size_t) {
            // An error or a close ends the chain of reads, since no new one is queued.
            if (ec) return;
            inbox.push_back(json::parse(beast::buffers_to_string(buffer.data())));
            // async_read appends to the buffer, so without this the next frame would be parsed
            // together with the old one.
            buffer.consume(buffer.size());
            Read();
        });
    }
    // A blocking write: it finishes within the call and needs no turn of the io loop.
    void Send(const json& envelope) { ws.write(asio::buffer(envelope.dump())); }
    // The body travels as a JSON string inside the JSON envelope, so it is dumped twice. matchId
    // must be set first.
    void Op(int op, const json& body) {
        Send({{"match_data_send", {{"match_id", matchId}, {"op_code", op}, {"data", body.dump()}}}});
    }
};

class MatchE2ETest : public ::testing::Test {
protected:
    // Short intervals let the match finish within the five seconds that RunUntil allows.
    hokm::e2e::ServerProcess server{json{{"match",
                                          {{"matchmaker_interval_ms", 20},
                                           {"round_end_pause_ms", 20},
                                           {"ping_interval_ms", 100},
                                           {"bot_move_min_ms", 5},
                                           {"bot_move_max_ms", 10}}},
                                         {"table_configs", hokm::e2e::StakeOneRounds(1)}}};
    // Declared before players, so it is destroyed after them: the sockets need their io_context
    // until they are gone.
    asio::io_context io;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::string> tokens;

    void SetUp() override {
        server.Start();
        ASSERT_GT(server.Port(), 0) << "the server did not start";
        hokm::e2e::HttpClient http(server.Port());
        for (int i = 0; i < 4; ++i) {
            json auth = http.Authenticate(server.ServerKey(), "e2e-match-player-" + std::to_string(i));
            tokens.push_back(auth.at("token").get<std::string>());
            players.push_back(std::make_unique<Player>(io, server.Port(), tokens.back()));
        }
    }
    // Runs the socket loop until pred holds or a few seconds pass.
    template <class Pred>
    bool RunUntil(Pred pred) {
        // Each call gets its own five seconds, so the whole match has to fit in one call.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            io.run_for(std::chrono::milliseconds(5));
            // If run_for runs out of work the context counts as stopped, and later runs would
            // return at once without this.
            io.restart();
        }
        return true;
    }
    // Removes and returns the oldest frame that has the key. Other frames keep their order for
    // later steps, so events that arrive early are not lost.
    static std::optional<json> Take(Player& p, const char* key) {
        for (auto it = p.inbox.begin(); it != p.inbox.end(); ++it) {
            if (it->contains(key)) {
                // Copied first, because the erase destroys the element.
                json found = *it;
                p.inbox.erase(it);
                return found;
            }
        }
        return std::nullopt;
    }
};

TEST_F(MatchE2ETest, FourSocketsMatchmakeAndPlayAMatchToItsEnd) {
    for (auto& p : players) {
        p->Send({{"cid", "1"},
                 {"matchmaker_add",
                  {{"query", "+properties.mode:hokm +properties.open:1"},
                   {"min_count", 2},
                   {"max_count", 4},
                   {"string_properties", {{"mode", "hokm"}}},
                   {"numeric_properties", {{"open", 1}}}}}});
    }
    std::vector<std::optional<json>> matched(4);
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < 4; ++i) {
            // A filled slot is left alone, so results gathered in earlier polls survive while the
            // other sockets catch up.
            if (!matched[i]) matched[i] = Take(*players[i], "matchmaker_matched");
        }
        return std::all_of(matched.begin(), matched.end(), [](auto& m) { return m.has_value(); });
    }));
    for (int i = 0; i < 4; ++i) {
        players[i]->matchId = (*matched[i])["matchmaker_matched"]["match_id"];
        // All four must land in one match; two separate pairs, which min_count 2 would permit,
        // fail here.
        EXPECT_EQ(players[i]->matchId, players[0]->matchId);
        players[i]->Send({{"cid", "2"}, {"match_join", {{"match_id", players[i]->matchId}}}});
    }
    std::vector<std::optional<json>> joined(4);
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < 4; ++i) {
            if (!joined[i]) joined[i] = Take(*players[i], "match");
        }
        return std::all_of(joined.begin(), joined.end(), [](auto& m) { return m.has_value(); });
    }));
    for (auto& p : players) {
        p->Op(3, {{"eventName", "trump_chosen"}, {"trump", ""}});
        p->Op(5, {{"eventName", "set_round"}, {"round", 1}});
    }

    // Follow the events; every player sees every card; the one to act acts at once.
    std::array<int, 4> cardsSeen{}, ends{};
    std::array<int, 2> tricks{};
    // turn is the seat to act, from 1 to 4. It is 0 while nobody may act and -1 once a card is
    // sent and its announcement is awaited.
    int turn = 0, leader = 0, trickCards = 0, refusals = 0;
    std::string winner;
    bool refusedOnce = false;
    std::vector<std::pair<int, hokm::protocol::PlayCard>> trick;
    // Runs once per poll, in two stages: it empties every inbox, then sends at most one legal
    // card. Every player's events update that player's hand and counters, but the shared turn,
    // trick and scores follow socket 0 alone, since four copies of each event would advance them
    // four times.
    auto step = [&] {
        for (int i = 0; i < 4; ++i) {
            Player& p = *players[i];
            while (!p.inbox.empty()) {
                json envelope = p.inbox.front();
                p.inbox.pop_front();
                if (envelope.contains("error")) {
                    // Counted rather than failed on the spot, because one refusal is provoked
                    // below and checked at the end.
                    ++refusals;
                    continue;
                }
                if (!envelope.contains("match_data")) continue;
                json e = json::parse(envelope["match_data"]["data"].get<std::string>());
                std::string name = e["eventName"];
                if (name == "your_hand") {
                    auto cards = hokm::protocol::DecodeAs<hokm::protocol::CardsData>(e);
                    p.hand = cards.hand;
                    p.place = cards.player_index;
                    leader = cards.leader;
                    EXPECT_EQ(cards.hand.size(), 13u);
                } else if (name == "choose_trump" && e["leader"] == p.place) {
                    // Only the player whose seat is the announced leader answers, so trump is
                    // chosen once.
                    p.Op(1, {{"eventName", "trump_chosen"}, {"trump", "Hearts"}});
                } else if (name == "trump_chosen") {
                    EXPECT_EQ(e["trump"], "Hearts");
                    // Player 0 keeps the turn, as for cards: another socket's late copy must not
                    // hand the turn back to the hakem after its card.
                    if (i == 0) turn = e["player"];
                } else if (name == "card_played") {
                    ++cardsSeen[i];
                    auto played = hokm::protocol::DecodeAs<hokm::protocol::GenericEvent>(e);
                    EXPECT_FALSE(played.auto_played);
                    // The hand shrinks when the server announces the card, not when it is sent, so
                    // a refused card stays in it.
                    if (played.player == p.place) std::erase(p.hand, played.card);
                    if (i == 0) {
                        trick.push_back({played.player, played.card});
                        // Passes to the next seat: 1 gives 2, and 4 gives 4 % 4 + 1 = 1. After a
                        // fourth card this is provisional, and trick_end replaces it with the
                        // winner.
                        turn = played.player % 4 + 1;
                        ++trickCards;
                    }
                } else if (name == "trick_end" && i == 0) {
                    hokm::TrickMap map;
                    // Seats count from 1 on the wire and from 0 in TrickMap, hence the - 1 here
                    // and the + 1 on the expected winner below.
                    for (auto& [seat, card] : trick) map.Add(seat - 1, std::make_shared<hokm::Card>(card.ToCard()));
                    EXPECT_EQ(e["winner"], hokm::TrickWinner(map, hokm::Suit::Hearts) + 1);
                    turn = e["winner"];
                    tricks = {e["scores"]["teamA"].get<int>(), e["scores"]["teamB"].get<int>()};
                    trick.clear();
                    // Seven tricks decide the round, so nobody may lead again, although trick_end
                    // has just named a winner.
                    if (std::max(tricks[0], tricks[1]) >= 7) turn = 0;
                } else if (name == "match_end") {
                    ++ends[i];
                    winner = e["winner"];
                }
            }
        }
        // With four cards down, the winner is unknown until trick_end clears the trick.
        if (turn == 0 || trick.size() == 4) return;
        for (auto& p : players) {
            // A turn of -1 matches no seat, so nothing is sent while an announcement is pending.
            if (p->place != turn || p->hand.empty()) continue;
            if (!refusedOnce) {
                // Someone else trying this seat's turn, naming the seat, is refused. The partner's
                // turn is two cards away: however the two sockets' messages interleave, it is early.
                const int partner = (turn + 1) % 4 + 1;
                // For turn 1 the partner is (1 + 1) % 4 + 1 = 3, and for turn 4 it is 5 % 4 + 1 =
                // 2.
                Player& other = **std::find_if(players.begin(), players.end(),
                                               [&](const auto& q) { return q->place == partner; });
                // The card is from the sender's own hand; what is wrong is the sender, who acts
                // under another seat's number.
                other.Op(2, {{"eventName", "card_played"},
                             {"card", {{"suit", other.hand[0].suit}, {"value", other.hand[0].value}}},
                             {"player_index", turn}});
                refusedOnce = true;
            }
            // The first card serves when leading or when the led suit is missing. Otherwise the
            // loop picks the first card of the led suit: if Spades were led, a hand of Hearts,
            // Spades, Clubs would play the Spades card.
            hokm::protocol::PlayCard card = p->hand.front();
            for (auto& c : p->hand) {
                if (!trick.empty() && c.suit == trick.front().second.suit) {
                    card = c;
                    break;
                }
            }
            p->Op(2, {{"eventName", "card_played"}, {"card", {{"suit", card.suit}, {"value", card.value}}}, {"player_index", turn}});
            // step runs again on the next poll; with the old value the same seat would send a
            // second card and raise the refusal count.
            turn = -1;  // until the server announces it
        }
    };
    // The predicate does the playing: RunUntil calls step between short runs of the io loop until
    // each socket has seen exactly one match_end.
    ASSERT_TRUE(RunUntil([&] {
        step();
        return std::all_of(ends.begin(), ends.end(), [](int n) { return n == 1; });
    })) << "the match did not end; cards seen " << cardsSeen[0];
    EXPECT_GT(leader, 0);
    EXPECT_EQ(std::max(tricks[0], tricks[1]), 7);
    // No trick was left half played when the match ended.
    EXPECT_EQ(trickCards % 4, 0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(cardsSeen[i], cardsSeen[0]) << "every card reaches every player";
    EXPECT_EQ(refusals, 1) << "only the out-of-turn card was refused";

    // The server settled every seat when the match ended: each paid the stake 1 fee on admission,
    // the winners got its reward. end_game only answers that.
    hokm::e2e::HttpClient http(server.Port());
    for (int i = 0; i < 4; ++i) {
        // Odd seats are teamA and even seats teamB. Seat 2 with winner teamB compares false with
        // false, which gives true: it won.
        const bool won = (players[i]->place % 2 == 1) == (winner == "teamA");
        const json answer = http.Rpc(tokens[i], "end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}});
        EXPECT_EQ(answer["success"], true) << answer;
        // From 1000 coins, a winner has 1000 - 100 + 180 = 1080 and a loser 1000 - 100 = 900,
        // although the request names a reward of 0.
        EXPECT_EQ(answer["coin"], won ? 1080 : 900) << answer;
        EXPECT_EQ(http.Rpc(tokens[i], "get_wallet_balance")["coins"], won ? 1080 : 900);
    }
}

}  // namespace
