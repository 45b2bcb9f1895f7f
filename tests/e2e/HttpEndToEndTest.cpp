/*
 * Runs plain HTTP calls against a real server process, so that sign-in, procedures, error replies
 * and the wallet are tried together. The fixture starts the server before each test body, which
 * then takes the port and server key from it. One client serves a whole test: the token from
 * signing in feeds the later calls, and a good call after the bad ones shows that the server still
 * answers.
 */
#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "TestClient.h"

namespace hokm::e2e {
namespace {

namespace http = boost::beast::http;

class HttpEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { server_.Start(); }
    ServerProcess server_;
};

TEST_F(HttpEndToEndTest, AuthenticatesAndCallsAProcedureOverOneKeptAliveConnection) {
    HttpClient http(server_.Port());
    const auto first = http.Authenticate(server_.ServerKey(), "device-e2e-1");
    EXPECT_TRUE(first["created"]);
    // The same id now finds the existing account. The first token is used below, so a second
    // sign-in must leave it valid.
    EXPECT_FALSE(http.Authenticate(server_.ServerKey(), "device-e2e-1")["created"]);
    const auto wallet = http.Rpc(first["token"], "get_wallet_balance");
    EXPECT_TRUE(wallet["success"]);
    EXPECT_EQ(wallet["coins"], 1000);
    const auto time = http.Rpc(first["token"], "get_server_timestamp");
    // The bound is on the scale of milliseconds: a clock in seconds, around 1.7 billion, would
    // fall far below it.
    EXPECT_GT(std::stoll(time["timestamp"].get<std::string>()), 1'700'000'000'000LL);
}

TEST_F(HttpEndToEndTest, RefusalsAndBadRequestsGetClearErrorsAndTheServerGoesOn) {
    HttpClient http(server_.Port());
    const auto badKey = http.Request(http::verb::post, "/v2/account/authenticate/custom", R"({"id":"device-x"})",
                                     "Basic d3Jvbmc6");
    EXPECT_EQ(badKey.status, 401u);
    EXPECT_EQ(badKey.Json()["message"], "Server key invalid.");
    const auto noToken = http.Request(http::verb::post, "/v2/rpc/get_wallet_balance");
    EXPECT_EQ(noToken.status, 401u);

    const auto tooBig = http.Request(http::verb::put, "/v2/account", std::string(70 * 1024, 'x'), "Bearer x");
    EXPECT_EQ(tooBig.status, 413u);
    EXPECT_NE(tooBig.Json()["message"].get<std::string>().find("larger than"), std::string::npos);
    const auto garbage = http.Raw("THIS IS NOT HTTP\r\n\r\n");
    EXPECT_EQ(garbage.status, 400u);

    const auto session = http.Authenticate(server_.ServerKey(), "device-e2e-2");
    // The body is a complete JSON string, but the text inside it stops after "Entrance":, so the
    // refusal must come from parsing the payload within.
    const auto malformed = http.Request(http::verb::post, "/v2/rpc/start_game", "\"{\\\"Entrance\\\":\"",
                                        "Bearer " + session["token"].get<std::string>());
    EXPECT_EQ(malformed.status, 400u);
    EXPECT_NE(malformed.Json()["message"].get<std::string>().find("not valid JSON"), std::string::npos);
    // The full 1000 coins show that the refused start_game took no fee.
    EXPECT_EQ(http.Rpc(session["token"], "get_wallet_balance")["coins"], 1000);
}

}  // namespace
}  // namespace hokm::e2e
