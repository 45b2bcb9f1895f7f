// The client against a scripted stand-in server: stored notifications,
// failures on cue, and answers and events a real server never sends.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "ClientHarness.h"
#include "FakeGameServer.h"
#include "RecordingGame.h"
#include "client/server/ServerClock.h"
#include "client/server/StartupSequence.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::FakeGameServer;
using testing::HarnessOptions;
using testing::LogRecorder;
using testing::RecordingGame;
using Json = nlohmann::json;

// The fake server records the authorization header but compares it with nothing, so the key's
// value does not matter to it.
HarnessOptions For(const FakeGameServer& server) {
    HarnessOptions options;
    options.port = server.port();
    options.serverKey = "K3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3Y";
    return options;
}

// Gives false when the menu is not reached within the given game time; callers assert on it, as
// what follows needs a started client.
bool ToMenu(ClientHarness& h, double seconds = 10) {
    h.client().StartUp();
    return h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, seconds);
}

Json Notification(const std::string& id, int code) {
    return {{"id", id}, {"subject", "s"}, {"content", "{}"}, {"code", code}, {"sender_id", "friend"}};
}

// Code -1 is counted as a chat and -2 as a request; the other codes used here are deleted from the
// server.
TEST(FakeServerTest, StoredNotificationsKeepChatsAndRequestsAndDeleteTheRest) {
    struct Case {
        std::vector<int> codes;
        int chats, requests;
        QStringList deleted;
    };
    // The ids are n0, n1 and so on by position. In the first case -1 stands at 0 and 3, giving two
    // chats, -2 at 1 gives one request, and 101 and 103 at 2 and 4 leave n2 and n4 to delete.
    const Case cases[] = {
        {{-1, -2, 101, -1, 103}, 2, 1, {"n2", "n4"}},
        {{-2, -1}, 1, 1, {}},
        {{}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        FakeGameServer server;
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            server.notifications.push_back(Notification("n" + std::to_string(i), c.codes[i]));
        ClientHarness h(For(server));
        ASSERT_TRUE(ToMenu(h));
        EXPECT_TRUE(h.client().receivedNotifs());
        EXPECT_EQ(h.client().chatNotifCount(), c.chats);
        EXPECT_EQ(h.client().reqNotifCount(), c.requests);
        const auto deletions = server.RequestsTo("DELETE /v2/notification");
        if (c.deleted.isEmpty()) {
            EXPECT_TRUE(deletions.empty()) << "nothing to delete, no call";
        } else {
            // All ids go in a single request, as repeated "ids" parameters.
            ASSERT_EQ(deletions.size(), 1u);
            EXPECT_EQ(QUrlQuery(deletions[0].query).allQueryItemValues("ids"), c.deleted);
        }
        EXPECT_EQ(server.RequestsTo("GET /v2/notification").at(0).query, "limit=100");

        // A second connection in the same run does not list them again.
        server.socket()->close();
        // The server counts a socket before the client has necessarily noticed that it is
        // connected, so both sides are checked.
        ASSERT_TRUE(h.RunUntil([&] { return server.socketsOpened == 2 && h.client().socketConnected(); }, 5));
        // Gives a wrong second listing the time to arrive before the count is taken.
        h.Settle();
        EXPECT_EQ(server.Count("GET /v2/notification"), 1);
    }
}

TEST(FakeServerTest, ANewAccountsFirstProfileIsWrittenUpToFourTimes) {
    struct Case {
        int failures;
        bool quits;
    };
    // With three failures the fourth write succeeds and the app goes on. With four, the client
    // gives up writing and asks the app to quit.
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(std::to_string(c.failures) + " failed writes");
        FakeGameServer server;
        server.accountCreated = true;
        int writes = 0;
        server.SetRoute("PUT /v2/account", [&](const FakeGameServer::Request&) {
            ++writes;
            // writes is already incremented, so the first c.failures requests get the 500 and
            // later ones succeed.
            return writes <= c.failures ? FakeGameServer::Answer{500, R"({"message":"disk full","code":13})"}
                                        : FakeGameServer::Answer{200, "{}"};
        });
        ClientHarness h(For(server));
        h.client().StartUp();
        // Holds for the quitting case too: the harness just counts the quit request, and the
        // start-up result still becomes Menu.
        ASSERT_TRUE(h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 15));
        EXPECT_EQ(writes, 4) << "four writes at most";
        EXPECT_EQ(h.quitRequests, c.quits ? 1 : 0);
        // The last write is the one examined, since earlier ones may have been refused.
        const Json written = Json::parse(server.RequestsTo("PUT /v2/account").back().body.toStdString());
        EXPECT_EQ(written.value("timezone", ""), "0|x");
        EXPECT_EQ(written.value("username", "").size(), 8u);
    }
}

