// Friends, chat channels and leaderboards on the real hokm-server, with two or
// three players each holding an HTTP connection and a realtime socket.
#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <functional>
#include <regex>

#include "ServerProcess.h"
#include "TestClient.h"

namespace hokm::e2e {
namespace {

namespace http = boost::beast::http;
using Json = nlohmann::json;

// One user of the server, with an HTTP connection for calls and a websocket for realtime frames,
// both under the same token. Pushed frames and answers share the socket in an order the test
// cannot predict, so frames that one call passes over stay in inbox_ for a later call.
class Player {
public:
    // The server must already be running, because its port and key are read here. The socket stays
    // unconnected until Connect(), so a test can keep a player offline. The same name gives the
    // same device id, which the roll-over test uses to meet its account again after a restart.
    Player(ServerProcess& server, const std::string& name) : name_(name), http_(server.Port()), ws_(server.Port()) {
        token_ = http_.Authenticate(server.ServerKey(), "device-" + name)["token"];
        EXPECT_EQ(Call(http::verb::put, "/v2/account", Json{{"username", name}}.dump()).status, 200u);
        id_ = Get("/v2/account")["user"]["id"];
    }
    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& Token() const { return token_; }

    HttpReply Call(http::verb method, const std::string& target, const std::string& body = "") {
        return http_.Request(method, target, body, "Bearer " + token_);
    }
    // A status other than 200 is recorded as a failure with the body, but the body is still parsed
    // and returned.
    Json Get(const std::string& target) {
        const HttpReply reply = Call(http::verb::get, target);
        EXPECT_EQ(reply.status, 200u) << target << ": " << reply.body;
        return reply.Json();
    }
    Json Rpc(const std::string& id, const Json& payload = nullptr) { return http_.Rpc(token_, id, payload); }

    // Returns once the server has the socket: it answers a ping only after registering it.
    void Connect() {
        // A failed ASSERT returns from this method only; the calling test goes on.
        ASSERT_TRUE(ws_.Connect(token_));
        ASSERT_TRUE(Request({{"ping", Json::object()}}).contains("pong"));
    }
    void Send(const Json& envelope) { ws_.Send(envelope.dump()); }
    // The first frame, kept or newly read, that `match` accepts; nothing after a few seconds.
    std::optional<Json> Next(const std::function<bool(const Json&)>& match) {
        // Kept frames are older than anything still on the socket, so searching them first, from
        // the front, preserves the order of arrival.
        for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
            if (match(*it)) {
                Json found = *it;
                inbox_.erase(it);
                return found;
            }
        }
        for (;;) {
            auto frame = ws_.ReadJson();
            if (!frame) return std::nullopt;
            if (match(*frame)) return frame;
            // A frame passed over here is kept, so a test may wait for a chat line first and for
            // an earlier notification afterwards.
            inbox_.push_back(*frame);
        }
    }
    // Sends with a cid and returns the answer carrying it.
    Json Request(Json envelope) {
        // The counter makes cids "1", "2" and so on for this player, so a late answer to an
        // earlier request cannot be taken for this one.
        const std::string cid = std::to_string(++cid_);
        envelope["cid"] = cid;
        Send(envelope);
        // Pushed frames without a cid read as "" and never match; they go to inbox_.
        auto answer = Next([&](const Json& f) { return f.value("cid", "") == cid; });
        EXPECT_TRUE(answer) << envelope.dump();
        // After a missing answer the caller gets an empty object, on which contains() is false.
        return answer.value_or(Json::object());
    }
    // Looks at the first entry of each notifications frame only. A frame with another code stays
    // in inbox_, so notifications can be awaited in any order.
    std::optional<Json> NextNotification(int code) {
        auto frame = Next([&](const Json& f) {
            return f.contains("notifications") && f["notifications"]["notifications"][0]["code"] == code;
        });
        if (!frame) return std::nullopt;
        return (*frame)["notifications"]["notifications"][0];
    }
    // The content field is JSON text inside the JSON frame, so it is parsed a second time to reach
    // msg.
    std::optional<std::string> NextChat(const std::string& channelId) {
        auto frame = Next([&](const Json& f) {
            return f.contains("channel_message") && f["channel_message"]["channel_id"] == channelId;
        });
        if (!frame) return std::nullopt;
        return Json::parse((*frame)["channel_message"]["content"].get<std::string>())["msg"].get<std::string>();
    }

private:
    std::string name_;
    HttpClient http_;
    WsClient ws_;
    std::string token_;
    std::string id_;
    std::deque<Json> inbox_;
    int cid_ = 0;
};

// Type 1 is a room found by name, 2 a direct chat with the user whose id is the target, 3 a group.
Json ChatJoin(int type, const std::string& target, bool persistence = true) {
    return {{"channel_join", {{"type", type}, {"target", target}, {"persistence", persistence}, {"hidden", false}}}};
}
// The inner dump() is needed because the server takes content as a string holding a JSON object.
Json ChatSend(const std::string& channel, const std::string& text) {
    return {{"channel_message_send", {{"channel_id", channel}, {"content", Json{{"msg", text}}.dump()}}}};
}

class SocialEndToEndTest : public ::testing::Test {
protected:
    // A burst of 40 chat messages and next to no refill, so that a flood is told apart from a test's own chat.
    SocialEndToEndTest()
        : server_(Json{{"social", {{"chat_messages_per_second", 0.001}, {"chat_burst", 40}, {"chat_message_bytes", 1000}}}}) {}
    void SetUp() override {
        // Comes before the players, whose constructors already talk to the server.
        server_.Start();
        for (const char* name : {"ALICE", "BOB", "CAROL"}) players_.push_back(std::make_unique<Player>(server_, name));
    }
    Player& alice() { return *players_[0]; }
    Player& bob() { return *players_[1]; }
    Player& carol() { return *players_[2]; }

