/*
 * Drives a real server over WebSocket connections, with HTTP for signing in and for looking at the
 * effects from outside. Each test gets a fresh session token through Token, connects with it and
 * checks replies, errors or the close reason. The server is set up with low message limits, so
 * that an oversized frame or a short flood is enough to reach them. After a refusal or a forced
 * close, the tests usually make one more good exchange to show that the damage stayed with the one
 * message or socket.
 */
#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "TestClient.h"

namespace hokm::e2e {
namespace {

using Json = nlohmann::json;
namespace websocket = boost::beast::websocket;

class RealtimeEndToEndTest : public ::testing::Test {
protected:
    // The limits must leave room for the ordinary tests, which send only a few small messages per
    // socket.
    RealtimeEndToEndTest()
        : server_(Json{{"limits", {{"ws_messages_per_second", 5}, {"ws_burst", 20}, {"ws_message_bytes", 4096}}}}) {}
    void SetUp() override { server_.Start(); }
    std::string Token(const std::string& device) {
        HttpClient http(server_.Port());
        return http.Authenticate(server_.ServerKey(), device)["token"];
    }
    ServerProcess server_;
};

TEST_F(RealtimeEndToEndTest, SocketNeedsAValidSession) {
    WsClient socket(server_.Port());
    EXPECT_FALSE(socket.Connect("forged.token.here"));
    HttpClient http(server_.Port());
    // WsClient's Connect yields only success or failure, so these handshakes are written by hand
    // to read the status and message of the refusal.
    struct Case {
        const char* target;
        unsigned status;
        const char* message;
    };
    // %4 is a percent escape cut short, and %FF decodes to a byte that never occurs in UTF-8. Both
    // are refused as bad targets, before the question of a valid session.
    for (const Case& c : {Case{"/ws?token=forged.token.here", 401, "Session token is malformed."},
                          Case{"/ws?token=%FF", 400, "Request target is not valid."},
                          Case{"/ws?token=%4", 400, "Request target is not valid."},
                          Case{"/socket?token=x", 404, "The realtime socket is at /ws."}}) {
        const HttpReply refused =
            http.Raw(std::string("GET ") + c.target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\n"
                     "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
        EXPECT_EQ(refused.status, c.status) << c.target;
        EXPECT_EQ(refused.Json()["message"], c.message) << c.target;
    }
    WsClient good(server_.Port());
    EXPECT_TRUE(good.Connect(Token("device-a")));
}

TEST_F(RealtimeEndToEndTest, BadMessagesGetErrorsAndTheSocketStaysUsable) {
    WsClient socket(server_.Port());
    ASSERT_TRUE(socket.Connect(Token("device-a")));
    socket.Send("{this is not json");
    auto reply = socket.ReadJson();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["error"]["code"], 1);
    socket.Send(R"({"cid":"7","rpc":{"id":"no_such_procedure"}})");
    reply = socket.ReadJson();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["cid"], "7");
    EXPECT_EQ((*reply)["error"]["code"], 6);
    // The payload is valid JSON, but Entrance has the wrong type. This gives code 3, unlike the
    // unreadable message (1) and the unknown procedure (6).
    socket.Send(R"({"cid":"8","rpc":{"id":"start_game","payload":"{\"Entrance\":true}"}})");
    reply = socket.ReadJson();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["error"]["code"], 3);

    socket.Send(R"({"cid":"9","rpc":{"id":"start_game","payload":"{\"Entrance\":250}"}})");
    reply = socket.ReadJson();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["cid"], "9");
    // 1000 - 250 = 750, so the refused call before it charged nothing.
    EXPECT_EQ(Json::parse((*reply)["rpc"]["payload"].get<std::string>())["coin"], 750);
    socket.Send(R"({"ping":{}})");
    EXPECT_EQ(socket.ReadJson(), Json::parse(R"({"pong":{}})"));
}

TEST_F(RealtimeEndToEndTest, OversizedFrameClosesWithAReasonAndOthersCarryOn) {
    WsClient other(server_.Port());
    ASSERT_TRUE(other.Connect(Token("device-b")));
    WsClient socket(server_.Port());
    ASSERT_TRUE(socket.Connect(Token("device-a")));
    // 5000 characters of padding alone exceed the limit of 4096 bytes.
    socket.Send(R"({"ping":{"padding":")" + std::string(5000, 'x') + "\"}}");
    const auto error = socket.ReadJson();
    ASSERT_TRUE(error);
    EXPECT_NE((*error)["error"]["message"].get<std::string>().find("too large"), std::string::npos);
    // The error frame comes first and then the close; the close reason can be read once a read has
    // failed.
    EXPECT_FALSE(socket.Read());
    EXPECT_EQ(socket.CloseReason().code, websocket::close_code::too_big);
    EXPECT_EQ(std::string(socket.CloseReason().reason.c_str()), "message larger than 4096 bytes");

    // This socket was opened before the oversized frame, so its pong shows that the close did not
    // spread to other connections.
    other.Send(R"({"ping":{}})");
    EXPECT_TRUE(other.ReadUntilKey("pong"));
}

