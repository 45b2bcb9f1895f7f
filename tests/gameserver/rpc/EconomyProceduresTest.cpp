/*
 * Plays both sides of the game's economy against one in-memory store: Call is the client asking
 * for a procedure, and economy_ does what a match does when it admits, settles or refunds. Both
 * work on the same store, config and clock, so a fee paid through start_game is there for Admit to
 * find, and end_game can report what Settle paid. Tests may change config_ or move clock_ midway
 * and the next call sees it. alice starts with 1000 coins and 30 bors, the others with nothing,
 * and the sums in the comments build on that.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/store/SqliteStore.h"
#include "TestAccounts.h"

namespace hokm::server {
namespace {

using Json = nlohmann::json;
constexpr std::int64_t kStart = 1'798'000'000'000;
// 86,400,000 ms; the daily reward tests step to one millisecond before this and then onto it.
constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;

// The game's procedures over an in-memory database. After every test the
// ledger of each account must sum to its balances: no coin created or lost.
class EconomyProceduresTest : public ::testing::Test {
protected:
    EconomyProceduresTest() : clock_(kStart), store_(":memory:") {
        // This is stake 2, as index 0 is stake 1. The tests see a fee of 500; a winner gets 900
        // coins, 20 trophies and 40 xp, a loser 2 trophies and 10 xp.
        config_.stakes[1] = {5, 500, 900, 20, 40, 2, 10};
        // Each price is coins, then bors: avatar 7 costs 300 coins and avatar 12 costs 20 bors.
        config_.avatarPrices = {{"0", {0, 0}}, {"7", {300, 0}}, {"12", {0, 20}}};
        config_.dailyRewards = {{"coin", 100, ""}, {"gem", 5, ""}, {"card", 1, "1"}};
        config_.freeCardDesigns = {"0"};
        config_.nameChangePrices = {0, 0, 20, 50, 100};
        RegisterGameProcedures(procedures_, services_);
        AddTestAccounts(store_, {"alice", "bob", "carol", "dave"});
        // The opening balance goes through Give too, so that the ledger accounts for it.
        Give("alice", 1000, 30);
    }
    ~EconomyProceduresTest() override {
        // Just these four are compared, so a test that adds other accounts has to check them
        // itself. Trophies and VIP time are not part of the comparison.
        for (const char* id : {"alice", "bob", "carol", "dave"}) {
            const WalletRecord w = store_.GetWallet(id);
            const LedgerTotals t = store_.SumLedger(id);
            EXPECT_EQ(t.coins, w.coins) << id;
            EXPECT_EQ(t.bors, w.bors) << id;
            EXPECT_EQ(t.xp, w.xp) << id;
        }
    }

    void Give(const std::string& user, std::int64_t coins, std::int64_t bors) {
        WalletDelta d;
        d.coins = coins;
        d.bors = bors;
        // Going through ApplyWalletChange writes a ledger row along with the balance. Coins set
        // any other way would fail the check in the destructor.
        store_.ApplyWalletChange(user, d, "test_grant", "", clock_.NowMs());
    }
    // A null payload is sent as an empty string, the way a client calls a procedure without
    // arguments. An ApiError is not caught here; ErrorOf is for calls that should throw.
    Json Call(const std::string& id, const Json& payload = nullptr, const std::string& user = "alice") {
        const RpcContext context{user, user, nullptr};
        return Json::parse(procedures_.Call(id, context, payload.is_null() ? "" : payload.dump()));
    }
    // The payload is raw text, so it need not be well formed. If the call is accepted, ADD_FAILURE
    // fails the test whatever code the caller compares with.
    ErrorCode ErrorOf(const std::string& id, const std::string& payload, const std::string& user = "alice") {
        try {
            procedures_.Call(id, {user, user, nullptr}, payload);
        } catch (const ApiError& e) {
            return e.Code();
        }
        ADD_FAILURE() << id << " accepted " << payload;
        return ErrorCode::Internal;
    }
    WalletRecord Wallet(const std::string& user = "alice") { return store_.GetWallet(user); }
    // The places are in seat order. Team 1 sits in the first and third, so in {"alice", "bob",
    // "carol", "dave"} a winningTeam of 1 means alice and carol.
    static MatchResult Result(const std::string& id, int stake, std::array<std::string, 4> places, int winningTeam) {
        MatchResult r;
        r.matchId = id;
        r.stake = stake;
        r.userIds = std::move(places);
        r.winningTeam = winningTeam;
        return r;
    }

    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    ProcedureTable procedures_;
    GameServices services_{store_, config_, clock_, nullptr};
    MatchEconomy economy_{store_, config_, clock_};
};

TEST_F(EconomyProceduresTest, StartGameChargesOnlyWithinTheBalance) {
    const Json paid = Call("start_game", {{"Entrance", 600}});
    EXPECT_TRUE(paid["success"]);
    EXPECT_EQ(paid["coin"], 400);
    // One coin more than the 400 left. Too little money is an ordinary answer with success false
    // and the unchanged balance, not an error.
    const Json refused = Call("start_game", {{"Entrance", 401}});
    EXPECT_FALSE(refused["success"]);
    EXPECT_EQ(refused["coin"], 400);
    EXPECT_FALSE(refused["message"].get<std::string>().empty());
    EXPECT_EQ(Wallet().coins, 400);
    // A negative fee is an error instead: subtracting -500 would pay the player.
    EXPECT_EQ(ErrorOf("start_game", R"({"Entrance":-500})"), ErrorCode::InvalidArgument);
    EXPECT_EQ(Wallet().coins, 400);
}

TEST_F(EconomyProceduresTest, AHeldFeeAdmitsExactlyOneMatchAndLaterOnesPayOnAdmission) {
    ASSERT_TRUE(Call("start_game", {{"Entrance", 500}})["success"]);  // ahead of the search
    EXPECT_TRUE(economy_.Admit("m1", "alice", 500).admitted);
    EXPECT_TRUE(economy_.Admit("m1", "alice", 500).admitted) << "a rejoin";
    EXPECT_EQ(Wallet().coins, 500) << "the held fee paid for m1, once";
    EXPECT_TRUE(economy_.Admit("m2", "alice", 500).admitted);
    EXPECT_EQ(Wallet().coins, 0) << "nothing held: the next match takes its fee on admission";
    const Admission broke = economy_.Admit("m3", "alice", 500);
    EXPECT_FALSE(broke.admitted);
    EXPECT_EQ(broke.refusal, "Not enough coins for the entry fee (500 coins).");
    // RefusalToPay gives the same text as Admit, so a player asked beforehand and one turned away
    // on joining read the same reason. A free match is open even with 0 coins.
    EXPECT_EQ(economy_.RefusalToPay("alice", 500), broke.refusal);
    EXPECT_FALSE(economy_.RefusalToPay("alice", 0));
}

TEST_F(EconomyProceduresTest, StartGameAfterTheJoinAnswersForTheFeeTakenOnAdmission) {
    ASSERT_TRUE(economy_.Admit("m1", "alice", 500).admitted);  // the join came first
    // Admit has already taken 500 of the 1000, so this start_game takes nothing and answers with
    // the 500 left.
    const Json paid = Call("start_game", {{"Entrance", 500}});
    EXPECT_TRUE(paid["success"]);
    EXPECT_EQ(paid["coin"], 500);
    EXPECT_EQ(paid["message"], "Entry fee already paid for this match.");
    // Another start_game is a fee paid ahead, for the next match.
    EXPECT_EQ(Call("start_game", {{"Entrance", 500}})["coin"], 0);
    // The fee held since the second start_game pays for m2. Were it not found, alice would be
    // refused, as she has 0 coins.
    EXPECT_TRUE(economy_.Admit("m2", "alice", 500).admitted);
    EXPECT_EQ(Wallet().coins, 0);
}

TEST_F(EconomyProceduresTest, TheServerSettlesEverySeatOnceAndEndGameAnswersTheSettlement) {
    Give("bob", 1000, 0);
    Give("carol", 1000, 0);
    // Each pays 500 of 1000 here, which is the base of the sums below.
    for (const char* user : {"alice", "bob", "carol"}) ASSERT_TRUE(economy_.Admit("m1", user, 500).admitted);
    EXPECT_FALSE(Call("end_game", {{"Reward", 900}, {"Xp", 40}, {"Cup", 20}})["success"]) << "not ended yet";
    // alice and carol are team A; bob, team B, lost. dave was seated but never admitted.
    economy_.Settle(Result("m1", 2, {"alice", "bob", "carol", "dave"}, 1));
    economy_.Settle(Result("m1", 2, {"alice", "bob", "carol", "dave"}, 1));  // a repeat pays nothing more
    // 500 left after the fee plus 900 for the win; paying the repeat too would make 2300.
    EXPECT_EQ(Wallet().coins, 1400);
    EXPECT_EQ(Wallet().xp, 40);
    EXPECT_EQ(Wallet().trophies, 20);
    EXPECT_EQ(Wallet("carol").coins, 1400);
    EXPECT_EQ(Wallet("bob").coins, 500);
    EXPECT_EQ(Wallet("bob").xp, 10);
    EXPECT_EQ(Wallet("bob").trophies, 2);
    EXPECT_EQ(Wallet("dave").coins, 0);

    for (int i = 0; i < 2; ++i) {  // the same answer however often it is asked, whatever the payload says
        const Json won = Call("end_game", {{"Reward", 999999}, {"Xp", 999999}, {"Cup", 999}});
        // The payload's amounts are ignored. Comparing the whole object means that a new field in
        // the answer fails this line too.
        EXPECT_EQ(won, Json::parse(R"({"success":true,"coin":1400,"message":"Match won: reward paid."})"));
        const Json lost = Call("end_game", {{"Reward", 900}, {"Xp", 40}, {"Cup", 20}}, "bob");
        EXPECT_EQ(lost, Json::parse(R"({"success":true,"coin":500,"message":"Match lost: no coins."})"));
    }
    EXPECT_EQ(Wallet().coins, 1400);
    // dave held a seat but paid no fee, so there is no settlement to tell him about.
    EXPECT_FALSE(Call("end_game", {{"Reward", 900}, {"Xp", 40}, {"Cup", 20}}, "dave")["success"]);
}

TEST_F(EconomyProceduresTest, AMatchThatCannotFinishRefundsItsFeesExactlyOnce) {
    ASSERT_TRUE(Call("start_game", {{"Entrance", 500}})["success"]);
    ASSERT_TRUE(economy_.Admit("m1", "alice", 500).admitted);
    economy_.Refund("m1");
    economy_.Refund("m1");
    // The 500 was paid through start_game, not on admission, and still comes back with the match.
    // A second refund would make 1500.
    EXPECT_EQ(Wallet().coins, 1000);
    const Json answer = Call("end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}});
    EXPECT_FALSE(answer["success"]);
    EXPECT_EQ(answer["message"], "The match did not finish; its entry fee was refunded.");
    // A settlement arriving after the refund pays nothing.
    economy_.Settle(Result("m1", 2, {"alice", "ai_2", "ai_3", "ai_4"}, 1));
    // Refund closed the match for good, so the 900 for the win must not follow.
    EXPECT_EQ(Wallet().coins, 1000);

    // At start-up every match still open is from an earlier run.
    ASSERT_TRUE(economy_.Admit("m2", "alice", 500).admitted);
    ASSERT_TRUE(economy_.Admit("m3", "alice", 100).admitted);
    // 1000 less 500 for m2 and 100 for m3.
    EXPECT_EQ(Wallet().coins, 400);
    // The result counts matches, not coins: m2 and m3, but not m1, which was refunded above. The
    // second call finds nothing open.
    EXPECT_EQ(economy_.RefundUnfinished(), 2u);
    EXPECT_EQ(economy_.RefundUnfinished(), 0u);
    EXPECT_EQ(Wallet().coins, 1000);
}

TEST_F(EconomyProceduresTest, APairWithoutTheSecondFeeEndsWhereHonestPlayEnds) {
    // alice pays ahead; bob pays nothing before the search and resigns at once.
    Give("bob", 1000, 0);
    // Stake 1 gets its terms here: a fee of 100 and 180 coins for the winner.
    config_.stakes[0] = {3, 100, 180, 10, 20, 1, 5};
    ASSERT_TRUE(Call("start_game", {{"Entrance", 100}})["success"]);
    ASSERT_TRUE(economy_.Admit("m1", "alice", 100).admitted);
    ASSERT_TRUE(economy_.Admit("m1", "bob", 100).admitted);
    MatchResult resigned = Result("m1", 1, {"alice", "bob", "ai_3", "ai_4"}, 1);
    resigned.resigned = true;
    economy_.Settle(resigned);
    EXPECT_EQ(Call("end_game", {{"Reward", 180}, {"Xp", 20}, {"Cup", 10}})["coin"], 1080);
    // Both fees were taken, one ahead and one on admission, so 2000 became 1800, and the winner's
    // 180 makes 1980. If bob's fee had been missed, the pair would hold 2080, more than they
    // started with.
    EXPECT_EQ(Wallet().coins + Wallet("bob").coins, 1980);
}

TEST_F(EconomyProceduresTest, UpdateWalletDebitsWithinBalanceAndRefusesUncoveredCredits) {
    const Json spent = Call("update_wallet", {{"CoinAmount", -250}, {"BorAmount", -5}, {"VipAmount", 0}});
    EXPECT_TRUE(spent["success"]);
    EXPECT_EQ(spent["coins"], 750);
    EXPECT_EQ(spent["bors"], 25);

    clock_.Advance(10);
    // Nobody was admitted to this match, so settling it leaves alice's coins at 750, the figure
    // the loop below expects.
    economy_.Settle(Result("m1", 2, {"alice", "ai_1", "bob", "ai_2"}, 1));  // a won match is no licence to credit here
    // The overdrafts are one over what is left, 751 of 750 coins and 26 of 25 bors. In the VIP
    // case the debit of 10 would be affordable alone, so it also shows that a refusal drops the
    // whole request.
    const std::vector<std::pair<Json, const char*>> refusals = {
        {{{"CoinAmount", -751}, {"BorAmount", 0}, {"VipAmount", 0}}, "overdraft"},
        {{{"CoinAmount", 0}, {"BorAmount", -26}, {"VipAmount", 0}}, "overdraft of bors"},
        {{{"CoinAmount", 5000}, {"BorAmount", 0}, {"VipAmount", 0}}, "credit with no reward due"},
        {{{"CoinAmount", -10}, {"BorAmount", 0}, {"VipAmount", 86400000}}, "VIP time"},
        {{{"CoinAmount", 0}, {"BorAmount", 0}, {"VipAmount", -1}}, "negative VIP"},
    };
    // Reading and saving in one transaction keeps another change from slipping in between. With
    // the last claim set to now, the next daily reward is a day away.
    store_.Transaction([&] {  // use up the daily reward so no credit is covered
        WalletRecord w = store_.GetWallet("alice");
        w.dayofreward = 5;
        w.lastDailyClaim = clock_.NowMs();
        store_.SaveWalletCounters("alice", w);
    });
    for (const auto& [payload, why] : refusals) {
        const Json answer = Call("update_wallet", payload);
        EXPECT_FALSE(answer["success"]) << why;
        EXPECT_EQ(Wallet().coins, 750) << why;
        EXPECT_EQ(Wallet().bors, 25) << why;
        EXPECT_EQ(Wallet().vipUntil, 0) << why;
    }
}

TEST_F(EconomyProceduresTest, DailyRewardCoversExactlyItsCreditOncePerClaim) {
    // Day index 0 pays 100 coins; anything else is refused.
    EXPECT_FALSE(Call("update_wallet", {{"CoinAmount", 101}, {"BorAmount", 0}, {"VipAmount", 0}})["success"]);
    EXPECT_FALSE(Call("update_wallet", {{"CoinAmount", 0}, {"BorAmount", 100}, {"VipAmount", 0}})["success"]);
    // update_wallet may pay the day's reward before it is claimed, but once: the same request is
    // refused on the next line.
    EXPECT_TRUE(Call("update_wallet", {{"CoinAmount", 100}, {"BorAmount", 0}, {"VipAmount", 0}})["success"]);
    EXPECT_FALSE(Call("update_wallet", {{"CoinAmount", 100}, {"BorAmount", 0}, {"VipAmount", 0}})["success"]);
    EXPECT_EQ(Wallet().coins, 1100);

    // The first claim moves the counter to 2 (the client's second day) and locks like every later one.
    EXPECT_EQ(Call("after_get_daily_reward")["dayofreward"], 2);
    // Just after the claim neither the old day's coins nor the new day's 5 bors can be had; the
    // next reward opens a day after the last claim.
    EXPECT_FALSE(Call("update_wallet", {{"CoinAmount", 100}, {"BorAmount", 0}, {"VipAmount", 0}})["success"]);
    EXPECT_FALSE(Call("update_wallet", {{"CoinAmount", 0}, {"BorAmount", 5}, {"VipAmount", 0}})["success"]);
    // One millisecond short of a day is still too early, and the failed claim leaves the counter
    // at 2. The next millisecond opens it.
    clock_.Advance(kDay - 1);
    const Json early = Call("after_get_daily_reward");
    EXPECT_FALSE(early["success"]);
    EXPECT_EQ(early["dayofreward"], 2);
    clock_.Advance(1);
    EXPECT_TRUE(Call("update_wallet", {{"CoinAmount", 0}, {"BorAmount", 5}, {"VipAmount", 0}})["success"]);
    EXPECT_EQ(Call("after_get_daily_reward")["dayofreward"], 3);
    // The claims added nothing themselves, because update_wallet had paid each day first: 1000 +
    // 100 coins and 30 + 5 bors.
    EXPECT_EQ(Wallet().coins, 1100);
    EXPECT_EQ(Wallet().bors, 35);
}

TEST_F(EconomyProceduresTest, AClaimPaysTheDayItselfWhenTheClientDidNotAndTheListStartsOver) {
    config_.dailyRewards = {{"coin", 100, ""}, {"xp", 30, ""}, {"card", 1, "2"}};
    struct Day {
        std::int64_t coins, xp;
        std::vector<std::string> cards;
    };
    // Claims alone, a day apart: coins, xp, the design, then the list again from its first entry.
    const std::vector<Day> after = {{1100, 0, {}}, {1100, 30, {}}, {1100, 30, {"2"}}, {1200, 30, {"2"}}};
    // No update_wallet comes before these claims, so each claim pays its day's entry itself. The
    // fourth finds the three entries used up and pays the first again, bringing the coins to 1200.
    for (std::size_t day = 0; day < after.size(); ++day) {
        ASSERT_TRUE(Call("after_get_daily_reward")["success"]) << day;
        EXPECT_EQ(Wallet().coins, after[day].coins) << day;
        EXPECT_EQ(Wallet().xp, after[day].xp) << day;
        EXPECT_EQ(store_.OwnedCards("alice"), after[day].cards) << day;
        clock_.Advance(kDay);
    }
    // Four claims took the counter from 1 to 5. It keeps counting past the end of the list; just
    // the choice of entry wraps round.
    EXPECT_EQ(Wallet().dayofreward, 5);
}

TEST_F(EconomyProceduresTest, ConcurrentClaimsOfOneAccountPayOnce) {
    std::vector<std::thread> clients;
    std::atomic<int> credits{0}, claims{0};
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&] {
            // The credit must come before the claim in each thread. The first claim of all then
            // always follows some credit, so one credit is certain to succeed; the other way round
            // a claim could pay the day itself and leave credits at 0.
            credits += Call("update_wallet", {{"CoinAmount", 100}, {"BorAmount", 0}, {"VipAmount", 0}})["success"].get<bool>();
            claims += Call("after_get_daily_reward")["success"].get<bool>();
        });
    for (auto& client : clients) client.join();
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(claims, 1);
    // The day's 100 coins arrive once, although sixteen calls tried for them.
    EXPECT_EQ(Wallet().coins, 1100);
}

TEST_F(EconomyProceduresTest, AReferralCodeIsTheFirstGroupOfAnotherAccountsId) {
    const std::string referrer = "0a1b2c3d-0000-4000-8000-000000000001";
    const std::string newcomer = "ffff0000-0000-4000-8000-000000000002";
    AddTestAccounts(store_, {referrer, newcomer});
    // In turn: a digit short, a digit too many, a letter that is not hexadecimal, a dash, nothing,
    // and the newcomer's own code.
    for (const char* bad : {"0a1b2c3", "0a1b2c3dd", "0a1b2c3g", "0a1b-c3d", "", "ffff0000"}) {
        const Json refused = Call("apply_referral", {{"code", bad}}, newcomer);
        EXPECT_FALSE(refused["success"]) << bad;
        EXPECT_EQ(refused["reward"], 0) << bad;
    }
    // As pasted: upper case and spaces around it.
    const Json applied = Call("apply_referral", {{"code", " 0A1B2C3D\n"}}, newcomer);
    EXPECT_TRUE(applied["success"]);
    EXPECT_EQ(applied["reward"], 300);
    EXPECT_EQ(Wallet(newcomer).coins, 300);
    EXPECT_FALSE(Call("apply_referral", {{"code", "0a1b2c3d"}}, newcomer)["success"]);
    // A single row shows that neither the refused codes nor the second try left anything in the
    // ledger.
    EXPECT_EQ(store_.SumLedger(newcomer).rows, 1);
    EXPECT_EQ(Wallet(newcomer).coins, 300);
    // These accounts are not in the destructor's list, so their ledgers are compared here. For the
    // referrer that also rules out a reward missing from either side.
    for (const std::string& id : {referrer, newcomer}) EXPECT_EQ(store_.SumLedger(id).coins, Wallet(id).coins);
}

TEST_F(EconomyProceduresTest, CardDesignsAreAddedOnlyWhenEntitled) {
    const Json free = Call("save_cards", {{"cards", {"0"}}});
    EXPECT_TRUE(free["success"]);
    EXPECT_EQ(free["cards"], Json({"0"}));

    // One design without entitlement refuses the whole list, and the answer shows what was saved
    // before.
    const Json notYet = Call("save_cards", {{"cards", {"0", "1", "3"}}});
    EXPECT_FALSE(notYet["success"]);
    EXPECT_EQ(notYet["cards"], Json({"0"}));

    // The third daily entry is design 1.
    store_.Transaction([&] {
        WalletRecord w = store_.GetWallet("alice");
        w.dayofreward = 3;
        store_.SaveWalletCounters("alice", w);
    });
    // "1" is now due from the daily rewards; naming it twice stores it once.
    const Json daily = Call("save_cards", {{"cards", {"0", "1", "1"}}});
    EXPECT_TRUE(daily["success"]);
    EXPECT_EQ(daily["cards"], Json({"0", "1"}));
    EXPECT_EQ(Call("get_cards")["cards"], Json({"0", "1"}));
    // A grant is another way to be entitled: "3" was refused above and passes now.
    store_.AddCardGrant("alice", "3");
    EXPECT_TRUE(Call("save_cards", {{"cards", {"0", "1", "3"}}})["success"]);
    EXPECT_FALSE(Call("save_cards", {{"cards", {"2"}}}, "bob")["success"]);
    // A free design is not owned until it is saved, so bob's list is empty though he may take "0"
    // at any time.
    EXPECT_TRUE(Call("get_cards", nullptr, "bob")["cards"].empty());
}

TEST_F(EconomyProceduresTest, SaveAvatarsChargesTheServersPriceForNewOnesOnly) {
    // coin and gem are the client's offer. At 299 against a price of 300 nothing is saved, not
    // even avatar "0", which is free.
    const Json low = Call("save_avatars", {{"coin", 299}, {"gem", 0}, {"avatars", {"0", "7"}}});
    EXPECT_FALSE(low["success"]);
    EXPECT_TRUE(low["avatars"].empty());
    EXPECT_EQ(Wallet().coins, 1000);
    // An offer above the price pays the price.
    const Json bought = Call("save_avatars", {{"coin", 400}, {"gem", 0}, {"avatars", {"0", "7"}}});
    EXPECT_TRUE(bought["success"]);
    EXPECT_EQ(bought["avatars"], Json({"0", "7"}));
    EXPECT_EQ(Wallet().coins, 700);

    // Just "12" is new, so 20 bors are taken and the 300 coins offered are not.
    const Json again = Call("save_avatars", {{"coin", 300}, {"gem", 20}, {"avatars", {"0", "7", "12"}}});
    EXPECT_TRUE(again["success"]);
    EXPECT_EQ(Wallet().coins, 700);
    EXPECT_EQ(Wallet().bors, 10);

    // An avatar without a price in the config cannot be had, even for an offer of nothing.
    const Json unknown = Call("save_avatars", {{"coin", 0}, {"gem", 0}, {"avatars", {"99"}}}, "bob");
    EXPECT_FALSE(unknown["success"]);
    const Json poor = Call("save_avatars", {{"coin", 0}, {"gem", 0}, {"avatars", {"0", "7"}}}, "bob");
    EXPECT_FALSE(poor["success"]);
    EXPECT_TRUE(Call("get_avatars", nullptr, "bob")["avatars"].empty());
    EXPECT_EQ(Call("get_avatars")["avatars"], Json({"0", "7", "12"}));
}

TEST_F(EconomyProceduresTest, NameChangeChargesTheServersPriceByCount) {
    // Counts 0 and 1 are free, count 2 costs 20 bors and count 3 costs 50; an offer below the price buys nothing.
    Give("alice", 0, 100);
    // Each pair is the offer and the count afterwards. 5 is offered while the change is still
    // free, and 19 fails against a price of 20, leaving the count at 2. 90 is more than the 50
    // due, and just the 50 is taken, as the final balance shows.
    for (const auto& [offer, expected] : std::vector<std::pair<int, int>>{{0, 1}, {5, 2}, {19, 2}, {20, 3}, {90, 4}}) {
        const Json answer = Call("after_changename", {{"Entrance", offer}});
        EXPECT_EQ(answer["success"], offer != 19) << offer;
        EXPECT_EQ(answer["changename"], expected) << offer;
    }
    EXPECT_EQ(Wallet().bors, 130 - 20 - 50);
}

TEST_F(EconomyProceduresTest, NameChangeNeedsTheBors) {
    Call("after_changename", {{"Entrance", 0}});
    Call("after_changename", {{"Entrance", 0}});
    // Two free changes and one for 20 bring the count to 3 and leave 10 of the 30 bors.
    ASSERT_TRUE(Call("after_changename", {{"Entrance", 20}})["success"]);
    const Json refused = Call("after_changename", {{"Entrance", 50}});  // 50 bors due, 10 left
    EXPECT_FALSE(refused["success"]);
    // The offer matches the price this time and the balance is what falls short; the count must
    // stay, or the next change would cost more.
    EXPECT_EQ(refused["changename"], 3);
    EXPECT_EQ(Wallet().bors, 10);
}

TEST_F(EconomyProceduresTest, WalletAnswerCarriesEveryField) {
    const Json w = Call("get_wallet_balance");
    for (const char* key : {"success", "coins", "bors", "xp", "vip", "cards", "changename", "dayofreward"})
        EXPECT_TRUE(w.contains(key)) << key;
    // The key here is "coins", while start_game and end_game answer with "coin".
    EXPECT_EQ(w["coins"], 1000);
    EXPECT_EQ(w["bors"], 30);
}

}  // namespace
}  // namespace hokm::server
