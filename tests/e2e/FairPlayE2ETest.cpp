// A player checks a whole match on the real hokm-server: every round's commitment came before
// its hand, every revealed seed recomputes the hand dealt and the cards seen played, and the
// match's record (refused to anyone who did not play it) replays to the same end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "protocol/DealProof.h"
#include "protocol/MatchReplay.h"
#include "protocol/ServerEvents.h"

namespace hokm::e2e {
namespace {

using Json = nlohmann::json;
namespace pr = hokm::protocol;

// What the player saw of one round.
struct RoundSeen {
    std::string commitment;
    // Set when the hand arrives: true only if a non-empty commitment was waiting at that moment.
    bool committedBeforeHand = false;
    // A place from 1 to 4 as the events count it; CheckDeal gets it less one.
    int hakemPlace = 0;
    // The hand as dealt. It is never reduced, unlike the loop's own hand, which loses each card
    // played.
    std::vector<Card> hand;
    // Every seat's cards in the order they were seen, with seats counted from 0.
    std::vector<pr::SeatCard> played;
    // Stays empty if the round_end event brought no seed.
    std::string seed;
};

class FairPlayE2ETest : public ::testing::Test {
protected:
    // Short pauses and quick computer moves keep a whole match brief.
    ServerProcess server{Json{{"match",
                               {{"round_end_pause_ms", 20},
                                {"bot_move_min_ms", 5},
                                {"bot_move_max_ms", 10},
                                {"ping_interval_ms", 1000}}},
                              {"table_configs", StakeOneRounds(2)}}};