TEST(FakeServerTest, UnreadableAnswersFailTheStartUpAttemptAndLeaveThePreferencesAlone) {
    struct Case {
        const char* what;
        QString route;
        FakeGameServer::Answer answer;
    };
    const QByteArray big(5 * 1024 * 1024, 'x');
    // Each case breaks one route and leaves the others with their good answers, so the failure
    // belongs to that step. The cases cover authentication, the own account and the configuration,
    // with bodies that are not JSON, have the wrong types or are too large.
    const Case cases[] = {
        {"authentication not JSON", "POST /v2/account/authenticate/custom", {200, "<html>hi</html>"}},
        {"authentication a JSON array", "POST /v2/account/authenticate/custom", {200, "[1,2]"}},
        {"token not a signed token", "POST /v2/account/authenticate/custom", {200, R"({"token":"abc","created":true})"}},
        {"token of wrong type", "POST /v2/account/authenticate/custom", {200, R"({"token":42})"}},
        {"server error page", "POST /v2/account/authenticate/custom", {500, "<html>oops</html>"}},
        {"own account missing", "GET /v2/user", {200, R"({"users":[{"id":5},"x"]})"}},
        {"users not a list", "GET /v2/user", {200, R"({"users":"nobody"})"}},
        {"configuration not JSON", "POST /v2/rpc/read_config", {200, R"({"id":"read_config","payload":"{oops"})"}},
        {"payload of wrong type", "POST /v2/rpc/read_config", {200, R"({"id":"read_config","payload":{"a":1}})"}},
        {"answer too large", "POST /v2/rpc/read_config", {200, big}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGameServer server;
        // The route stays broken for the whole case, so each restarted attempt meets the same
        // answer.
        server.SetRoute(c.route, [&c](const FakeGameServer::Request&) { return c.answer; });
        auto prefs = std::make_unique<MemoryPrefs>();
        // Preferences of an existing player, set before the client starts, to show that failed
        // attempts do not overwrite them.
        prefs->SetString("UID", "device-under-test");
        prefs->SetString("MuteMusic", "1");
        ClientHarness h(For(server), std::move(prefs));
        LogRecorder log;
        h.client().StartUp();
        // Long enough in game time for a first failure, the restart and a second failure. The
        // exact number of attempts is left open, hence the "at least two" below.
        h.Advance(2.5);
        EXPECT_GE(log.Count(StartupSequence::kFailurePrefix), 2) << "logged and restarted";
        // Still Starting, with no scene loaded: a failed attempt is retried and does not let the
        // player through.
        EXPECT_EQ(h.init().startupResult(), Init::Starting);
        EXPECT_TRUE(h.scenesLoaded.isEmpty());
        EXPECT_EQ(h.prefs().GetString("UID", ""), "device-under-test");
        EXPECT_EQ(h.prefs().GetString("MuteMusic", ""), "1");
    }
}

// The text is split into rows at "|" and into numbers at "-". A row needs at least seven plain
// 32-bit integers, and four rows are the most accepted.
TEST(FakeServerTest, AStakeTableThatDoesNotParseRestartsTheStartUp) {
    struct Case {
        const char* tableConfigs;
        bool parses;
    };
    const Case cases[] = {
        {"", false},
        {"3-100-180-10-20-1", false},               // six numbers
        {"3-100-180-10-20-1-x", false},             // not a number
        {"3-100-180-10-20-1- 5", false},            // a space
        {"3-100-180-10-20-1-5|1-1-1-1-1-1-1|1-1-1-1-1-1-1|1-1-1-1-1-1-1|1-1-1-1-1-1-1", false},  // five rows
        {"3-100-180-10-20-1-99999999999", false},   // beyond 32 bits
        {"9-8-7-6-5-4-3|1-2-3-4-5-6-7-8", true},    // two rows; extra numbers are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableConfigs);
        FakeGameServer server;
        // The configuration holds nothing but the table text, so the case that parses also shows
        // that the start-up gets by without the other entries.
        server.SetProcedure("read_config", QString::fromStdString(Json{{"table_configs", c.tableConfigs}}.dump()));
        ClientHarness h(For(server));
        LogRecorder log;
        h.client().StartUp();
        h.Advance(4.5);
        EXPECT_EQ(h.init().startupResult() == Init::Menu, c.parses);
        // A refused table is logged as a start-up failure, and a good one leaves no such line.
        EXPECT_EQ(log.Contains(StartupSequence::kFailurePrefix), !c.parses);
        if (c.parses) {
            const auto& rows = h.init().tableConfigs();
            // The second group in the text has eight numbers; the 8 at its end is dropped and the
            // first seven fill row 1.
            EXPECT_EQ(rows[0], (TableConfigs{9, 8, 7, 6, 5, 4, 3}));
            EXPECT_EQ(rows[1], (TableConfigs{1, 2, 3, 4, 5, 6, 7}));
            EXPECT_EQ(rows[2], Init::kDefaultTableConfigs[2]) << "rows without a group keep their values";
            EXPECT_EQ(rows[3], Init::kDefaultTableConfigs[3]);
        } else {
            // The table must not be left half filled when a later row or number is refused, as in
            // the case with five rows.
            EXPECT_EQ(h.init().tableConfigs(), Init::kDefaultTableConfigs) << "a failed parse changes nothing";
        }
    }
}

TEST(FakeServerTest, AnUnreadableServerTimeLeavesTheClockUnsetAndTheStartUpGoesOn) {
    // The timestamp has to be a string of digits: a word, a bare JSON number and an answer that is
    // not an object are all refused.
    for (const char* payload : {R"({"timestamp":"soon"})", R"({"timestamp":1798010041872})", "[]"}) {
        SCOPED_TRACE(payload);
        FakeGameServer server;
        server.SetProcedure("get_server_timestamp", payload);
        ClientHarness h(For(server));
        ASSERT_TRUE(ToMenu(h));
        // Zero stands for "no server time yet", and the start-up reaches the menu regardless.
        EXPECT_EQ(h.client().serverTicks(), 0);
        EXPECT_FALSE(h.client().serverClock().known());
    }
    FakeGameServer server;
    ClientHarness h(For(server));
    ASSERT_TRUE(ToMenu(h));
    EXPECT_EQ(h.client().serverUtcTime().date(), QDate(2026, 12, 23));
    // serverTicks is the same instant in milliseconds, shifted by a fixed offset from the Unix
    // epoch.
    EXPECT_EQ(h.client().serverTicks(), h.client().serverUtcTime().toMSecsSinceEpoch() + 62135596800000);
}

TEST(FakeServerTest, ASocketThatNeverAnswersTheUpgradeTimesOutAfterThirtySeconds) {
    FakeGameServer server;
    server.answerHandshakes = false;
    ClientHarness h(For(server));
    // Advance would otherwise wait for a quiet network before each frame, and the open upgrade
    // keeps it from becoming quiet.
    h.waitForNetwork = false;  // the upgrade is never answered
    LogRecorder log;
    h.client().StartUp();
    // WaitFor moves no game time, so the socket's thirty seconds are still ahead when the loading
    // text reaches 70%.
    ASSERT_TRUE(h.WaitFor([&] { return h.init().loadingTxt() == "70%"; })) << "up to the socket's connection";
    // 29.5 seconds stay just under the limit, and the further second brings the total to 30.5,
    // just past it.
    h.Advance(29.5);
    EXPECT_EQ(log.Count(StartupSequence::kFailurePrefix), 0);
    EXPECT_EQ(h.init().loadingTxt(), "70%");
    h.Advance(1);
    EXPECT_EQ(log.Count(StartupSequence::kFailurePrefix), 1);
    EXPECT_TRUE(log.Contains("did not connect in time"));
}

TEST(FakeServerTest, HostileSocketMessagesAreDroppedAndTheSocketGoesOn) {
    FakeGameServer server;
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetString("UID", "device-under-test");
    prefs->SetProtectedInt("SelectedCard", 2);
    ClientHarness h(For(server), std::move(prefs));
    RecordingGame game;
    // The client keeps a plain pointer to this local object. game is destroyed before h, so the
    // pointer is cleared at the end of the test.
    h.client().onlineManager = &game;
    ASSERT_TRUE(ToMenu(h));
    LogRecorder log;
    // Messages with a known event name still reach the game when their fields are unusable, with
    // defaults in place of those fields: the winner "x" becomes 0, and the tick 99999999999, too
    // large for 32 bits, arrives as ReceivedPing 0. The others make no game call.
    const QStringList hostile = {
        "not json",
        "[]",
        "{}",
        R"({"a":1,"b":2})",
        R"({"match_data":5})",
        R"({"match_data":{"data":7}})",
        R"({"match_data":{"data":"not json"}})",
        R"({"match_data":{"data":"{\"eventName\":\"\"}"}})",
        R"({"match_data":{"data":"{\"eventName\":\"no_such_event\"}"}})",
        R"({"match_data":{"data":"{\"eventName\":\"trick_end\",\"winner\":\"x\",\"scores\":[1]}"}})",
        R"({"match_data":{"data":"{\"eventName\":\"your_hand\",\"hand\":{\"a\":1},\"player_names\":[1,null]}"}})",
        R"({"match_data":{"data":"{\"eventName\":\"game_state\",\"trick\":[5,{\"card\":7}],\"turn\":1.5}"}})",
        R"({"match_data":{"op_code":"x","data":"{\"eventName\":\"ping\",\"current_tick\":99999999999}"}})",
        R"({"notifications":3})",
        R"({"notifications":{"notifications":[5,{"code":"x","id":[]}]}})",
        R"({"matchmaker_matched":{"users":5,"self":[]}})",
        R"({"match_presence_event":{"joins":{"a":1}}})",
        R"({"channel_message":{"content":5}})",
        R"({"error":{"message":5}})",
        R"({"rpc":{"payload":"{}"},"cid":"999"})",
    };
    // One socket keeps the order of its messages, so once the final ping has arrived, the ones
    // before it have been handled.
    for (const QString& text : hostile) server.SendText(text);
    server.socket()->sendBinaryMessage(QByteArray(64, '\1'));
    server.SendText(R"({"match_data":{"data":"{\"eventName\":\"ping\",\"current_tick\":7}"}})");  // the last
    ASSERT_TRUE(h.WaitFor([&] { return !game.calls.empty() && game.calls.back() == "ReceivedPing 7"; }));
    EXPECT_TRUE(h.client().socketConnected());
    EXPECT_GE(log.Count("dropped"), 8);
    // What could be read reached the game with its defaults; nothing else did.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"EndTrickOnline 0 0 0", "StartNewGame 0 0 0",
                                                    "SetupGameStateAfteReJoin 0 0 2", "ReceivedPing 0",
                                                    "ReceivedPing 7"}));
    // The hostile messages must not have touched the stored preferences either.
    EXPECT_EQ(h.prefs().GetString("UID", ""), "device-under-test");
    EXPECT_EQ(h.prefs().GetProtectedInt("SelectedCard", 0), 2);

    // A message past the size limit closes the socket; the client reconnects.
    server.SendText(QString(1100 * 1024, 'x'));
    // The second socket proves that the oversized message ended the first; the client's own flag
    // proves that the new one is usable.
    ASSERT_TRUE(h.RunUntil([&] { return server.socketsOpened == 2 && h.client().socketConnected(); }, 5));
    h.client().matchID = "M";
    server.SendEnvelope({{"match_data",
                          {{"match_id", "M"},
                           {"op_code", 0},
                           {"data", R"({"eventName":"your_hand","hand":[{"suit":"Hearts","value":"A"}],)"
                                    R"("player_index":3,"leader":1,"player_names":["a","b","c","d"],)"
                                    R"("player_ids":["1","ai_2","3","ai_4"]})"}}}});
    // The seat and the leader come from player_index 3 and leader 1, which shows that the
    // reconnected socket delivers well-formed events as before.
    ASSERT_TRUE(h.WaitFor([&] { return game.calls.back() == "StartNewGame 3 1 1"; }));
    EXPECT_EQ(game.lastIds, (std::vector<std::string>{"1", "ai_2", "3", "ai_4"}));
    EXPECT_EQ(h.client().myPlace, 3);
    // Must come before game goes out of scope, or the client would be left with a dangling
    // pointer.
    h.client().onlineManager = nullptr;
}

