// The server's settlement of a match scores each settled seat on the leaderboards,
// once, in the same transaction as the payment.
#include "SocialFixture.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/rpc/MatchEconomy.h"

namespace hokm::server::test {
namespace {

class SettlementLeaderboardTest : public SocialFixture {
protected:
    SettlementLeaderboardTest() {
        RegisterGameProcedures(procedures_, services_);
        for (const char* name : {"alice", "bob", "carol"}) Give(name, WalletDelta{1000, 0, 0, 0, 0});
    }
    void Give(const std::string& name, const WalletDelta& delta) {
        store_.ApplyWalletChange(Id(name), delta, "test_grant", "", clock_.NowMs());
    }
    Json Call(const std::string& name, const std::string& id, const Json& payload) {
        return Json::parse(procedures_.Call(id, {Id(name), name, nullptr}, payload.dump()));
    }
    bool EndGame(const std::string& name) {
        return Call(name, "end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}})["success"];
    }
    std::string Score(const std::string& board, const std::string& name) {
        const Json own = leaderboards_.List(board, {Id(name)}, 10, "", 0)["owner_records"];
        return own.empty() ? "none" : own[0]["score"].get<std::string>();
    }

    ProcedureTable procedures_;
    GameServices services_{store_, config_, clock_, nullptr};
    MatchEconomy economy_{store_, config_, clock_};
};

TEST_F(SettlementLeaderboardTest, EverySettledSeatScoresOnceWithTheStakesTrophies) {
    // Stake 1 by default: 10 trophies for a win, 1 for a loss.
    Give("bob", WalletDelta{0, 0, 0, 0, 24LL * 60 * 60 * 1000});  // a day of VIP
    for (const char* name : {"alice", "bob"}) ASSERT_TRUE(Call(name, "start_game", {{"Entrance", 100}})["success"]);
    for (const char* name : {"alice", "bob"}) ASSERT_TRUE(economy_.Admit("m1", Id(name), 100).admitted);
    MatchResult match;
    match.matchId = "m1";
    match.stake = 1;
    match.userIds = {Id("alice"), Id("bob"), "ai_3", "ai_4"};
    match.winningTeam = 2;
    economy_.Settle(match);  // the server settles when the match ends: no end_game needed to score
    economy_.Settle(match);  // a repeat settles nothing

    const auto expectScores = [&] {
        const std::vector<std::vector<std::string>> expected = {
            // board, bob, alice
            {"Day", "1", "none"},
            {"Week", "10", "1"},
            {"Month", "10", "1"},
            {"VIP", "10", "none"},
        };
        for (const auto& row : expected) {
            EXPECT_EQ(Score(row[0], "bob"), row[1]) << row[0];
            EXPECT_EQ(Score(row[0], "alice"), row[2]) << row[0];
        }
    };
    expectScores();
    // end_game only answers for the settlement: calling it, even twice, scores nothing more.
    ASSERT_TRUE(EndGame("bob"));
    ASSERT_TRUE(EndGame("alice"));
    ASSERT_TRUE(EndGame("alice"));
    expectScores();

    // A refunded match, and a seat of a result that was never admitted, score nothing.
    ASSERT_TRUE(economy_.Admit("m2", Id("carol"), 100).admitted);
    economy_.Refund("m2");
    match.matchId = "m3";
    match.userIds = {Id("carol"), "ai_2", "ai_3", "ai_4"};
    match.winningTeam = 1;
    economy_.Settle(match);
    EXPECT_EQ(Score("Month", "carol"), "none");
}

TEST_F(SettlementLeaderboardTest, ACustomTablesMatchPaysItsRewardAndScoresNothing) {
    ASSERT_TRUE(economy_.Admit("t1", Id("carol"), 100).admitted);
    MatchResult match;
    match.matchId = "t1";
    match.stake = 0;
    match.tableReward = 150;
    match.userIds = {Id("carol"), "ai_2", "ai_3", "ai_4"};
    match.winningTeam = 1;
    economy_.Settle(match);
    EXPECT_EQ(store_.GetWallet(Id("carol")).coins, 1050);
    for (const char* board : {"Day", "Week", "Month", "VIP"}) EXPECT_EQ(Score(board, "carol"), "none") << board;
}

TEST_F(SettlementLeaderboardTest, ScoresRollBackWithTheirSettlement) {
    store_.Transaction([&] { leaderboards_.RecordSettledSeat({Id("alice"), 1, true, 10, false, clock_.NowMs()}); });
    EXPECT_EQ(Score("Month", "alice"), "10");
    EXPECT_THROW(store_.Transaction([&] {
        leaderboards_.RecordSettledSeat({Id("alice"), 1, true, 10, false, clock_.NowMs()});
        throw std::runtime_error("settlement failed after scoring");
    }),
                 std::runtime_error);
    EXPECT_EQ(Score("Month", "alice"), "10");
    EXPECT_EQ(Score("Day", "alice"), "1");
}

}  // namespace
}  // namespace hokm::server::test