    // (state, username) of each entry of the player's friend list, in the server's order.
    std::vector<std::pair<int, std::string>> Friends(Player& p) {
        std::vector<std::pair<int, std::string>> out;
        const Json list = p.Get("/v2/friend?limit=30");
        for (const auto& f : list["friends"]) out.emplace_back(f["state"], f["user"]["username"]);
        return out;
    }
    // The second call, made from the other side, accepts the request that the first one created.
    void MakeFriends(Player& a, Player& b) {
        ASSERT_EQ(a.Call(http::verb::post, "/v2/friend?ids=" + b.Id()).status, 200u);
        ASSERT_EQ(b.Call(http::verb::post, "/v2/friend?ids=" + a.Id()).status, 200u);
    }

    // Declared before players_, so the players and their sockets are destroyed while the server
    // object still exists.
    ServerProcess server_;
    std::vector<std::unique_ptr<Player>> players_;
};

// Follows the state seen from each side: after the request Alice lists Bob with 1 and Bob lists
// Alice with 2, and after the acceptance both show 0. Notification code -2 announces a request and
// -3 its acceptance.
TEST_F(SocialEndToEndTest, RequestNotificationAcceptAndBothLists) {
    alice().Connect();
    bob().Connect();
    // Search by user name, as the friends page does.
    const Json found = alice().Get("/v2/user?usernames=BOB");
    ASSERT_EQ(found["users"].size(), 1u);
    EXPECT_EQ(found["users"][0]["id"], bob().Id());

    EXPECT_TRUE(alice().Get("/v2/user?usernames=bob")["users"].empty());  // names match exactly

    ASSERT_EQ(alice().Call(http::verb::post, "/v2/friend?ids=" + bob().Id()).status, 200u);
    const auto request = bob().NextNotification(-2);
    ASSERT_TRUE(request);
    EXPECT_EQ((*request)["sender_id"], alice().Id());
    EXPECT_EQ(Friends(alice()), (std::vector<std::pair<int, std::string>>{{1, "BOB"}}));
    EXPECT_EQ(Friends(bob()), (std::vector<std::pair<int, std::string>>{{2, "ALICE"}}));

    ASSERT_EQ(bob().Call(http::verb::post, "/v2/friend?ids=" + alice().Id()).status, 200u);
    const auto accepted = alice().NextNotification(-3);
    ASSERT_TRUE(accepted);
    EXPECT_EQ((*accepted)["sender_id"], bob().Id());
    EXPECT_EQ(Friends(alice()), (std::vector<std::pair<int, std::string>>{{0, "BOB"}}));
    EXPECT_EQ(Friends(bob()), (std::vector<std::pair<int, std::string>>{{0, "ALICE"}}));
    // Bob's socket has been connected since the start of the test, hence online.
    const Json entry = alice().Get("/v2/friend?limit=30")["friends"][0];
    EXPECT_EQ(entry["user"]["online"], true);

    // Carol is away: the request waits for her, and she can list it when she comes.
    ASSERT_EQ(alice().Call(http::verb::post, "/v2/friend?usernames=CAROL").status, 200u);
    carol().Connect();
    const Json stored = carol().Get("/v2/notification?limit=100");
    // Exactly one entry: the exchange between Alice and Bob left nothing in Carol's list.
    ASSERT_EQ(stored["notifications"].size(), 1u);
    EXPECT_EQ(stored["notifications"][0]["code"], -2);
    EXPECT_EQ(stored["notifications"][0]["sender_id"], alice().Id());
    EXPECT_EQ(stored["notifications"][0]["persistent"], true);
}

// Nobody connects a socket here, so the request is seen through the stored notification alone.
// Deleting from the receiver's side has to clear both friend lists and that notification.
TEST_F(SocialEndToEndTest, ADeclinedRequestLeavesNothingBehind) {
    ASSERT_EQ(alice().Call(http::verb::post, "/v2/friend?ids=" + carol().Id()).status, 200u);
    // Proves the notification was there, without which the empty list at the end would show
    // nothing.
    ASSERT_EQ(carol().Get("/v2/notification")["notifications"].size(), 1u);
    ASSERT_EQ(carol().Call(http::verb::delete_, "/v2/friend?ids=" + alice().Id()).status, 200u);
    EXPECT_TRUE(Friends(alice()).empty());
    EXPECT_TRUE(Friends(carol()).empty());
    EXPECT_TRUE(carol().Get("/v2/notification")["notifications"].empty());
}

TEST_F(SocialEndToEndTest, DirectChannelEchoesToBothAndTellsTheOtherOfIt) {
    // Direct chat is refused between users who are not friends, so this has to come first.
    MakeFriends(alice(), bob());
    alice().Connect();
    bob().Connect();
    const Json channel = alice().Request(ChatJoin(2, bob().Id()))["channel"];
    const std::string id = channel["id"];
    ASSERT_FALSE(id.empty());
    // Bob has not joined yet; code -1 tells him that Alice opened the channel.
    const auto told = bob().NextNotification(-1);
    ASSERT_TRUE(told);
    EXPECT_EQ((*told)["sender_id"], alice().Id());

    // Each side names the other as target, yet both must arrive at the same channel id.
    EXPECT_EQ(bob().Request(ChatJoin(2, alice().Id()))["channel"]["id"], id);
    // Non-Latin text and markup must come back unchanged, to the sender as well as to the friend.
    const Json ack = alice().Request(ChatSend(id, "سلام <b>bob</b>"));
    ASSERT_TRUE(ack.contains("channel_message_ack")) << ack.dump();
    EXPECT_EQ(ack["channel_message_ack"]["channel_id"], id);
    EXPECT_EQ(alice().NextChat(id), "سلام <b>bob</b>");  // the sender's own copy
    EXPECT_EQ(bob().NextChat(id), "سلام <b>bob</b>");
    bob().Request(ChatSend(id, "hi alice"));
    EXPECT_EQ(alice().NextChat(id), "hi alice");

    // With forward=false the newest message comes first, so Bob's reply is at index 0 and Alice's
    // greeting at 1.
    const Json history = bob().Get("/v2/channel/" + id + "?limit=30&forward=false");
    ASSERT_EQ(history["messages"].size(), 2u);
    EXPECT_EQ(history["messages"][0]["sender_id"], bob().Id());
    EXPECT_EQ(history["messages"][1]["sender_id"], alice().Id());
    // Nobody else reads it.
    EXPECT_EQ(carol().Call(http::verb::get, "/v2/channel/" + id).status, 404u);
}

TEST_F(SocialEndToEndTest, PublicRoomEchoesEveryMessageToEveryMemberAndKeepsItsOrder) {
    std::string id;
    for (auto& p : players_) {
        p->Connect();
        // Each join overwrites id; all three players name the same room, so the last value serves
        // for all.
        id = p->Request(ChatJoin(1, "public"))["channel"]["id"];
    }
    // Request() waits for each answer before the next player sends, which fixes the order as
    // ALICE, BOB, CAROL. NextChat() takes the oldest chat frame, so the loops below check order as
    // well as delivery.
    for (auto& p : players_) p->Request(ChatSend(id, "from " + p->Name()));
    for (auto& p : players_)
        for (auto& from : players_) EXPECT_EQ(p->NextChat(id), "from " + from->Name()) << p->Name();

    // 35 more: the history gives the 30 newest, newest first.
    for (int i = 1; i <= 35; ++i) alice().Request(ChatSend(id, std::to_string(i)));
    const Json history = carol().Get("/v2/channel/" + id + "?limit=30&forward=false");
    ASSERT_EQ(history["messages"].size(), 30u);
    // Index 0 must hold "35" and index 29 must hold "6".
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Json::parse(history["messages"][i]["content"].get<std::string>())["msg"], std::to_string(35 - i));
    // The room holds 3 + 35 = 38 messages, so 8 older ones remain beyond this page.
    EXPECT_TRUE(history.contains("next_cursor"));
}

