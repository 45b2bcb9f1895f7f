/*
 * Feeds raw client text to the router and checks the envelope that comes back on the same session.
 * Behind the router stand the game's own procedures, an in-memory store and a real hub, so an rpc
 * runs through to its effect. Send reads the answer as soon as Handle returns, which means nothing
 * here may be answered later or from a timer.
 */
#include "gameserver/net/EnvelopeRouter.h"

#include <gtest/gtest.h>

#include <mutex>

#include "gameserver/api/UtcClock.h"
#include "gameserver/match/MatchHub.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {
namespace {

using Json = nlohmann::json;

// Collects what the router sends, by session.
class RecordingSender : public EnvelopeSender {
public:
    void SendEnvelope(const std::string& sessionId, std::string envelopeJson) override {
        // Appending is locked, so sends from different threads cannot corrupt the vector.
        std::lock_guard lock(mutex_);
        sent.emplace_back(sessionId, Json::parse(envelopeJson));
    }
    std::vector<std::pair<std::string, Json>> sent;

private:
    std::mutex mutex_;
};

class EnvelopeRouterTest : public ::testing::Test {
protected:
    EnvelopeRouterTest()
        : clock_(1'798'000'000'000),
          store_(":memory:"),
          economy_(store_, config_, clock_),
          hub_(out_, economy_, config_.MatchSettingsWithStakes(), 7) {
        // The members are all built by the time this body runs, so the procedures can be bound to
        // services_. The account is needed because who_ acts as alice, whose wallet the rpc tests
        // read.
        RegisterGameProcedures(procedures_, services_);
        AccountRecord a;
        a.id = "alice";
        a.customId = "device-alice";
        a.username = "alice";
        store_.InsertAccount(a);
    }
    Json Send(const std::string& text) {
        // Old answers are cleared so that the first entry belongs to this text.
        out_.sent.clear();
        router_.Handle(who_, text, *lane_);
        EXPECT_FALSE(out_.sent.empty()) << text;
        // EXPECT lets the method go on after a failure, so the empty case must leave before
        // front() is read.
        if (out_.sent.empty()) return Json();
        EXPECT_EQ(out_.sent.front().first, who_.sessionId);
        return out_.sent.front().second;
    }

    // The order of declaration matters: economy_ uses the store, config and clock, hub_ uses out_
    // and economy_, and services_ and router_ point at hub_. Each must come after what it uses.
    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    RecordingSender out_;
    MatchEconomy economy_;
    MatchHub hub_;
    ProcedureTable procedures_;
    GameServices services_{store_, config_, clock_, &hub_};
    // The tests count on a pool of 0 having finished a lane's job when Handle returns, as nothing
    // here waits for a worker.
    HandlerPool handlers_{0};
    std::shared_ptr<HandlerPool::Lane> lane_ = handlers_.MakeLane();
    EnvelopeRouter router_{out_, procedures_, &hub_};
    Presence who_{"alice", "session-1", "alice"};
};

TEST_F(EnvelopeRouterTest, PingIsAnsweredWithPongEchoingTheCid) {
    EXPECT_EQ(Send(R"({"ping":{}})"), Json::parse(R"({"pong":{}})"));
    // The cid is echoed when given, and above, without one, the answer has no cid field at all.
    EXPECT_EQ(Send(R"({"cid":"9","ping":{}})"), Json::parse(R"({"cid":"9","pong":{}})"));
}

TEST_F(EnvelopeRouterTest, ProceduresRunWithTheSendersSession) {
    const Json answer = Send(R"({"cid":"5","rpc":{"id":"get_wallet_balance"}})");
    EXPECT_EQ(answer["cid"], "5");
    EXPECT_EQ(answer["rpc"]["id"], "get_wallet_balance");
    // An rpc's payload is JSON text inside a string, so it takes a second parse.
    EXPECT_EQ(Json::parse(answer["rpc"]["payload"].get<std::string>())["success"], true);

    // An empty payload string is accepted like the missing one above.
    const Json match = Send(R"({"cid":"6","rpc":{"id":"create_hokm_match","payload":""}})");
    ASSERT_TRUE(match.contains("rpc")) << match;
    EXPECT_FALSE(Json::parse(match["rpc"]["payload"].get<std::string>())["match_id"].get<std::string>().empty());
    // The match is in the very hub the router uses, since services_ was given a pointer to it.
    EXPECT_EQ(hub_.ActiveMatches(), 1u);
}

TEST_F(EnvelopeRouterTest, BadEnvelopesGetAClearErrorWithItsCode) {
    // The code shows how far a text got. 1 is text that is no object or has an unknown key, 2 is
    // not exactly one key besides cid, 3 is a wrong field or payload, 6 is an unknown procedure,
    // and 7 is a request that is well formed but names something that does not exist.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"{not json", 1, "not a JSON object"},
        {"[1,2]", 1, "not a JSON object"},
        {R"({"cid":"1"})", 2, "exactly one envelope key"},
        {R"({"cid":"1","ping":{},"rpc":{}})", 2, "exactly one envelope key"},
        {R"({"cid":"1","channel_join":{}})", 1, "Unrecognized envelope: channel_join"},
        {R"({"cid":"1","rpc":{"payload":"{}"}})", 3, "string \"id\""},
        {R"({"cid":"1","rpc":{"id":"start_game","payload":{"Entrance":1}}})", 3, "JSON text in a string"},
        {R"({"cid":"1","rpc":{"id":"start_game","payload":"{\"Entrance\":\"x\"}"}})", 3, "Entrance must be an integer"},
        {R"({"cid":"1","rpc":{"id":"nope"}})", 6, "RPC function not found"},
        {R"({"cid":"1","rpc":{"id":"create_hokm_match","payload":"{\"open\":9}"}})", 7, "There is no stake 9"},
        {R"({"cid":"1","match_join":"abc"})", 3, "must be a JSON object"},
    };
    for (const auto& [text, code, message] : cases) {
        const Json answer = Send(text);
        ASSERT_TRUE(answer.contains("error")) << text << " -> " << answer;
        EXPECT_EQ(answer["error"]["code"], code) << text;
        // Just a part of the message is compared, so the wording around it may change.
        EXPECT_NE(answer["error"]["message"].get<std::string>().find(message), std::string::npos) << answer;
    }
    // An error carries the cid too, so the client can tell which request failed.
    EXPECT_EQ(Send(R"({"cid":"1","channel_join":{}})")["cid"], "1");
}

TEST_F(EnvelopeRouterTest, MatchEnvelopesReachTheHub) {
    // The hub is never advanced here, so a refused join has to be answered while it is being
    // handled.
    const Json answer = Send(R"({"cid":"2","match_join":{"match_id":"no-such-match"}})");
    EXPECT_EQ(answer["cid"], "2");
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"]["message"].get<std::string>().find("not found"), std::string::npos) << answer;
}

}  // namespace
}  // namespace hokm::server
