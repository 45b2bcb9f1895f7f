// A gift is paid once: the server takes its price when it relays it, and the
// client's own update_wallet for the same gift, before or after, takes nothing more.
#include <gtest/gtest.h>

#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/rpc/GiftPayments.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/store/SqliteStore.h"
#include "TestAccounts.h"

namespace hokm::server {
namespace {

using Json = nlohmann::json;

// Hana starts each test with 100 coins. Gift charges through MatchEconomy and ClientPays through
// the procedure table; the two share only the store, config and clock, so a gift and its debit
// have to find each other through these.
class GiftPaymentsTest : public ::testing::Test {
protected:
    GiftPaymentsTest() : clock_(1'798'000'000'000), store_(":memory:") {
        RegisterGameProcedures(procedures_, services_);
        AddTestAccounts(store_, {"hana"});
        store_.ApplyWalletChange("hana", WalletDelta{100, 0, 0, 0, 0}, "test_grant", "", clock_.NowMs());
    }
    // Runs after each test: the ledger must add up to the wallet, so a charge that changed one
    // without the other fails here. The starting coins are granted through ApplyWalletChange for
    // the same reason.
    ~GiftPaymentsTest() override { EXPECT_EQ(store_.SumLedger("hana").coins, Coins()); }

    std::int64_t Coins() { return store_.GetWallet("hana").coins; }
    std::optional<std::string> Gift(std::int64_t price) { return economy_.ChargeGift("m1", "hana", price); }
    // The client's payment after sending a gift; the coins the answer shows.
    std::int64_t ClientPays(std::int64_t price) {
        // CoinAmount is a change to the balance, so a price of 30 is sent as -30.
        const Json answer = Json::parse(procedures_.Call("update_wallet", {"hana", "hana", nullptr},
                                                         Json{{"CoinAmount", -price}, {"BorAmount", 0}, {"VipAmount", 0}}.dump()));
        EXPECT_EQ(answer["success"], true) << answer;
        return answer["coins"];
    }

    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    ProcedureTable procedures_;
    GameServices services_{store_, config_, clock_, nullptr};
    MatchEconomy economy_{store_, config_, clock_};
};

TEST_F(GiftPaymentsTest, TheServersChargeAnswersTheClientsDebitInEitherOrder) {
    // Gift returns the refusal text, so an empty result means the gift was accepted.
    EXPECT_FALSE(Gift(30));
    EXPECT_EQ(ClientPays(30), 70);
    EXPECT_EQ(ClientPays(20), 50) << "no gift of that price is waiting: an ordinary debit";
    EXPECT_EQ(Coins(), 50);

    EXPECT_EQ(ClientPays(10), 40) << "the debit came first";
    EXPECT_FALSE(Gift(10));
    EXPECT_EQ(Coins(), 40);
}

TEST_F(GiftPaymentsTest, EachGiftPairsWithOneDebitOnly) {
    EXPECT_FALSE(Gift(20));
    EXPECT_FALSE(Gift(20));
    EXPECT_EQ(ClientPays(20), 60);
    EXPECT_EQ(ClientPays(20), 60);
    // 100 - 20 - 20 = 60 covers both gifts and the first two debits; the third debit finds no gift
    // left and takes 20 more.
    EXPECT_EQ(ClientPays(20), 40) << "both gifts answered: this one is a debit of its own";
}

TEST_F(GiftPaymentsTest, AGiftOneCoinShortIsRefusedAndTakesNothing) {
    EXPECT_EQ(Gift(101), "Not enough coins for this gift (101 coins).");
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Gift(100)) << "exactly the price is enough";
    EXPECT_EQ(Coins(), 0);
}

TEST_F(GiftPaymentsTest, HalvesOlderThanTheWindowPairWithNothing) {
    EXPECT_FALSE(Gift(30));
    clock_.Advance(GiftPayments::kPairingWindowMs + 1);
    // One millisecond past the window the debit counts as a separate payment: 100 - 30 - 30 = 40.
    EXPECT_EQ(ClientPays(30), 40);
}

}  // namespace
}  // namespace hokm::server
