/*
 * Checks wallet, daily reward, phone, referral and shop rules over HTTP against a live server
 * process whose clock is fixed at a chosen instant. The shared fixture owns the server and its
 * client; moving time means restarting the server on the same data folder, so whatever a test
 * still sees after a move came from stored state. A test starts the server, logs devices in, calls
 * RPCs and compares the answers with the balances. The closing ledger check walks the account ids
 * that UserId has recorded and stops the server, so UserId has to run before it and no request can
 * follow it. Derived fixtures replace the economy settings where a test depends on exact prices or
 * rewards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>

#include "ServerProcess.h"
#include "TestClient.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::e2e {
namespace {

using Json = nlohmann::json;
namespace http = boost::beast::http;

constexpr std::int64_t kT = 1'798'000'000'000;  // a server time of 2026-12-22
constexpr std::int64_t kMinute = 60 * 1000;
// In milliseconds like kT: 24 * 60 * 60,000 = 86,400,000. kMinute is already 64-bit, so the
// product and sums such as kT + 2 * kDay are computed in 64 bits.
constexpr std::int64_t kDay = 24 * 60 * kMinute;
const std::string kPhone = "09121234567";

// VipAmount is fixed at 0 here, so a test that asks for VIP time has to build its payload by hand.
Json Credit(int coins, int bors) { return {{"CoinAmount", coins}, {"BorAmount", bors}, {"VipAmount", 0}}; }

// A real hokm-server whose clock stands at a time the test sets by restarting it on the same data folder.
class AccountEconomyE2ETest : public ::testing::Test {
protected:
    // The default argument lets TEST_F build the fixture with the server's own settings, while
    // derived fixtures pass an economy section.
    explicit AccountEconomyE2ETest(const Json& settings = Json::object()) : server_(settings) {}

    // Call it before any request, since http_ is null until then. A failed ASSERT in here returns
    // only from StartAt; the test body itself carries on.
    void StartAt(std::int64_t serverTime) {
        if (server_.Running()) {
            ASSERT_EQ(server_.Stop(), 0);
        }
        // The old client belongs to the process that has just stopped. The new one is built only
        // after Start, because that is when the port to connect to is known.
        http_.reset();
        server_.Start({"--test-clock", std::to_string(serverTime)});
        http_ = std::make_unique<HttpClient>(server_.Port());
    }
    std::string Login(const std::string& device) { return Auth(device)["token"]; }
    Json Auth(const std::string& device) { return http_->Authenticate(server_.ServerKey(), device); }
    Json Rpc(const std::string& token, const std::string& id, const Json& payload = nullptr) {
        return http_->Rpc(token, id, payload);
    }
    Json Account(const std::string& token) {
        return http_->Request(http::verb::get, "/v2/account", "", "Bearer " + token).Json();
    }
    HttpReply SetUsername(const std::string& token, const std::string& name) {
        return http_->Request(http::verb::put, "/v2/account", Json{{"username", name}}.dump(), "Bearer " + token);
    }
    Json Wallet(const std::string& token) { return Rpc(token, "get_wallet_balance"); }

    // The code of the newest message the development SMS sender wrote for the number, or "".
    std::string OutboxCode(const std::string& phone) {
        // Reads the whole outbox and lets each later match overwrite the earlier one, so the last
        // matching line wins. A missing file yields no lines and gives "", and a message without
        // six digits in a row leaves the previous code in place.
        std::ifstream in(server_.DataDir() + "/sms-outbox.jsonl");
        std::string line, code;
        const std::regex sixDigits("[0-9]{6}");
        while (std::getline(in, line)) {
            const Json message = Json::parse(line);
            std::smatch match;
            // A named copy is required: the smatch keeps iterators into the searched string, so
            // the string must outlive match.str().
            const std::string text = message["text"];
            if (message["phone"] == phone && std::regex_search(text, match, sixDigits)) code = match.str();
        }
        return code;
    }
    // Uses the same payload shape as CheckCode; its "token" field is empty here and carries the
    // code there, while the session token goes separately to Rpc.
    Json SendCode(const std::string& token, const std::string& phone = kPhone) {
        return Rpc(token, "send_verification", {{"phone", phone}, {"token", ""}});
    }
    Json CheckCode(const std::string& token, const std::string& code, const std::string& phone = kPhone) {
        return Rpc(token, "verify_code", {{"phone", phone}, {"token", code}});
    }

    // After the server stops: every account's ledger sums to its balances.
    void ExpectLedgerMatchesBalances() {
        // The database file is opened only once the server process has ended, and the exit code
        // must be 0, so a shutdown that fails is reported here too.
        ASSERT_EQ(server_.Stop(), 0);
        server::SqliteStore store(server_.DataDir() + "/hokm.db");
        // Counts the accounts compared, so that a test which never called UserId fails instead of
        // passing over an empty list.
        int accounts = 0;
        for (const auto& id : accountIds_) {
            const auto wallet = store.GetWallet(id);
            const auto ledger = store.SumLedger(id);
            EXPECT_EQ(ledger.coins, wallet.coins) << id;
            EXPECT_EQ(ledger.bors, wallet.bors) << id;
            EXPECT_EQ(ledger.xp, wallet.xp) << id;
            ++accounts;
        }
        EXPECT_GT(accounts, 0);
    }
    std::string UserId(const std::string& token) {
        // Looks the id up and also records it for ExpectLedgerMatchesBalances. An account whose id
        // is never asked for here is left out of that check.
        const std::string id = Account(token)["user"]["id"];
        accountIds_.push_back(id);
        return id;
    }

    // Declared before http_, so it is destroyed after it: the client goes away while the server
    // object still exists.
    ServerProcess server_;
    std::unique_ptr<HttpClient> http_;
    std::vector<std::string> accountIds_;
};

// A three-day table with a different reward each day: 100 coins, 5 gems, 300 coins. "gem" in the
// settings is what the wallet calls bors, so the matching credits are Credit(100, 0), Credit(0, 5)
// and Credit(300, 0).
class DailyRewardE2ETest : public AccountEconomyE2ETest {
protected:
    DailyRewardE2ETest()
        : AccountEconomyE2ETest(Json{{"economy",
                                      {{"daily_rewards",
                                        {{{"currency", "coin"}, {"amount", 100}},
                                         {{"currency", "gem"}, {"amount", 5}},
                                         {{"currency", "coin"}, {"amount", 300}}}}}}}) {}
};

TEST_F(DailyRewardE2ETest, AClaimAtTLocksUntilTPlus24HoursAndADayNotDueCreditsNothing) {
    StartAt(kT);
    const std::string token = Login("device-daily");
    UserId(token);
    // The client's order: the day's credit, then the claim.
    EXPECT_EQ(Rpc(token, "update_wallet", Credit(100, 0))["coins"], 1100);
    // The credit has already paid the 100 coins (1000 + 100 = 1100), so the claim only moves the
    // day on. dayofreward names the next day to collect, hence 2.
    const Json claimed = Rpc(token, "after_get_daily_reward");
    EXPECT_TRUE(claimed["success"]);
    EXPECT_EQ(claimed["dayofreward"], 2);

    // Nothing more at T or just before T + 24 h: neither the next day's credit, nor the same one again, nor a claim.
    for (const std::int64_t at : {kT, kT + kDay - 1}) {
        // The first pass restarts at the same instant and the second one millisecond before the
        // day is over, so the lock has to survive a restart and hold right up to its edge.
        StartAt(at);
        const std::string session = Login("device-daily");  // the frozen clock may be past a token's life
        for (const Json& credit : {Credit(0, 5), Credit(100, 0)})
            EXPECT_FALSE(Rpc(session, "update_wallet", credit)["success"]) << at << " " << credit;
        const Json early = Rpc(session, "after_get_daily_reward");
        EXPECT_FALSE(early["success"]) << at;
        EXPECT_EQ(early["dayofreward"], 2);
        const Json wallet = Wallet(session);
        EXPECT_EQ(wallet["coins"], 1100);
        EXPECT_EQ(wallet["bors"], 0);
    }

    // Exactly 24 hours after the claim the second day is due: the limit itself counts as open.
    StartAt(kT + kDay);
    const std::string due = Login("device-daily");
    EXPECT_EQ(Rpc(due, "update_wallet", Credit(0, 5))["bors"], 5);
    EXPECT_EQ(Rpc(due, "after_get_daily_reward")["dayofreward"], 3);

    // A client that skips the credit call still gets the server's amount with the claim, once.
    StartAt(kT + 2 * kDay);
    const std::string skipped = Login("device-daily");
    // No credit came first, so the claim itself adds the third day's 300 coins: 1100 + 300 = 1400.
    // The credit sent after it is refused, which keeps the balance at 1400 and not 1700.
    EXPECT_TRUE(Rpc(skipped, "after_get_daily_reward")["success"]);
    EXPECT_FALSE(Rpc(skipped, "update_wallet", Credit(300, 0))["success"]);
    EXPECT_EQ(Wallet(skipped)["coins"], 1400);
    ExpectLedgerMatchesBalances();
}

TEST_F(DailyRewardE2ETest, APositiveCreditWithoutEntitlementGetsNothing) {
    StartAt(kT);
    const std::string token = Login("device-greedy");
    // Only an exact match is paid: 101 and 99 miss by one coin either way, Credit(0, 100) has the
    // right number in the wrong currency, and Credit(100, 5) adds gems to the right coins. A
    // refusal still reports the balance, unchanged at 1000.
    UserId(token);
    // The due day pays 100 coins and nothing else.
    for (const Json& credit : {Credit(5000, 0), Credit(101, 0), Credit(99, 0), Credit(0, 100), Credit(100, 5),
                               Json{{"CoinAmount", 0}, {"BorAmount", 0}, {"VipAmount", kDay}}}) {
        const Json refused = Rpc(token, "update_wallet", credit);
        EXPECT_FALSE(refused["success"]) << credit;
        EXPECT_EQ(refused["coins"], 1000) << credit;
    }
    EXPECT_EQ(Wallet(token)["bors"], 0);
    EXPECT_EQ(Wallet(token)["vip"], 0);
    ExpectLedgerMatchesBalances();
}

class PhoneE2ETest : public AccountEconomyE2ETest {};

TEST_F(PhoneE2ETest, ANumberVerifiedFromTheOutboxIsTakenOverByASecondDevice) {
    StartAt(kT);
    const std::string first = Login("device-first");
    const std::string firstId = UserId(first);
    ASSERT_TRUE(SendCode(first)["success"]);
    const std::string code = OutboxCode(kPhone);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_FALSE(SendCode(first)["success"]) << "a resend within the minute";
    EXPECT_EQ(OutboxCode(kPhone), code);

    // Picks a guess that is certain to differ from the real code, even if that code happens to be
    // 000000.
    const std::string wrong = code == "000000" ? "000001" : "000000";
    EXPECT_FALSE(CheckCode(first, wrong)["success"]);
    const Json verified = CheckCode(first, code);
    EXPECT_TRUE(verified["success"]);
    EXPECT_EQ(verified["result"], "");  // no other account holds the number
    EXPECT_FALSE(CheckCode(first, code)["success"]) << "a code is used once";
    EXPECT_EQ(SetUsername(first, kPhone).status, 200u);

    // A second device: the number is not its user name to take until it verifies it.
    StartAt(kT + kMinute);
    const std::string second = Login("device-second");
    const std::string secondId = UserId(second);
    // The two refusals differ by cause: 403 here because this account has not verified the number,
    // 409 further down because it has, but the first account still holds the number as its user
    // name.
    EXPECT_EQ(SetUsername(second, kPhone).status, 403u);
    ASSERT_TRUE(SendCode(second)["success"]);
    // Because another account holds the number, result is now a 64-character login id instead of
    // the empty string the first device got. Verifying alone does not move the second device into
    // that account.
    const Json handover = CheckCode(second, OutboxCode(kPhone));
    ASSERT_TRUE(handover["success"]);
    const std::string login = handover["result"];
    EXPECT_EQ(login.size(), 64u);
    const HttpReply taken = SetUsername(second, kPhone);
    EXPECT_EQ(taken.status, 409u);
    EXPECT_NE(taken.Json()["message"].get<std::string>().find("already"), std::string::npos);

    // The login id of the check now opens the number's account; the first device's id no longer does.
    const Json moved = Auth(login);
    EXPECT_FALSE(moved["created"]);
    EXPECT_EQ(Account(moved["token"])["user"]["id"], firstId);
    EXPECT_EQ(Account(moved["token"])["user"]["username"], kPhone);
    EXPECT_EQ(Account(moved["token"])["custom_id"], login);
    EXPECT_FALSE(Auth(login)["created"]);
    const Json firstAgain = Auth("device-first");
    // The old device id is no longer tied to the account, so logging in with it creates a new one
    // with a different id.
    EXPECT_TRUE(firstAgain["created"]);
    EXPECT_NE(Account(firstAgain["token"])["user"]["id"], firstId);
    // The second device's session still belongs to its own account; the handover neither merged
    // nor replaced it.
    EXPECT_EQ(Account(second)["user"]["id"], secondId);
}

TEST_F(PhoneE2ETest, BruteForceIsStoppedByTheCheckLimitAndCodesAreRationed) {
    StartAt(kT);
    const std::string token = Login("device-guesser");
    ASSERT_TRUE(SendCode(token)["success"]);
    const std::string code = OutboxCode(kPhone);
    // Collects five guesses upwards from 100000, stepping over the real code. With 100002 as the
    // code they are 100000, 100001, 100003, 100004 and 100005.
    std::vector<std::string> wrong;
    for (int guess = 100000; wrong.size() < 5; ++guess)
        if (std::to_string(guess) != code) wrong.push_back(std::to_string(guess));
    for (const std::string& guess : wrong) EXPECT_FALSE(CheckCode(token, guess)["success"]) << guess;
    EXPECT_FALSE(CheckCode(token, code)["success"]) << "the sixth check, even with the right code";

    // Three codes a number in ten minutes, and one a minute.
    StartAt(kT + kMinute);
    // With the send at kT this makes three, at minutes 0, 1 and 2. The refusals at minute 3 and
    // one millisecond before minute 10 therefore come from the ten-minute limit, not from the
    // one-minute gap.
    ASSERT_TRUE(SendCode(token)["success"]);
    StartAt(kT + 2 * kMinute);
    ASSERT_TRUE(SendCode(token)["success"]);
    for (const std::int64_t at : {kT + 3 * kMinute, kT + 10 * kMinute - 1}) {
        StartAt(at);
        EXPECT_FALSE(SendCode(token)["success"]) << at;
        EXPECT_FALSE(SendCode(Login("device-other"))["success"]) << "the limit is the number's, whoever asks";
    }
    // The send at kT is now exactly ten minutes old and no longer counts, which frees one place.
    StartAt(kT + 10 * kMinute);
    ASSERT_TRUE(SendCode(token)["success"]);
    const std::string late = OutboxCode(kPhone);

    // A code lives ten minutes.
    StartAt(kT + 20 * kMinute);
    const std::string session = Login("device-guesser");
    EXPECT_FALSE(CheckCode(session, late)["success"]) << "expired";
    ASSERT_TRUE(SendCode(session)["success"]);
    EXPECT_TRUE(CheckCode(session, OutboxCode(kPhone))["success"]);

    // Each differs from the form of kPhone in one way: a digit short, a country prefix, a letter
    // in last place, no leading zero.
    for (const char* bad : {"0912123456", "+989121234567", "0912123456x", "9121234567"})
        EXPECT_FALSE(SendCode(token, bad)["success"]) << bad;
}

TEST_F(AccountEconomyE2ETest, AReferralCodeIsAppliedOnceAndNeverOnesOwn) {
    StartAt(kT);
    const std::string alice = Login("device-alice");
    const std::string bob = Login("device-bob");
    const std::string carol = Login("device-carol");
    const std::string aliceId = UserId(alice);
    UserId(bob);
    const std::string carolId = UserId(carol);
    // The referral code is the part of the user id before its first dash: "ab12-cd" gives "ab12".
    auto code = [](const std::string& userId) { return userId.substr(0, userId.find('-')); };

    EXPECT_FALSE(Rpc(alice, "apply_referral", {{"code", code(aliceId)}})["success"]);
    const Json applied = Rpc(bob, "apply_referral", {{"code", code(aliceId)}});
    EXPECT_TRUE(applied["success"]);
    EXPECT_EQ(applied["reward"], 300);
    EXPECT_EQ(Wallet(bob)["coins"], 1300);
    // Neither the same code nor a third player's works a second time, so the limit is on the
    // account that applies a code, not on the pair of accounts.
    for (const std::string& again : {code(aliceId), code(carolId)}) {
        const Json refused = Rpc(bob, "apply_referral", {{"code", again}});
        EXPECT_FALSE(refused["success"]);
        EXPECT_EQ(refused["reward"], 0);
    }
    EXPECT_EQ(Wallet(bob)["coins"], 1300);
    // Only the player who applies the code is paid; the code's owner stays at the starting 1000.
    EXPECT_EQ(Wallet(alice)["coins"], 1000);
    ExpectLedgerMatchesBalances();
}

class ShopE2ETest : public AccountEconomyE2ETest {
protected:
    // Starting coins equal the price of avatar 6, so one purchase empties the wallet. Avatar 0 is
    // free and avatar 12 is priced in gems alone.
    ShopE2ETest()
        : AccountEconomyE2ETest(Json{{"economy",
                                      {{"initial_coins", 500},
                                       {"avatars",
                                        {{"0", {{"coin", 0}, {"gem", 0}}},
                                         {"6", {{"coin", 500}, {"gem", 0}}},
                                         {"12", {{"coin", 0}, {"gem", 20}}}}}}}}) {}
};

TEST_F(ShopE2ETest, AnAvatarBoughtWithExactlyItsPriceLeavesNoCoinsAndALowerPriceBuysNothing) {
    StartAt(kT);
    const std::string token = Login("device-shopper");
    UserId(token);
    // The client sends the price it expects to pay together with the full list it wants to own,
    // not just the new item. One coin under the price refuses the whole list, the free avatar
    // included.
    const Json cheap = Rpc(token, "save_avatars", {{"coin", 499}, {"gem", 0}, {"avatars", {"0", "6"}}});
    EXPECT_FALSE(cheap["success"]);
    EXPECT_EQ(cheap["avatars"], Json::array());
    EXPECT_EQ(Wallet(token)["coins"], 500);

    const Json bought = Rpc(token, "save_avatars", {{"coin", 500}, {"gem", 0}, {"avatars", {"0", "6"}}});
    EXPECT_TRUE(bought["success"]);
    EXPECT_EQ(bought["avatars"], Json({"0", "6"}));
    EXPECT_EQ(Wallet(token)["coins"], 0);
    EXPECT_EQ(Rpc(token, "get_avatars")["avatars"], Json({"0", "6"}));
    // Quotes the right price for avatar 12 without having earned any gems; the refusal must leave
    // the two avatars already owned as they were.
    EXPECT_FALSE(Rpc(token, "save_avatars", {{"coin", 0}, {"gem", 20}, {"avatars", {"0", "6", "12"}}})["success"]);
    EXPECT_EQ(Rpc(token, "get_avatars")["avatars"], Json({"0", "6"}));
    ExpectLedgerMatchesBalances();
}

TEST_F(ShopE2ETest, ACardDesignNotOwnedCannotBeSaved) {
    StartAt(kT);
    const std::string token = Login("device-cards");
    const Json saved = Rpc(token, "save_cards", {{"cards", {"0", "3"}}});
    EXPECT_FALSE(saved["success"]);
    // The refusal answers with the designs really owned, not the list that was sent; "0" is there
    // without having been bought.
    EXPECT_EQ(saved["cards"], Json({"0"}));
    EXPECT_EQ(Rpc(token, "get_cards")["cards"], Json({"0"}));
}

}  // namespace
}  // namespace hokm::e2e
