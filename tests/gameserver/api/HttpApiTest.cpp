/*
 * Builds requests by hand, passes them straight to HttpApi::Handle and checks the status codes,
 * messages and JSON that come back. A typical test signs in through Authenticate with the server
 * key, puts the returned token into a Bearer header and makes its further requests through Call.
 * Behind the API the services work on one in-memory store and one manual clock, so what one
 * request writes the next can read, and tokens age only when a test advances the clock. The
 * fixture is built anew for each test, so accounts, coins and notifications do not carry over.
 */
#include "gameserver/api/HttpApi.h"

#include <gtest/gtest.h>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/Base64Url.h"
#include "gameserver/net/SessionRegistry.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {
namespace {

namespace http = boost::beast::http;
using Json = nlohmann::json;

// A fixed start in milliseconds keeps every expiry in these tests independent of the machine's own
// time.
constexpr std::int64_t kStart = 1'798'000'000'000;

// The API over an in-memory database, called without a network.
class HttpApiTest : public ::testing::Test {
protected:
    // The order matters: the settings are filled in before the services that take config_ are
    // built, and api_ comes last because it dereferences accounts_ and notifications_ and is
    // handed the procedure table.
    HttpApiTest() : clock_(kStart), store_(":memory:") {
        config_.serverKey = "K3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3y";
        config_.tokenSecret = "secret";
        // One minute in milliseconds. The expiry and refresh tests below count their clock steps
        // against this value.
        config_.tokenLifetimeMs = 60'000;
        accounts_ = std::make_unique<AccountService>(store_, config_, clock_, registry_);
        notifications_ = std::make_unique<NotificationService>(store_, registry_, clock_);
        game_ = std::make_unique<GameServices>(GameServices{store_, config_, clock_, nullptr});
        RegisterGameProcedures(procedures_, *game_);
        api_ = std::make_unique<HttpApi>(*accounts_, *notifications_, procedures_, config_.serverKey);
    }

    // An empty authorization leaves the header out altogether, so the cases that pass "" test a
    // missing header and not an empty one. The 11 is Beast's way of writing HTTP/1.1, and
    // prepare_payload must follow the body because it sets the length header from it.
    HttpApi::Response Call(http::verb method, const std::string& target, const std::string& body = "",
                           const std::string& authorization = "") {
        HttpApi::Request request{method, target, 11};
        if (!authorization.empty()) request.set(http::field::authorization, authorization);
        request.body() = body;
        request.prepare_payload();
        return api_->Handle(request);
    }
    // The server key travels as the user name of HTTP Basic authentication, with nothing after the
    // colon where the password would be.
    std::string Basic(const std::string& key) { return "Basic " + Base64UrlEncode(key + ":") + "="; }
    // Returns the whole answer, so a test can take the token, the refresh token or the created
    // flag from it. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; on a failure the body is printed and parsing still goes on.
    Json Authenticate(const std::string& id, const std::string& query = "?create=true") {
        const auto response = Call(http::verb::post, "/v2/account/authenticate/custom" + query,
                                   Json{{"id", id}}.dump(), Basic(config_.serverKey));
        EXPECT_EQ(response.result_int(), 200u) << response.body();
        return Json::parse(response.body());
    }
    static Json Body(const HttpApi::Response& response) { return Json::parse(response.body()); }