TEST_F(SocialEndToEndTest, BadInputIsRefusedCleanlyAndTheSocketGoesOn) {
    alice().Connect();
    const std::string room = alice().Request(ChatJoin(1, "public"))["channel"]["id"];
    struct Refusal {
        Json envelope;
        int code;
        std::string message;
    };
    // Each case breaks one rule. The first wraps 1000 characters in {"msg":"..."}, which adds 10
    // bytes and makes 1010 against the limit of 1000. Bob is a real user but no friend of Alice in
    // this test, so his case reaches the friendship check.
    const std::vector<Refusal> refusals = {
        {ChatSend(room, std::string(1000, 'x')), 3, "Message content must be at most 1000 bytes."},
        {ChatSend("1.never-joined", "hi"), 3, "Join the channel before writing to it."},
        {ChatSend("not-a-channel", "hi"), 3, "Invalid channel id."},
        {{{"channel_message_send", {{"channel_id", room}, {"content", "plain text"}}}}, 3,
         "Message content must be a JSON object."},
        {ChatJoin(2, "no-such-user"), 3, "User not found: no-such-user"},
        {ChatJoin(2, bob().Id()), 3, "Direct chat is open only between friends."},
        {ChatJoin(3, "no-such-table"), 3, "Group not found: no-such-table"},
        {ChatJoin(7, "public"), 3, "Channel type must be 1 (room), 2 (direct) or 3 (group)."},
        {{{"channel_join", {{"type", 1}}}}, 3, "target must be a string."},
    };
    for (const auto& r : refusals) {
        // Even a refusal carries the request's cid, which is how Request() finds it.
        const Json answer = alice().Request(r.envelope);
        EXPECT_EQ(answer["error"]["code"], r.code) << r.envelope.dump();
        EXPECT_EQ(answer["error"]["message"], r.message) << r.envelope.dump();
    }
    EXPECT_EQ(alice().Request({{"ping", Json::object()}}).count("pong"), 1u);

    // A flood: the burst passes, the rest is refused with the rate code, and nothing refused is stored.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(alice().Request(ChatSend(room, "ok")).contains("channel_message_ack"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(alice().Request(ChatSend(room, "flood"))["error"]["code"], 8);
    const Json history = alice().Get("/v2/channel/" + room + "?limit=100");
    // The limit of 100 leaves room for all 45 attempts, so a stored flood message would show in
    // the count.
    EXPECT_EQ(history["messages"].size(), 40u);

    EXPECT_EQ(alice().Call(http::verb::post, "/v2/friend?ids=no-such-user").status, 404u);
    // A player cannot befriend herself: the user exists, so the answer is 400 and not 404.
    EXPECT_EQ(alice().Call(http::verb::post, "/v2/friend?ids=" + alice().Id()).status, 400u);
    EXPECT_EQ(alice().Call(http::verb::get, "/v2/channel/2.x.y").status, 404u);
    EXPECT_EQ(alice().Call(http::verb::get, "/v2/leaderboard/Year").status, 404u);
    EXPECT_EQ(alice().Call(http::verb::get, "/v2/leaderboard/Month?limit=0").status, 400u);
}

