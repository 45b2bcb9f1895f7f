// The economy of matches on the real binary, tried as a hostile player would:
// a seat that never paid, a loss that is never settled, and a kill between a
// match's end and its settlement. Every account's books must balance after.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "LedgerAudit.h"
#include "ServerProcess.h"
#include "TestClient.h"

namespace hokm::e2e {
namespace {

using Json = nlohmann::json;

// One player: a session over HTTP and a realtime socket.
class Gamer {
public:
    Gamer(unsigned short port, const std::string& serverKey, const std::string& device) : http_(port), ws_(port) {
        token_ = http_.Authenticate(serverKey, device)["token"];
        userId_ = http_.Request(boost::beast::http::verb::get, "/v2/account", "", "Bearer " + token_).Json()["user"]["id"];
        if (!ws_.Connect(token_)) throw std::runtime_error("socket refused");
    }
    const std::string& UserId() const { return userId_; }
    Json Rpc(const std::string& id, const Json& payload = nullptr) { return http_.Rpc(token_, id, payload); }
    long long Coins() { return Rpc("get_wallet_balance")["coins"]; }

    // A stake 1 search that only the players of `group` can meet: two players exactly.
    void Search(const std::string& group) {
        ws_.Send(Json{{"cid", "mm"},
                      {"matchmaker_add",
                       {{"query", "+properties.mode:hokm +properties.open:1 +properties.grp:" + group},
                        {"min_count", 2},
                        {"max_count", 2},
                        {"string_properties", {{"mode", "hokm"}, {"grp", group}}},
                        {"numeric_properties", {{"open", 1}}}}}}
                     .dump());
    }
    std::string Matched() {
        const auto matched = ws_.ReadUntilKey("matchmaker_matched");
        if (!matched) throw std::runtime_error("not matched");
        return (*matched)["matchmaker_matched"]["match_id"];
    }
    // create_hokm_match over the socket; the match id.
    std::string CreateMatch(const std::string& payload) {
        ws_.Send(Json{{"cid", "c"}, {"rpc", {{"id", "create_hokm_match"}, {"payload", payload}}}}.dump());
        const auto answer = ws_.ReadUntilKey("rpc");
        if (!answer) throw std::runtime_error("no match created");
        return Json::parse((*answer)["rpc"]["payload"].get<std::string>())["match_id"];
    }
    void Join(const std::string& matchId) {
        matchId_ = matchId;
        ws_.Send(Json{{"cid", "j"}, {"match_join", {{"match_id", matchId}}}}.dump());
        const auto joined = ws_.ReadUntilKey("match");
        if (!joined) throw std::runtime_error("join failed");
    }
    void Op(int op, const Json& data) {
        ws_.Send(Json{{"match_data_send", {{"match_id", matchId_}, {"op_code", op}, {"data", data.dump()}}}}.dump());
    }
    void Resign() { Op(13, {{"id", userId_}}); }
    // The next event of this name, skipping others; nothing on timeout.
    std::optional<Json> Event(const std::string& name) {
        for (;;) {
            const auto message = ws_.ReadUntilKey("match_data");
            if (!message) return std::nullopt;
            Json event = Json::parse((*message)["match_data"]["data"].get<std::string>());
            if (event["eventName"] == name) return event;
        }
    }

private:
    HttpClient http_;
    WsClient ws_;
    std::string token_;
    std::string userId_;
    std::string matchId_;
};

class MatchEconomyE2ETest : public ::testing::Test {
protected:
    ServerProcess server{Json{{"match",
                               {{"bot_move_min_ms", 1},
                                {"bot_move_max_ms", 2},
                                {"turn_limit_ms", 10000},  // a human's turn holds the match
                                {"hokm_limit_ms", 10000},
                                {"matchmaker_interval_ms", 10},
                                {"round_end_pause_ms", 1},
                                {"result_retry_ms", 50},
                                {"ping_interval_ms", 100}}}}};
    void SetUp() override { server.Start(); }
    std::unique_ptr<Gamer> NewGamer(const std::string& device) {
        return std::make_unique<Gamer>(server.Port(), server.ServerKey(), device);
    }
    std::string Database() const { return server.DataDir() + "/hokm.db"; }
    // Stops the server and checks every account's books.
    void StopAndAudit() {
        ASSERT_EQ(server.Stop(), 0);
        EXPECT_EQ(LedgerAudit::Check(Database(), true), std::vector<std::string>{});
    }
    // Two players meet at stake 1; `resigner` gives up at once, so the other's team wins.
    void PairMatch(Gamer& winner, Gamer& resigner, const std::string& group) {
        winner.Search(group);
        resigner.Search(group);
        const std::string id = winner.Matched();
        ASSERT_EQ(resigner.Matched(), id);
        winner.Join(id);
        resigner.Join(id);
        resigner.Resign();
        ASSERT_TRUE(winner.Event("match_end"));
        ASSERT_TRUE(resigner.Event("match_end"));
    }
};

TEST_F(MatchEconomyE2ETest, ASeatThatNeverPaidPaysOnAdmissionAndThePairGainsNothing) {
    auto a = NewGamer("exploit-a");
    auto b = NewGamer("exploit-b");
    EXPECT_EQ(a->Rpc("start_game", {{"Entrance", 100}})["coin"], 900);  // only A pays ahead
    PairMatch(*a, *b, "G1");

    const Json won = a->Rpc("end_game", {{"Reward", 180}, {"Xp", 20}, {"Cup", 10}});
    EXPECT_EQ(won, Json::parse(R"({"success":true,"coin":1080,"message":"Match won: reward paid."})"));
    const Json lost = b->Rpc("end_game", {{"Reward", 0}, {"Xp", 5}, {"Cup", 1}});
    EXPECT_EQ(lost, Json::parse(R"({"success":true,"coin":900,"message":"Match lost: no coins."})"));
    // Honest play: two fees of 100 in, one reward of 180 out.
    EXPECT_EQ(a->Coins() + b->Coins(), 1980);
    EXPECT_EQ(a->Rpc("end_game", {{"Reward", 180}, {"Xp", 20}, {"Cup", 10}})["coin"], 1080) << "asked again";
    StopAndAudit();
}

TEST_F(MatchEconomyE2ETest, ALossNeverAskedAboutIsSettledAndTheNextMatchPaysItsOwnFee) {
    auto a = NewGamer("exploit-solo");
    auto c = NewGamer("exploit-helper");
    EXPECT_EQ(a->Rpc("start_game", {{"Entrance", 100}})["coin"], 900);
    a->Join(a->CreateMatch(R"({"open":1})"));
    a->Resign();  // lost, and A never calls end_game
    ASSERT_TRUE(a->Event("match_end"));
    EXPECT_EQ(a->Coins(), 900);
    EXPECT_EQ(a->Rpc("get_wallet_balance")["xp"], 5) << "the server settled the loss";

    PairMatch(*a, *c, "G2");  // the second match: won, its fee taken on admission
    EXPECT_EQ(a->Rpc("end_game", {{"Reward", 180}, {"Xp", 20}, {"Cup", 10}})["coin"], 980);
    EXPECT_EQ(a->Coins(), 1000 - 100 - 100 + 180);
    EXPECT_EQ(c->Coins(), 900);
    StopAndAudit();
}

TEST_F(MatchEconomyE2ETest, AKillBetweenAMatchsEndAndItsSettlementRefundsItOnceOnRestart) {
    std::string heldId;
    {
        auto held = NewGamer("kill-held");
        heldId = held->UserId();
        NewGamer("kill-b1");
        NewGamer("kill-b2");
        NewGamer("kill-running");
    }
    ASSERT_EQ(server.Stop(), 0);
    // The store refuses the held player's results, as a full disk would: that match ends but cannot settle.
    auto exec = [&](const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    exec("CREATE TRIGGER full_disk BEFORE INSERT ON match_results WHEN NEW.user1 = '" + heldId +
         "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    server.Start();

    auto b1 = NewGamer("kill-b1");
    auto b2 = NewGamer("kill-b2");
    PairMatch(*b1, *b2, "G3");  // ends and settles before the kill

    auto running = NewGamer("kill-running");
    running->Join(running->CreateMatch(R"({"open":1})"));
    running->Op(3, {{"eventName", "trump_chosen"}, {"trump", ""}});
    ASSERT_TRUE(running->Event("your_hand")) << "still being played at the kill";

    auto held = NewGamer("kill-held");
    EXPECT_EQ(held->Rpc("start_game", {{"Entrance", 100}})["coin"], 900);
    held->Join(held->CreateMatch(R"({"open":1})"));
    held->Resign();
    const auto pending = held->Event("result_pending");
    ASSERT_TRUE(pending) << "the players hear that the result is not stored";
    EXPECT_EQ((*pending)["winner"], "teamB");
    EXPECT_EQ(held->Rpc("end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}})["message"], "The match has not ended yet.");
    server.Kill();

    exec("DROP TRIGGER full_disk");
    for (int restart = 0; restart < 2; ++restart) {  // the second start finds nothing more to refund
        server.Start();
        ASSERT_EQ(server.Stop(), 0);
    }
    EXPECT_EQ(LedgerAudit::Check(Database(), true), std::vector<std::string>{});
    EXPECT_EQ(LedgerAudit::Count(Database(), "SELECT COUNT(*) FROM match_entries WHERE state = 'settled'"), 2);
    EXPECT_EQ(LedgerAudit::Count(Database(), "SELECT COUNT(*) FROM match_entries WHERE state = 'refunded'"), 2);
    EXPECT_EQ(LedgerAudit::Count(Database(), "SELECT COUNT(*) FROM wallet_ledger WHERE reason = 'entry_refund'"), 2);

    server.Start();
    held = NewGamer("kill-held");
    EXPECT_EQ(held->Coins(), 1000);
    EXPECT_EQ(held->Rpc("end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}})["message"],
              "The match did not finish; its entry fee was refunded.");
    EXPECT_EQ(NewGamer("kill-running")->Coins(), 1000);
    EXPECT_EQ(NewGamer("kill-b1")->Coins(), 1080);
    EXPECT_EQ(NewGamer("kill-b2")->Coins(), 900);
    StopAndAudit();
}

}  // namespace
}  // namespace hokm::e2e