TEST(FakeServerTest, MatchMessagesGoOutWithTheirOpCodesAndBodies) {
    FakeGameServer server;
    ClientHarness h(For(server));
    ASSERT_TRUE(ToMenu(h));
    HokmClient& client = h.client();
    client.matchID = "M1";
    client.myPlace = 3;
    // A static, shared by all clients in the process. Both the set_round case and the reply to
    // game_state at the end read it.
    Init::roundCount = 5;
    struct Case {
        std::function<Task<>()> send;
        int op;
        const char* data;
    };
    const std::string me = client.MyUserID().toStdString();
    // The sends are wrapped in lambdas so that each task is created in its own turn of the loop.
    // SendGameReady and SendResetTrumpTime have the same body and are told apart by op codes 3 and
    // 11 alone.
    const Case cases[] = {
        {[&] { return client.SendChooseTrump("Hearts"); }, 1, R"({"eventName":"trump_chosen","trump":"Hearts"})"},
        {[&] { return client.SendPlayCard("Spades", "10"); }, 2,
         R"({"eventName":"card_played","card":{"suit":"Spades","value":"10"},"player_index":3})"},
        {[&] { return client.SendGameReady(); }, 3, R"({"eventName":"trump_chosen","trump":""})"},
        {[&] { return client.SendEmojiChat(true, 2, 7); }, 4, R"({"id":7,"isChat":true,"tab":2,"player":3})"},
        {[&] { return client.SendRoundCount(); }, 5, R"({"eventName":"set_round","round":5})"},
        {[&] { return client.SendGift(4, 1); }, 6, R"({"id":4,"from":3,"to":1})"},
        {[&] { return client.SendResetTrumpTime(); }, 11, R"({"eventName":"trump_chosen","trump":""})"},
        {[&] { return client.SendGetGameState(); }, 12, R"({"player_index":3})"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that one received frame means the frame of this case.
        server.received.clear();
        bool sent = false;
        auto run = [](Task<> t, bool& done) -> Task<> {
            co_await t;
            done = true;
        };
        // Spawn runs the step at once up to its first wait. sent is still false afterwards because
        // the send is held until the game frame ends.
        h.scheduler().Spawn(run(c.send(), sent));
        EXPECT_FALSE(sent) << "op " << c.op << " waits for the frame to finish";
        h.Advance(0.05);
        EXPECT_TRUE(sent);
        // sent says just that the client's step is over; the text still has to cross the network
        // to the fake server.
        ASSERT_TRUE(h.WaitFor([&] { return server.received.size() == 1; })) << "op " << c.op;
        const Json got = Json::parse(server.received[0].toStdString());
        // The envelope is compared as JSON, but data is a string, so its key order and spacing
        // have to match exactly.
        const Json want = {{"match_data_send", {{"match_id", "M1"}, {"op_code", c.op}, {"data", c.data}}}};
        EXPECT_EQ(got, want);
    }
    // The resignation goes out at once.
    server.received.clear();
    bool resigned = false;
    auto run = [](Task<> t, bool& done) -> Task<> {
        co_await t;
        done = true;
    };
    h.scheduler().Spawn(run(client.SendResign(), resigned));
    // Already true without advancing the clock, unlike the sends above.
    EXPECT_TRUE(resigned);
    ASSERT_TRUE(h.WaitFor([&] { return server.received.size() == 1; }));
    EXPECT_EQ(Json::parse(server.received[0].toStdString())["match_data_send"]["data"].get<std::string>(),
              R"({"id":")" + me + R"("})");

    // game_state is answered with the round count, with or without a game.
    server.received.clear();
    // The server asks with op code 12, and the client answers with op code 5, that of
    // SendRoundCount. No onlineManager is set in this test, so the reply does not depend on a game
    // being present.
    server.SendEnvelope(
        {{"match_data", {{"match_id", "M1"}, {"op_code", 12}, {"data", R"({"eventName":"game_state"})"}}}});
    ASSERT_TRUE(h.WaitFor([&] { return server.received.size() == 1; }));
    EXPECT_EQ(Json::parse(server.received[0].toStdString())["match_data_send"]["op_code"], 5);
}

TEST(FakeServerTest, QuittingOnTheTableResignsAndThenClosesTheSocket) {
    FakeGameServer server;
    ClientHarness h(For(server));
    ASSERT_TRUE(ToMenu(h));
    h.client().matchID = "M1";
    // Quitting resigns because the client counts as being at a table. The flag is static, so it is
    // put back below before other tests run.
    Init::isInGame = true;
    h.client().QuitApp();
    // The fake server clears its socket pointer after storing the close code, so closeCode can be
    // read once this holds.
    ASSERT_TRUE(h.RunUntil([&] { return server.socket() == nullptr; }, 5));
    Init::isInGame = false;
    // The resignation arrived even though the socket was closed right after it, and it was the one
    // frame sent.
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(Json::parse(server.received[0].toStdString())["match_data_send"]["op_code"], 13);
    // 1000 is the WebSocket code for a normal closure, so the client closed the socket properly
    // and did not just drop the connection.
    EXPECT_EQ(server.closeCode, 1000);
    EXPECT_EQ(h.quitRequests, 1);
}

TEST(FakeServerTest, AFullRecentlyOnlineListDropsItsOldestIdForThePlayer) {
    FakeGameServer server;
    Json ids = Json::array();
    // The list starts full with u0 to u99. Adding the player's own id would make 101, so u0 goes,
    // u1 becomes the first and user-1 the last.
    for (int i = 0; i < 100; ++i) ids.push_back("u" + std::to_string(i));
    server.SetProcedure("get_online_players", QString::fromStdString(Json{{"ids", ids}}.dump()));
    server.SetProcedure("save_online_players", "{}");
    ClientHarness h(For(server));
    ASSERT_TRUE(ToMenu(h));
    // The flag is static and marks the job as done for the process. It is cleared before the run
    // so that the job does its work, and afterwards so that other tests start fresh.
    HokmClient::syncedLastOnlinePlayers = false;
    h.Await(h.client().RunRecentlyOnlineJob());
    HokmClient::syncedLastOnlinePlayers = false;
    const auto saves = server.RequestsTo("POST /v2/rpc/save_online_players");
    ASSERT_EQ(saves.size(), 1u);
    // The request body is a JSON string that itself holds JSON, so it is parsed twice: once for
    // the string, once for the payload inside.
    const Json payload = Json::parse(Json::parse(saves[0].body.toStdString()).get<std::string>());
    ASSERT_EQ(payload["ids"].size(), 100u);
    EXPECT_EQ(payload["ids"].front(), "u1");
    EXPECT_EQ(payload["ids"].back(), "user-1");
    // The client's own copy is trimmed to the same hundred as the saved list.
    EXPECT_EQ(h.client().lastOninePlayersList().size(), 100);
}

}  // namespace
}  // namespace hokm::client