    void SetUp() override {
        server.Start();
        ASSERT_GT(server.Port(), 0);
    }
    std::string Token(HttpClient& http, const std::string& device) {
        return http.Authenticate(server.ServerKey(), device)["token"];
    }
};

// Plays the match from its event stream while recording what was shown, then checks each deal from
// those notes alone, and last compares them with the server's stored record.
TEST_F(FairPlayE2ETest, APlayerVerifiesEveryDealAndFetchesTheMatchRecord) {
    HttpClient http(server.Port());
    const std::string token = Token(http, "fair-play-player");
    WsClient ws(server.Port());
    ASSERT_TRUE(ws.Connect(token));
    ws.Send(Json{{"cid", "c"}, {"rpc", {{"id", "create_hokm_match"}, {"payload", R"({"open":1})"}}}}.dump());
    const auto created = ws.ReadUntilKey("rpc");
    ASSERT_TRUE(created);
    const std::string matchId = Json::parse((*created)["rpc"]["payload"].get<std::string>())["match_id"];
    ws.Send(Json{{"cid", "j"}, {"match_join", {{"match_id", matchId}}}}.dump());
    ASSERT_TRUE(ws.ReadUntilKey("match"));
    // The body is dumped to text first and then placed in the envelope, so data is a JSON string
    // and not a nested object.
    auto op = [&](int code, const Json& body) {
        ws.Send(Json{{"match_data_send", {{"match_id", matchId}, {"op_code", code}, {"data", body.dump()}}}}.dump());
    };
    op(3, {{"eventName", "trump_chosen"}, {"trump", ""}});

    std::map<int, RoundSeen> rounds;
    // Places run from 1 to 4, and 0 means none yet. At the start turn == me holds with both at 0,
    // and only the empty hand keeps the loop from playing.
    int round = 0, me = 0, turn = 0;
    std::string pendingCommitment;
    std::vector<pr::PlayCard> hand, trick;
    bool sent = false, over = false;
    while (!over) {
        const auto message = ws.ReadUntilKey("match_data", std::chrono::seconds(20));
        ASSERT_TRUE(message) << "the match stalled in round " << round;
        const Json e = Json::parse((*message)["match_data"]["data"].get<std::string>());
        const std::string name = e["eventName"];
        if (name == "match_started" || name == "new_round") {
            // Held aside until the hand arrives, because the round's entry is created only then.
            pendingCommitment = e.value("commitment", "");
            round = e.value("round", 0);
        } else if (name == "your_hand") {
            const auto cards = pr::DecodeAs<pr::CardsData>(e);
            RoundSeen& seen = rounds[round];
            seen.commitment = pendingCommitment;
            seen.committedBeforeHand = !pendingCommitment.empty();
            seen.hakemPlace = cards.leader;
            for (const auto& c : cards.hand) seen.hand.push_back(c.ToCard());
            hand = cards.hand;
            me = cards.player_index;
            // Uses the commitment up: a further hand without a fresh one would set
            // committedBeforeHand to false and fail the check at the end.
            pendingCommitment.clear();
        } else if (name == "choose_trump" && e["leader"] == me) {
            op(1, {{"eventName", "trump_chosen"}, {"trump", "Spades"}});
        } else if (name == "trump_chosen") {
            turn = e["player"];
        } else if (name == "card_played") {
            const auto played = pr::DecodeAs<pr::GenericEvent>(e);
            // Events count places from 1, the proof counts seats from 0.
            rounds[round].played.push_back({played.player - 1, played.card.ToCard()});
            if (played.player == me) {
                std::erase(hand, played.card);
                sent = false;
            }
            trick.push_back(played.card);
            // Moves to the next place and wraps: 1 gives 2, 4 gives 1. After the fourth card this
            // points back at the one who led, which may be wrong until trick_end names the winner.
            turn = played.player % 4 + 1;
        } else if (name == "trick_end") {
            trick.clear();
            turn = e["winner"];
        } else if (name == "round_end") {
            rounds[e["round"].get<int>()].seed = e.value("seed", "");
            // No place is 0, so nothing is played between rounds until trump_chosen names who
            // leads.
            turn = 0;
        } else if (name == "match_end") {
            over = true;
        }
        // The size test covers the gap between the fourth card and trick_end, when turn is not yet
        // reliable. sent stays true until the player's own card comes back, so other events
        // arriving meanwhile do not send a second one.
        if (turn == me && !sent && trick.size() < 4 && !hand.empty()) {
            // Follows suit with the first card that matches the one led, and falls back to the
            // front card when leading or when it has none of that suit.
            pr::PlayCard card = hand.front();
            for (const auto& c : hand) {
                if (!trick.empty() && c.suit == trick.front().suit) {
                    card = c;
                    break;
                }
            }
            op(2, {{"eventName", "card_played"}, {"card", {{"suit", card.suit}, {"value", card.value}}}, {"player_index", me}});
            sent = true;
        }
    }

    ASSERT_GE(rounds.size(), 2u);
    for (const auto& [number, seen] : rounds) {
        EXPECT_TRUE(seen.committedBeforeHand) << "round " << number;
        // Recomputes the deal from the revealed seed and compares it with what was noted during
        // play. Both places drop by one to become seats.
        const auto check = pr::CheckDeal({matchId, number, seen.commitment, seen.seed, seen.hakemPlace - 1, me - 1,
                                          seen.hand, seen.played});
        EXPECT_TRUE(check.Ok()) << "round " << number << ": " << check.detail;
    }

    // The record of the match: listed first, fetched whole, replayed to the same seeds and end.
    const Json list = http.Rpc(token, "list_match_records");
    ASSERT_EQ(list["success"], true) << list;
    ASSERT_EQ(list["matches"].size(), 1u);
    EXPECT_EQ(list["matches"][0]["match_id"], matchId);
    EXPECT_EQ(list["matches"][0]["place"], me);
    EXPECT_GT(list["matches"][0]["finished_at"].get<long long>(), 0);
    const Json answer = http.Rpc(token, "get_match_record", {{"match_id", matchId}});
    ASSERT_EQ(answer["success"], true) << answer;
    std::string error;
    const auto record = pr::ParseMatchRecord(answer["record"], error);
    ASSERT_TRUE(record) << error;
    // Sizes are compared before the loop because rounds[...] would quietly insert an empty entry
    // for a round number never seen.
    ASSERT_EQ(record->rounds.size(), rounds.size());
    for (const auto& recorded : record->rounds) EXPECT_EQ(recorded.seed, rounds[recorded.round].seed);
    const auto replay = pr::ReplayMatch(*record, error);
    ASSERT_TRUE(replay) << error;
    // The replayed score must equal the one in the list, which ties the record's moves to the
    // result the server reported.
    EXPECT_EQ(replay->score[0], list["matches"][0]["scoreA"].get<int>());
    EXPECT_EQ(replay->score[1], list["matches"][0]["scoreB"].get<int>());

    // Another player cannot read it; a made-up id reads the same.
    const std::string other = Token(http, "fair-play-stranger");
    // Both ids must give the same message, so the answer does not tell a stranger whether a match
    // exists.
    for (const std::string& id : {matchId, std::string("no-such-match")}) {
        const Json refused = http.Rpc(other, "get_match_record", {{"match_id", id}});
        EXPECT_EQ(refused["success"], false) << refused;
        EXPECT_EQ(refused["message"], "This match is not among your games.");
    }
    EXPECT_EQ(http.Rpc(other, "list_match_records")["matches"].size(), 0u);
}

}  // namespace
}  // namespace hokm::e2e
