// The procedure convention: payloads, decoding, refusals and failures.
#include <gtest/gtest.h>

#include "FakeLink.h"
#include "client/account/WalletService.h"
#include "client/account/WalletState.h"
#include "client/platform/GameServerError.h"
#include "client/server/RemoteProcedure.h"
#include "client/server/ServerClock.h"
#include "client/server/ServerRecords.h"
#include "protocol/ClientMessages.h"

namespace hokm::client {
namespace {

using testing::FakeLink;
using testing::RunNow;

class RemoteProcedureTest : public ::testing::Test {
protected:
    // The declaration order matters: clock refers to scheduler, and wallet refers to link, clock
    // and state, so wallet must come after them to be built on finished objects.
    hokm::Scheduler scheduler;
    FakeLink link;
    ServerClock clock{scheduler};
    WalletState state;
    WalletService wallet{link, clock, state};
};

TEST_F(RemoteProcedureTest, EachProcedureSendsItsPayloadExactly) {
    struct Case {
        // A function rather than a ready task, so the procedure is called only when its row runs,
        // after link.calls has been cleared.
        std::function<Task<int>()> call;
        const char* id;
        // No value means that no payload is sent, which is not the same as sending the text "{}".
        std::optional<std::string> payload;
    };
    // Brings procedures with other result types to an int task so they fit the table. The task is
    // taken by value so that it lives in the coroutine until it has been awaited.
    auto done = [](auto task) -> Task<int> {
        co_await task;
        co_return 0;
    };
    const Case cases[] = {
        {[&] { return done(wallet.GetWallet()); }, "get_wallet_balance", std::nullopt},
        {[&] { return wallet.Wallet_StartGame(100); }, "start_game", R"({"Entrance":100})"},
        {[&] { return wallet.Wallet_EndGame(180, 20, 10); }, "end_game", R"({"Reward":180,"Xp":20,"Cup":10})"},
        {[&] { return wallet.Wallet_Changename(20); }, "after_changename", R"({"Entrance":20})"},
        {[&] { return wallet.Wallet_AfterGetDailyReward(); }, "after_get_daily_reward", std::nullopt},
        {[&] { return done(wallet.Wallet_Update(-50, 3, 0)); }, "update_wallet",
         R"({"CoinAmount":-50,"BorAmount":3,"VipAmount":0})"},
        {[&] {
             return RemoteProcedure<ServerTime>(link, "list_tables", Payload::Text("{}"), 0,
                                                [](const ServerTime&) { return 0; });
         },
         "list_tables", "{}"},
    };
    for (const Case& c : cases) {
        link.calls.clear();
        RunNow(scheduler, c.call());
        ASSERT_EQ(link.calls.size(), 1u) << c.id;
        EXPECT_EQ(link.calls[0].id, c.id);
        EXPECT_EQ(link.calls[0].payload, c.payload) << c.id;
    }
    // Empty texts and arrays are written, never left out.
    EXPECT_EQ(*Payload::Of(protocol::ResignData{}).text(), R"({"id":""})");
    EXPECT_EQ(*Payload::Of(LastOnlinePlayersData{}).text(), R"({"ids":[]})");
}

TEST_F(RemoteProcedureTest, ARefusalGivesEachMethodsFixedFailureValue) {
    // Filled in field order: success, coins, bors, xp, vip, cards, changename, dayofreward. The
    // non-zero values would reveal an overwrite by the refused calls below.
    state.Assign(Wallet{true, 500, 7, 40, 0, 0, 1, 2});
    // The refusals still carry usable numbers: a method that ignored success would return 900, 4
    // or 3 instead of its failure value.
    for (const char* answer : {R"({"success":false,"coin":900,"changename":4,"dayofreward":3,"coins":1})",
                               R"({"coin":900,"changename":4,"dayofreward":3,"coins":1})"}) {
        SCOPED_TRACE(answer);  // refused, and success missing
        link.answer = answer;
        EXPECT_EQ(RunNow(scheduler, wallet.Wallet_StartGame(100)), WalletService::kStartGameRefused);
        EXPECT_EQ(RunNow(scheduler, wallet.Wallet_EndGame(1, 2, 3)), WalletService::kEndGameRefused);
        EXPECT_EQ(RunNow(scheduler, wallet.Wallet_Changename(5)), 999);
        EXPECT_EQ(RunNow(scheduler, wallet.Wallet_AfterGetDailyReward()), 999);
        EXPECT_EQ(RunNow(scheduler, wallet.Wallet_Update(-5, 0, 0)), Wallet{});
        EXPECT_EQ(RunNow(scheduler, wallet.GetWallet()), std::nullopt);
        EXPECT_EQ(state.record(), (Wallet{true, 500, 7, 40, 0, 0, 1, 2})) << "the copy stays";
        // A record placed with Assign does not make the wallet ready; a successful GetWallet does.
        EXPECT_FALSE(wallet.walletReady());
    }
}

TEST_F(RemoteProcedureTest, AnAcceptedAnswerIsReadByKeyAndKept) {
    // One answer serves three methods: each picks its own key (coin, changename or dayofreward)
    // and passes over the rest, the nested values in extra included.
    link.answer = R"({"success":true,"coin":900,"changename":4,"dayofreward":3,"extra":[1,{"a":2}]})";
    EXPECT_EQ(RunNow(scheduler, wallet.Wallet_StartGame(100)), 900);
    EXPECT_EQ(RunNow(scheduler, wallet.Wallet_Changename(5)), 4);
    EXPECT_EQ(RunNow(scheduler, wallet.Wallet_AfterGetDailyReward()), 3);
    bool ready = false;
    // Must be set before GetWallet runs, since the callback is called during that read.
    wallet.onWalletReady = [&] { ready = true; };
    // The vip value needs 64 bits: 1798010041872 is far above the 32-bit limit of about 4.29
    // billion.
    link.answer = R"({"success":true,"coins":1200,"bors":5,"xp":330,"vip":1798010041872,"cards":2,"changename":1,)"
                  R"("dayofreward":4,"unknown":"x"})";
    const std::optional<Wallet> read = RunNow(scheduler, wallet.GetWallet());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (Wallet{true, 1200, 5, 330, 1798010041872, 2, 1, 4}));
    EXPECT_EQ(state.record(), *read);
    EXPECT_TRUE(wallet.walletReady());
    EXPECT_TRUE(ready);
}

TEST_F(RemoteProcedureTest, FailuresReachTheCallerWithTheServersText) {
    link.failure = std::make_exception_ptr(
        GameServerError(GameServerError::Kind::Server, "Already joined this table (not found elsewhere)", 409, 6));
    try {
        RunNow(scheduler, wallet.Wallet_StartGame(100));
        ADD_FAILURE() << "no failure";
    } catch (const GameServerError& e) {
        EXPECT_STREQ(e.what(), "Already joined this table (not found elsewhere)");
        EXPECT_EQ(e.httpStatus(), 409);
    }
    // Cleared so that the errors below come from the answers themselves, not from the stored
    // failure.
    link.failure = nullptr;
    // The last two are valid JSON but not objects, so they have no keys to read; they count as
    // failures, not as refusals.
    for (const char* unreadable : {"", "not json", "[1]", "\"text\""}) {
        link.answer = unreadable;
        EXPECT_THROW(RunNow(scheduler, wallet.Wallet_StartGame(100)), GameServerError) << unreadable;
    }
}

TEST_F(RemoteProcedureTest, VipHoldsWhileItsEndLiesAfterTheServerTime) {
    const std::int64_t now = 1798010041872;
    auto vipAt = [&](std::int64_t end) {
        Wallet w;
        w.success = true;
        w.vip = end;
        state.Assign(w);
        return wallet.IsVip();
    };
    // Has to run before the clock is set: without a server time, even an end in the future gives
    // no vip.
    EXPECT_FALSE(vipAt(now + 1)) << "the server time is not known yet";
    clock.SetFromTimestamp(now);
    EXPECT_FALSE(vipAt(now));
    EXPECT_TRUE(vipAt(now + 1));
    EXPECT_FALSE(vipAt(0));
    EXPECT_FALSE(vipAt(now - 1));
    // The server time is then now + 1000, and the end must lie strictly after it: now + 1000
    // fails, now + 1001 holds.
    scheduler.Tick(1.0);  // the clock moves on by a second
    EXPECT_FALSE(vipAt(now + 1000));
    EXPECT_TRUE(vipAt(now + 1001));
}

}  // namespace
}  // namespace hokm::client