    // Members are destroyed from the last to the first, so api_ goes before the services it was
    // built from, and those go before the registry, store, settings and clock. Keep the
    // unique_ptrs below the objects they are built on.
    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    SessionRegistry registry_;
    ProcedureTable procedures_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<GameServices> game_;
    std::unique_ptr<HttpApi> api_;
};

// The same custom id is sent twice: the first call makes the account and reports created as true,
// the second finds it and reports false. The token from the second call must open that same
// account.
TEST_F(HttpApiTest, CustomIdCreatesTheAccountOnceAndSaysSo) {
    const Json first = Authenticate("device-abc");
    EXPECT_TRUE(first["created"]);
    EXPECT_FALSE(first["token"].get<std::string>().empty());
    EXPECT_FALSE(first["refresh_token"].get<std::string>().empty());
    const Json again = Authenticate("device-abc");
    EXPECT_FALSE(again["created"]);

    const auto account = Call(http::verb::get, "/v2/account", "", "Bearer " + again["token"].get<std::string>());
    ASSERT_EQ(account.result_int(), 200u);
    EXPECT_EQ(Body(account)["custom_id"], "device-abc");
    EXPECT_EQ(Body(account)["user"]["online"], false);

    // With create=false an unknown id is answered with 404 instead of a new account.
    const auto missing = Call(http::verb::post, "/v2/account/authenticate/custom?create=false",
                              R"({"id":"device-new"})", Basic(config_.serverKey));
    EXPECT_EQ(missing.result_int(), 404u);
    EXPECT_EQ(Body(missing)["message"], "User account not found.");
}

// The first three cases fail on the key (wrong, absent, not decodable) and carry a good body, so
// only the header can cause the 401. The other four have the right key and a bad body: cut-off
// JSON, an id that is a number, an empty id and one of 129 characters.
TEST_F(HttpApiTest, AuthenticationNeedsTheServerKeyAndAWellFormedBody) {
    const std::vector<std::tuple<std::string, std::string, unsigned>> cases = {
        {Basic("wrong-key"), R"({"id":"device-abc"})", 401},
        {"", R"({"id":"device-abc"})", 401},
        {"Basic %%%", R"({"id":"device-abc"})", 401},
        {Basic(config_.serverKey), R"({"id":)", 400},
        {Basic(config_.serverKey), R"({"id":42})", 400},
        {Basic(config_.serverKey), R"({"id":""})", 400},
        {Basic(config_.serverKey), Json{{"id", std::string(129, 'x')}}.dump(), 400},
    };
    // Body parses the answer, so a refusal must also be JSON with a message that is not empty.
    for (const auto& [authorization, body, status] : cases) {
        const auto response = Call(http::verb::post, "/v2/account/authenticate/custom", body, authorization);
        EXPECT_EQ(response.result_int(), status) << authorization << " " << body;
        EXPECT_FALSE(Body(response)["message"].get<std::string>().empty());
    }
    EXPECT_EQ(store_.FindAccounts({}).size(), 0u);
}

// Each way of lacking a session has its own text, except that a missing header and a wrong scheme
// share one. The clock stays still through the loop, so none of these refusals comes from expiry.
TEST_F(HttpApiTest, RequestsWithoutAValidSessionAre401WithAClearMessage) {
    const std::string token = Authenticate("device-abc")["token"];
    // Same lifetime and clock as the API but another secret, so its token is well formed and
    // unexpired and can fail only on the signature.
    TokenService otherServer("another secret", 60'000, clock_);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Auth token required (Authorization: Bearer TOKEN)."},
        {"Token " + token, "Auth token required (Authorization: Bearer TOKEN)."},
        {"Bearer garbage", "Session token is malformed."},
        {"Bearer " + otherServer.Issue("someone", "x"), "Session token is invalid."},
    };
    for (const auto& [authorization, message] : cases) {
        const auto response = Call(http::verb::post, "/v2/rpc/get_wallet_balance", "", authorization);
        EXPECT_EQ(response.result_int(), 401u);
        EXPECT_EQ(Body(response)["message"], message);
    }
    // Exactly one lifetime after the token was issued it already counts as expired; the last valid
    // millisecond is 59'999.
    clock_.Advance(60'000);
    const auto expired = Call(http::verb::get, "/v2/account", "", "Bearer " + token);
    EXPECT_EQ(expired.result_int(), 401u);
    EXPECT_EQ(Body(expired)["message"], "Session token has expired.");
}

TEST_F(HttpApiTest, RefreshGivesANewSessionAndTheOldRefreshTokenStopsWorking) {
    const Json session = Authenticate("device-abc");
    // The times add up as follows: the first token ends at 60'000. Refreshing at 59'000 gives a
    // token that lasts until 119'000, and the next step brings the clock to 89'000, between the
    // two ends.
    clock_.Advance(59'000);
    const std::string body = Json{{"token", session["refresh_token"]}}.dump();
    const auto refreshed = Call(http::verb::post, "/v2/account/session/refresh", body, Basic(config_.serverKey));
    ASSERT_EQ(refreshed.result_int(), 200u);
    clock_.Advance(30'000);  // the first token has expired, the new one has not
    const std::string fresh = Body(refreshed)["token"];
    EXPECT_EQ(Call(http::verb::get, "/v2/account", "", "Bearer " + fresh).result_int(), 200u);
    EXPECT_EQ(Call(http::verb::get, "/v2/account", "", "Bearer " + session["token"].get<std::string>()).result_int(),
              401u);
    // A refresh token works once. This sends the same body that succeeded above, now with the
    // right server key again, and must get 401.
    EXPECT_EQ(Call(http::verb::post, "/v2/account/session/refresh", body, Basic(config_.serverKey)).result_int(),
              401u);
    EXPECT_EQ(Call(http::verb::post, "/v2/account/session/refresh", body, Basic("wrong")).result_int(), 401u);
}

// Two accounts are needed: alice for partial updates, bob to collide with her user name and to
// look her up from outside.
TEST_F(HttpApiTest, AccountUpdateKeepsUnsetFieldsAndUserNamesUnique) {
    const std::string alice = "Bearer " + Authenticate("device-alice")["token"].get<std::string>();
    const std::string bob = "Bearer " + Authenticate("device-bob")["token"].get<std::string>();
    ASSERT_EQ(Call(http::verb::put, "/v2/account",
                   R"({"username":"ALICE123","display_name":"کاربر1234","avatar_url":"1|@|1|0|0|0|0-0-0-0-0-0-0-0-0-0","timezone":"0|x"})",
                   alice)
                  .result_int(),
              200u);
    // The second update leaves out most fields and sends display_name as null. Null means the same
    // as absent here, so the name set by the first update must still be there below.
    ASSERT_EQ(Call(http::verb::put, "/v2/account", R"({"location":"IR","display_name":null})", alice).result_int(),
              200u);
    const Json user = Body(Call(http::verb::get, "/v2/account", "", alice))["user"];
    EXPECT_EQ(user["username"], "ALICE123");
    EXPECT_EQ(user["display_name"], "کاربر1234");
    EXPECT_EQ(user["avatar_url"], "1|@|1|0|0|0|0-0-0-0-0-0-0-0-0-0");
    EXPECT_EQ(user["location"], "IR");
    EXPECT_EQ(user["timezone"], "0|x");

    const auto taken = Call(http::verb::put, "/v2/account", R"({"username":"ALICE123"})", bob);
    EXPECT_EQ(taken.result_int(), 409u);
    EXPECT_NE(Body(taken)["message"].get<std::string>().find("already"), std::string::npos);
    // In order: a user name with a space, a display name of the wrong type, an avatar of 513
    // characters, JSON that is not an object, and text that is not JSON.
    const std::vector<std::string> badBodies = {R"({"username":"has space"})", R"({"display_name":5})",
                                                R"({"avatar_url":")" + std::string(513, 'a') + R"("})", "[1]",
                                                "{not json"};
    for (const auto& body : badBodies) EXPECT_EQ(Call(http::verb::put, "/v2/account", body, bob).result_int(), 400u);

    // Alice is asked for twice, by id and by user name, next to an id that does not exist. The
    // answer holds her once and leaves the unknown id out without an error.
    const std::string ids = "/v2/user?ids=" + user["id"].get<std::string>() + "&ids=nobody&usernames=ALICE123";
    const Json users = Body(Call(http::verb::get, ids, "", bob))["users"];
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["display_name"], "کاربر1234");
}

// The clock does not move, so the token is refused because its account is gone and not because of
// its age. The custom id is free again afterwards, and signing in with it makes a new account.
TEST_F(HttpApiTest, DeletedAccountsSessionsStopWorking) {
    const std::string token = "Bearer " + Authenticate("device-abc")["token"].get<std::string>();
    EXPECT_EQ(Call(http::verb::delete_, "/v2/account", "", token).result_int(), 200u);
    EXPECT_EQ(Call(http::verb::get, "/v2/account", "", token).result_int(), 401u);
    EXPECT_TRUE(Authenticate("device-abc")["created"]);
}

TEST_F(HttpApiTest, NotificationsAreListedAndDeletedOnlyForTheirOwner) {
    const Json alice = Authenticate("device-alice");
    // The answer to signing in is used only for its token here; Authorize turns that into the user
    // id that Send needs.
    const std::string aliceId = accounts_->Authorize(alice["token"]).userId;
    const std::string bobToken = "Bearer " + Authenticate("device-bob")["token"].get<std::string>();
    const std::string first = notifications_->Send(aliceId, "table", Json{{"table_id", "t1"}}, 101, "", true);
    notifications_->Send(aliceId, "friend", Json::object(), -2, "someone", true);

    const std::string aliceToken = "Bearer " + alice["token"].get<std::string>();
    // A page of one shows the order, oldest first, and gives a cursor that the next request uses
    // to continue after it.
    const Json page = Body(Call(http::verb::get, "/v2/notification?limit=1", "", aliceToken));
    ASSERT_EQ(page["notifications"].size(), 1u);
    EXPECT_EQ(page["notifications"][0]["code"], 101);
    // The content is JSON text inside a JSON string, so it has to be parsed a second time.
    EXPECT_EQ(Json::parse(page["notifications"][0]["content"].get<std::string>())["table_id"], "t1");
    const Json rest = Body(Call(http::verb::get, "/v2/notification?limit=1&cacheable_cursor=" +
                                                     page["cacheable_cursor"].get<std::string>(),
                                "", aliceToken));
    EXPECT_EQ(rest["notifications"][0]["code"], -2);

    // Deleting someone else's notification still answers 200, so the status proves nothing. The
    // count of Alice's list does: it stays at 2 after Bob's request and drops to 1 after her own.
    EXPECT_EQ(Call(http::verb::delete_, "/v2/notification?ids=" + first, "", bobToken).result_int(), 200u);
    EXPECT_EQ(Body(Call(http::verb::get, "/v2/notification", "", aliceToken))["notifications"].size(), 2u);
    EXPECT_EQ(Call(http::verb::delete_, "/v2/notification?ids=" + first, "", aliceToken).result_int(), 200u);
    EXPECT_EQ(Body(Call(http::verb::get, "/v2/notification", "", aliceToken))["notifications"].size(), 1u);
    EXPECT_EQ(Call(http::verb::get, "/v2/notification?limit=0", "", aliceToken).result_int(), 400u);
    EXPECT_EQ(Call(http::verb::get, "/v2/notification?cursor=abc", "", aliceToken).result_int(), 400u);
}

// The payload of an answer is JSON text in a string, which is why each result is parsed twice.
TEST_F(HttpApiTest, ProceduresAnswerWithTheirIdAndTextPayload) {
    const std::string token = "Bearer " + Authenticate("device-abc")["token"].get<std::string>();
    const auto wallet = Call(http::verb::post, "/v2/rpc/get_wallet_balance", "", token);
    ASSERT_EQ(wallet.result_int(), 200u);
    EXPECT_EQ(Body(wallet)["id"], "get_wallet_balance");
    EXPECT_EQ(Json::parse(Body(wallet)["payload"].get<std::string>())["coins"], config_.initialCoins);

    // Json built from a text is a JSON string, so dump sends the arguments quoted and escaped. The
    // next call sends them as a plain object, and both forms must work: each takes 100 coins,
    // leaving the balance first 100 and then 200 below the start.
    const auto asString = Call(http::verb::post, "/v2/rpc/start_game", Json(R"({"Entrance":100})").dump(), token);
    EXPECT_EQ(Json::parse(Body(asString)["payload"].get<std::string>())["coin"], config_.initialCoins - 100);
    const auto asObject = Call(http::verb::post, "/v2/rpc/start_game", R"({"Entrance":100})", token);
    EXPECT_EQ(Json::parse(Body(asObject)["payload"].get<std::string>())["coin"], config_.initialCoins - 200);

    EXPECT_EQ(Call(http::verb::post, "/v2/rpc/no_such_thing", "", token).result_int(), 404u);
    // The quoted form again, but with text where Entrance needs a number, so the fault lies inside
    // the inner JSON.
    EXPECT_EQ(Call(http::verb::post, "/v2/rpc/start_game", "\"{\\\"Entrance\\\":\\\"x\\\"}\"", token).result_int(),
              400u);
    EXPECT_EQ(Call(http::verb::post, "/v2/rpc/create_hokm_match", "", token).result_int(), 400u);
    // A known procedure asked for with GET is answered 404, just like a path that does not exist.
    EXPECT_EQ(Call(http::verb::get, "/v2/rpc/get_wallet_balance", "", token).result_int(), 404u);
    EXPECT_EQ(Call(http::verb::get, "/v2/nothing", "", token).result_int(), 404u);
}

}  // namespace
}  // namespace hokm::server