TEST_F(RealtimeEndToEndTest, FloodGetsAnErrorThenACloseAndTheServerSurvives) {
    WsClient flooder(server_.Port());
    ASSERT_TRUE(flooder.Connect(Token("device-a")));
    // The burst covers 20 messages and the rate adds 5 a second, so 60 would need about (60 - 20)
    // / 5 = 8 seconds to pass. Sent at once, they go over the limit.
    for (int i = 0; i < 60; ++i) flooder.Send(R"({"ping":{}})");
    // Skips the pongs for the pings that were still within the limit.
    const auto error = flooder.ReadUntilKey("error");
    ASSERT_TRUE(error);
    EXPECT_EQ((*error)["error"]["code"], 8);
    // Reads whatever is still queued until the close arrives, which is what fills in the close
    // reason.
    while (flooder.Read()) {
    }
    EXPECT_EQ(flooder.CloseReason().code, websocket::close_code::policy_error);
    EXPECT_EQ(std::string(flooder.CloseReason().reason.c_str()), "message rate limit exceeded");

    // The same device connects again at once, so the flood leaves no lasting ban on the account.
    WsClient next(server_.Port());
    ASSERT_TRUE(next.Connect(Token("device-a")));
    next.Send(R"({"ping":{}})");
    EXPECT_TRUE(next.ReadUntilKey("pong"));
}

TEST_F(RealtimeEndToEndTest, OnlineWhileASocketIsOpen) {
    HttpClient http(server_.Port());
    const Json alice = http.Authenticate(server_.ServerKey(), "device-a");
    const std::string bob = "Bearer " + Token("device-b");
    const std::string aliceId =
        http.Request(boost::beast::http::verb::get, "/v2/account", "", "Bearer " + alice["token"].get<std::string>())
            .Json()["user"]["id"];
    // Asks with the other account's token, so the answer is what another player sees.
    auto online = [&] {
        return http.Request(boost::beast::http::verb::get, "/v2/user?ids=" + aliceId, "", bob)
            .Json()["users"][0]["online"]
            .get<bool>();
    };
    // The HTTP sign-in above does not count as being online; only an open socket does.
    EXPECT_FALSE(online());
    {
        WsClient socket(server_.Port());
        ASSERT_TRUE(socket.Connect(alice["token"]));
        // Waiting for the pong makes sure the server has taken up the socket before the status is
        // asked for.
        socket.Send(R"({"ping":{}})");
        ASSERT_TRUE(socket.ReadUntilKey("pong"));
        EXPECT_TRUE(online());
    }
}

TEST_F(RealtimeEndToEndTest, DeletingTheAccountClosesItsSockets) {
    HttpClient http(server_.Port());
    const std::string token = Token("device-a");
    WsClient socket(server_.Port());
    ASSERT_TRUE(socket.Connect(token));
    socket.Send(R"({"ping":{}})");
    ASSERT_TRUE(socket.ReadUntilKey("pong"));  // registered by now
    EXPECT_EQ(http.Request(boost::beast::http::verb::delete_, "/v2/account", "", "Bearer " + token).status, 200u);
    // The close comes without any message from this client: the HTTP request alone ends the
    // socket.
    EXPECT_FALSE(socket.Read());
    EXPECT_EQ(socket.CloseReason().code, websocket::close_code::normal);
    EXPECT_EQ(std::string(socket.CloseReason().reason.c_str()), "account deleted");
    WsClient again(server_.Port());
    // The token was accepted earlier in this test, so the refusal comes from the deletion.
    EXPECT_FALSE(again.Connect(token));
}

TEST_F(RealtimeEndToEndTest, CreateHokmMatchOverTheSocketGivesAMatchToJoin) {
    WsClient socket(server_.Port());
    ASSERT_TRUE(socket.Connect(Token("device-a")));
    socket.Send(R"({"cid":"1","rpc":{"id":"create_hokm_match"}})");
    const auto answer = socket.ReadUntilKey("rpc");
    ASSERT_TRUE(answer);
    // The procedure's result is a JSON string inside the JSON reply and needs a second parse.
    const std::string matchId = Json::parse((*answer)["rpc"]["payload"].get<std::string>())["match_id"];
    EXPECT_FALSE(matchId.empty());
    socket.Send(Json{{"cid", "2"}, {"match_join", {{"match_id", matchId}}}}.dump());
    // Skips frames of other kinds, so the answer to the join need not be the next one to arrive;
    // the cid ties it to the request.
    const auto joined = socket.ReadUntilKey("match");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["cid"], "2");
    EXPECT_EQ((*joined)["match"]["match_id"], matchId);
}

}  // namespace
}  // namespace hokm::e2e