// Matches at stake 1 ended by a resignation: the resigner's team loses.
void AddTicket(Player& p, const std::string& group) {
    // The grp property and the matching query pair only tickets of the same group, and equal
    // minimum and maximum counts make it a match of exactly two. The result arrives later as a
    // pushed frame, which Matched() waits for.
    p.Send({{"matchmaker_add",
             {{"query", "+properties.mode:hokm +properties.open:1 +properties.grp:" + group},
              {"min_count", 2},
              {"max_count", 2},
              {"string_properties", {{"mode", "hokm"}, {"grp", group}}},
              {"numeric_properties", {{"open", 1}}}}}});
}
// Returns an empty id after recording a failure, so the caller's next step fails too instead of
// throwing.
std::string Matched(Player& p) {
    const auto matched = p.Next([](const Json& f) { return f.contains("matchmaker_matched"); });
    EXPECT_TRUE(matched);
    return matched ? (*matched)["matchmaker_matched"]["match_id"].get<std::string>() : "";
}
// Waits for the server's answer, so the player is in the match before the next message is sent.
void JoinMatch(Player& p, const std::string& matchId) {
    EXPECT_TRUE(p.Request({{"match_join", {{"match_id", matchId}}}}).contains("match"));
}
// Sent without a cid, so no answer is awaited; SeesTheEnd() is what confirms that the resignation
// took effect.
void Resign(Player& p, const std::string& matchId) {
    p.Send({{"match_data_send", {{"match_id", matchId}, {"op_code", 13}, {"data", Json{{"id", p.Id()}}.dump()}}}});
}
// Searches the raw event text for the quoted name, which avoids parsing every match event. Other
// frames passed on the way are kept for later calls.
bool SeesTheEnd(Player& p) {
    return p
        .Next([](const Json& f) {
            return f.contains("match_data") &&
                   f["match_data"]["data"].get<std::string>().find("\"match_end\"") != std::string::npos;
        })
        .has_value();
}
// The client sends zero for every figure, yet the records below show 10 and 1 trophies: the score
// does not come from these numbers.
bool Settle(Player& p) { return p.Rpc("end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}})["success"]; }
// Pays the stake, plays the computer and resigns: a settled loss (1 trophy at stake 1).
void LoseToTheComputer(Player& p) {
    // Needs a connected player, since the match is created and played over the socket while the
    // stake and the settlement go over HTTP. A failed ASSERT leaves only this helper.
    ASSERT_TRUE(p.Rpc("start_game", {{"Entrance", 100}})["success"]);
    const Json created = p.Request({{"rpc", {{"id", "create_hokm_match"}, {"payload", Json{{"open", 1}}.dump()}}}});
    // The rpc payload is a string of JSON in both directions, hence dump() on the way out and
    // parse() here.
    const std::string match = Json::parse(created["rpc"]["payload"].get<std::string>())["match_id"];
    JoinMatch(p, match);
    Resign(p, match);
    ASSERT_TRUE(SeesTheEnd(p));
    ASSERT_TRUE(Settle(p));
}
// "name:score:rank" for each record.
std::vector<std::string> Rows(const Json& records) {
    // Score and rank are JSON strings in the reply; a plain number would make get<std::string>()
    // throw.
    std::vector<std::string> rows;
    for (const auto& r : records)
        rows.push_back(r["username"].get<std::string>() + ":" + r["score"].get<std::string>() + ":" +
                       r["rank"].get<std::string>());
    return rows;
}

using LeaderboardEndToEndTest = SocialEndToEndTest;

// Builds three settled results, then reads the Month, Day and Week boards, each with its own way
// of asking for one player's record.
TEST_F(LeaderboardEndToEndTest, SettledGamesRankWithOwnRecordAndPeriodExpiry) {
    for (auto& p : players_) p->Connect();
    // Carol is left out because LoseToTheComputer() pays her stake itself.
    for (Player* p : {&alice(), &bob()}) ASSERT_TRUE(p->Rpc("start_game", {{"Entrance", 100}})["success"]);
    // Alice and Bob meet; Bob resigns, so Alice wins (10 trophies) and Bob loses (1).
    AddTicket(alice(), "e2e");
    AddTicket(bob(), "e2e");
    const std::string match = Matched(alice());
    // Both tickets must lead to the same match, otherwise the resignation would not decide Alice's
    // game.
    ASSERT_EQ(Matched(bob()), match);
    JoinMatch(alice(), match);
    JoinMatch(bob(), match);
    Resign(bob(), match);
    ASSERT_TRUE(SeesTheEnd(alice()));
    ASSERT_TRUE(SeesTheEnd(bob()));
    // The server settled both seats when the match ended: Bob never calls end_game and still scores.
    ASSERT_TRUE(Settle(alice()));
    // Carol plays the computer and resigns: 1 trophy, settled after Bob. Asking again answers
    // the same settlement and scores nothing more.
    LoseToTheComputer(carol());
    // The repeat must succeed without scoring: Carol's line below stays at 1 and does not become
    // 2.
    EXPECT_TRUE(Settle(carol()));

    const Json month = carol().Get("/v2/leaderboard/Month?owner_ids=" + carol().Id() + "&limit=50");
    // Bob and Carol tie at 1 trophy. The one who settled first ranks higher, and the ranks are 2
    // and 3, not shared.
    EXPECT_EQ(Rows(month["records"]), (std::vector<std::string>{"ALICE:10:1", "BOB:1:2", "CAROL:1:3"}));
    EXPECT_EQ(Rows(month["owner_records"]), std::vector<std::string>{"CAROL:1:3"});
    EXPECT_EQ(month["rank_count"], "3");
    const std::string expiry = month["records"][0]["expiry_time"];
    // The month's period ends at midnight UTC on the first day of a month. This is an ASSERT
    // because the parsing below relies on the format.
    ASSERT_TRUE(std::regex_match(expiry, std::regex(R"(\d{4}-\d{2}-01T00:00:00Z)"))) << expiry;
    // Zeroed first, as strptime fills in only the fields it reads.
    std::tm parts{};
    strptime(expiry.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    // timegm reads the fields as UTC; mktime would shift the result by the local time zone.
    const std::time_t end = timegm(&parts), now = std::time(nullptr);
    EXPECT_GT(end, now);
    // The end of the current month is at most 31 days away, the length of the longest month.
    EXPECT_LE(end - now, 31 * 24 * 60 * 60);

    // The Day board scores differently from Month: the same win counts 1 here instead of 10, and
    // Bob's loss leaves no record at all.
    EXPECT_EQ(Rows(alice().Get("/v2/leaderboard/Day?owner_ids=" + alice().Id())["records"]),
              std::vector<std::string>{"ALICE:1:1"});
    EXPECT_TRUE(bob().Get("/v2/leaderboard/Day?owner_ids=" + bob().Id())["owner_records"].empty());
    // Asked around one owner with a limit of 1, the board returns Carol with her true rank 3, not
    // the leader.
    EXPECT_EQ(Rows(bob().Get("/v2/leaderboard/Week/owner/" + carol().Id() + "?limit=1")["records"]),
              std::vector<std::string>{"CAROL:1:3"});
}

// The periods follow the server's clock: the test moves it by restarting the server.
TEST(LeaderboardRollOverE2ETest, ANewMonthStartsEmptyWhileTheWeekGoesOn) {
    ServerProcess server;
    // Turns a UTC time into the milliseconds that --test-clock takes; the cast makes the
    // multiplication 64 bits wide.
    auto startAt = [&](const char* iso) {
        std::tm parts{};
        strptime(iso, "%Y-%m-%dT%H:%M:%SZ", &parts);
        server.Start({"--test-clock", std::to_string(static_cast<std::int64_t>(timegm(&parts)) * 1000)});
    };
    startAt("2026-12-31T23:59:00Z");
    {
        // The inner block closes this player's connections before the server stops.
        Player carol(server, "CAROL");
        carol.Connect();
        LoseToTheComputer(carol);
        const Json month = carol.Get("/v2/leaderboard/Month?owner_ids=" + carol.Id());
        EXPECT_EQ(Rows(month["owner_records"]), std::vector<std::string>{"CAROL:1:1"});
        EXPECT_EQ(month["records"][0]["expiry_time"], "2027-01-01T00:00:00Z");
    }
    // A stopped server leaves its data folder in place, so the next start finds the same accounts
    // and records.
    ASSERT_EQ(server.Stop(), 0);
    // Two minutes later on the server's clock, but in a new month and a new year.
    startAt("2027-01-01T00:01:00Z");
    // A new Player is needed because the restarted server may listen on another port; the same
    // name brings back the same account.
    Player carol(server, "CAROL");
    const Json month = carol.Get("/v2/leaderboard/Month?owner_ids=" + carol.Id());
    EXPECT_TRUE(month["records"].empty());
    EXPECT_TRUE(month["owner_records"].empty());
    // The week runs on across the new year: Carol's loss still counts, and the period ends at the
    // start of Saturday, 2 January.
    const Json week = carol.Get("/v2/leaderboard/Week?owner_ids=" + carol.Id());
    EXPECT_EQ(Rows(week["owner_records"]), std::vector<std::string>{"CAROL:1:1"});
    EXPECT_EQ(week["records"][0]["expiry_time"], "2027-01-02T00:00:00Z");
    // December is still there to read.
    const Json december = carol.Get("/v2/leaderboard/Month?expiry=1798761540");  // 2026-12-31T23:59:00Z
    EXPECT_EQ(Rows(december["records"]), std::vector<std::string>{"CAROL:1:1"});
}

}  // namespace
}  // namespace hokm::e2e
