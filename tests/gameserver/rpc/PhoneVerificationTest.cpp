/*
 * Tests how a player proves a phone number with a texted code and what that proof then allows.
 * SendCode writes the text to an outbox file and a hash to the store; CheckCode, given the code
 * read back from that file, marks the number verified for that account. If another account already
 * holds the number, the check also yields a login, and claiming it, through the policy or the
 * account service, moves the holder's account to the new device. The steps meet only in the shared
 * store and clock, so the holder must take the number before the newcomer verifies it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "gameserver/api/AccountService.h"
#include "gameserver/api/ApiError.h"
#include "gameserver/net/SessionRegistry.h"
#include "gameserver/rpc/PhoneAccountPolicy.h"
#include "gameserver/rpc/PhoneVerification.h"
#include "gameserver/sms/OutboxSmsSender.h"
#include "gameserver/store/SqliteStore.h"
#include "platform/Hmac.h"
#include "TestAccounts.h"

namespace hokm::server {
namespace {

constexpr std::int64_t kStart = 1'798'000'000'000;
const std::string kPhone = "09351112233";

// Codes, their sender and the account rules over an in-memory database and a clock set by hand.
class PhoneVerificationTest : public ::testing::Test {
protected:
    PhoneVerificationTest() : clock_(kStart), store_(":memory:") {
        char pattern[] = "/tmp/hokm-sms-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        // Each test gets its own folder, which the destructor removes.
        dir_ = mkdtemp(pattern);
        outbox_ = std::make_unique<OutboxSmsSender>(OutboxSmsSender::PathIn(dir_), clock_);
        config_.tokenSecret = "secret";
        AddTestAccounts(store_, {"holder", "newcomer"});
    }
    ~PhoneVerificationTest() override { std::filesystem::remove_all(dir_); }

    // A new object is built for each call, so a code sent by one must be found by the next through
    // the store, and a config change made inside a test takes effect.
    PhoneVerification Codes(SmsSender* sms) { return PhoneVerification(store_, config_, clock_, sms); }
    PhoneVerification Codes() { return Codes(outbox_.get()); }
    std::string LastCode() {
        std::ifstream in(OutboxSmsSender::PathIn(dir_));
        // The outbox holds one JSON message per line, so the last line is the newest text. An
        // absent or empty file gives an empty code.
        std::string line, last;
        while (std::getline(in, line)) last = line;
        if (last.empty()) return "";
        const std::string text = nlohmann::json::parse(last)["text"];
        std::smatch match;
        std::regex_search(text, match, std::regex("[0-9]{6}"));
        return match.str();
    }
    // The holder verifies the number and takes it as its user name.
    void HolderTakesTheNumber() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Codes().SendCode("holder", kPhone).success);
        ASSERT_TRUE(Codes().CheckCode("holder", kPhone, LastCode()).success);
        AccountRecord holder = *store_.FindAccount("holder");
        holder.username = kPhone;
        store_.UpdateAccount(holder);
        // Lets the resend wait pass, because the tests go on to ask for another code for the same
        // number.
        clock_.Advance(PhoneVerification::kResendWaitMs);
    }
    // Returns the result of the check, which is the login to claim when another account holds the
    // number.
    std::string NewcomerVerifies() {
        EXPECT_TRUE(Codes().SendCode("newcomer", kPhone).success);
        const auto checked = Codes().CheckCode("newcomer", kPhone, LastCode());
        EXPECT_TRUE(checked.success);
        return checked.result;
    }

    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    std::string dir_;
    std::unique_ptr<OutboxSmsSender> outbox_;
    PhoneAccountPolicy policy_{store_, clock_};
};

TEST_F(PhoneVerificationTest, TheCodeIsSixDigitsSentByTextAndKeptOnlyAsAKeyedHash) {
    config_.smsText = "Hokm: {code} is your code";
    ASSERT_TRUE(Codes().SendCode("newcomer", kPhone).success);
    const std::string code = LastCode();
    ASSERT_EQ(code.size(), 6u);
    std::ifstream in(OutboxSmsSender::PathIn(dir_));
    std::string line;
    std::getline(in, line);
    const auto message = nlohmann::json::parse(line);
    EXPECT_EQ(message["phone"], kPhone);
    EXPECT_EQ(message["text"], "Hokm: " + code + " is your code");
    // The file holds codes in plain text, so other users of the machine must not be able to read
    // it.
    EXPECT_EQ(std::filesystem::status(OutboxSmsSender::PathIn(dir_)).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);

    const auto stored = store_.LatestPhoneCode("newcomer", kPhone);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->codeHash.find(code), std::string::npos);
    // A six-digit code has only a million values, so a plain hash of it, with or without the
    // number, could be matched by trying them all. The stored hash must therefore differ from
    // both.
    EXPECT_NE(stored->codeHash, Sha256Hex(code));
    EXPECT_NE(stored->codeHash, Sha256Hex(kPhone + code));
    EXPECT_EQ(stored->expiresAt, kStart + PhoneVerification::kCodeLifetimeMs);
    // Another account cannot use the newcomer's code.
    EXPECT_FALSE(Codes().CheckCode("holder", kPhone, code).success);
    // Still succeeds after the other account's failed try, so that try did not use up the code.
    EXPECT_TRUE(Codes().CheckCode("newcomer", kPhone, code).success);
    EXPECT_TRUE(store_.PhoneVerified("newcomer", kPhone));
}

TEST_F(PhoneVerificationTest, ACodeThatCouldNotBeSentIsRefusedAndDoesNotCountAgainstTheNumber) {
    OutboxSmsSender broken(dir_ + "/missing/folder/outbox.jsonl", clock_);
    // One failure more than the sends allowed in a window. If failed sends counted, or started the
    // resend wait, the good send below would be refused.
    for (int i = 0; i < PhoneVerification::kSendsPerWindow + 1; ++i)
        EXPECT_FALSE(Codes(&broken).SendCode("newcomer", kPhone).success);
    EXPECT_FALSE(store_.LatestPhoneCode("newcomer", kPhone));
    EXPECT_TRUE(Codes().SendCode("newcomer", kPhone).success);
    // With no sender at all the request is refused as well.
    EXPECT_FALSE(Codes(nullptr).SendCode("newcomer", "09120000000").success);
}

TEST_F(PhoneVerificationTest, TheLoginOfACheckMovesTheHoldersAccountOnceAndEndsItsRefreshTokens) {
    HolderTakesTheNumber();
    // Expires about eleven days after kStart, so when the token is gone below, the claim has ended
    // it and not its age.
    store_.StoreRefreshToken("old-device-refresh", "holder", kStart + 1'000'000'000);
    const std::string login = NewcomerVerifies();
    ASSERT_EQ(login.size(), 64u);
    EXPECT_FALSE(store_.FindAccountByCustomId(login)) << "nothing moves before the login is used";

    const auto moved = policy_.ClaimLogin(login);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->id, "holder");
    EXPECT_EQ(store_.FindAccountByCustomId(login)->id, "holder");
    // The login replaces the old custom id, so the previous device no longer finds the account.
    EXPECT_FALSE(store_.FindAccountByCustomId("device-holder"));
    EXPECT_FALSE(store_.TakeRefreshToken("old-device-refresh", kStart));
    EXPECT_FALSE(policy_.ClaimLogin(login)) << "used once";
    // An ordinary custom id that was never issued as a login claims nothing.
    EXPECT_FALSE(policy_.ClaimLogin("device-someone-else"));
}

TEST_F(PhoneVerificationTest, AStaleLoginMovesNothing) {
    HolderTakesTheNumber();
    const std::string expired = NewcomerVerifies();
    // Advances by exactly the lifetime: a login is already expired at that moment, not one
    // millisecond later.
    clock_.Advance(PhoneVerification::kLoginLifetimeMs);
    EXPECT_FALSE(policy_.ClaimLogin(expired));

    // Lets the earlier sends fall out of the window so that they cannot hold back the next code.
    clock_.Advance(PhoneVerification::kSendWindowMs);
    const std::string released = NewcomerVerifies();
    AccountRecord holder = *store_.FindAccount("holder");
    holder.username = "renamed";  // the holder let the number go before the login was used
    store_.UpdateAccount(holder);
    EXPECT_FALSE(policy_.ClaimLogin(released));
    // The refused claims left the holder's account with its own device.
    EXPECT_EQ(store_.FindAccountByCustomId("device-holder")->id, "holder");
}

TEST_F(PhoneVerificationTest, OnlyAVerifiedNumberBecomesAUserName) {
    // True only for PermissionDenied. An ApiError with another code counts as not refused, and any
    // other exception escapes and fails the test.
    auto refused = [&](const std::string& user, const std::string& name) {
        try {
            policy_.CheckUsername(user, name);
            return false;
        } catch (const ApiError& e) {
            return e.Code() == ErrorCode::PermissionDenied;
        }
    };
    EXPECT_TRUE(refused("", kPhone)) << "an account being created has verified nothing";
    EXPECT_TRUE(refused("newcomer", kPhone));
    // The check goes by the shape of the name, not by digits alone: twelve characters starting
    // with 09 are refused even with letters, while the ten digits below are accepted.
    EXPECT_TRUE(refused("newcomer", "09abcdefghij")) << "reads as a number to other players";
    EXPECT_FALSE(refused("newcomer", "0935111223")) << "ten characters is not a number";
    EXPECT_FALSE(refused("", "Q7RK2M9P"));
    NewcomerVerifies();
    EXPECT_FALSE(refused("newcomer", kPhone));
    // The newcomer's proof belongs to the newcomer's account and does not let the holder take the
    // name.
    EXPECT_TRUE(refused("holder", kPhone));
}

TEST_F(PhoneVerificationTest, TheAccountServiceAsksThePolicyWhenCreatingAndRenaming) {
    SessionRegistry online;
    AccountService accounts(store_, config_, clock_, online);
    accounts.SetPolicy(&policy_);
    // Internal stands for "nothing was thrown", so a call that wrongly succeeds fails the
    // comparison with the expected code.
    auto failure = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const ApiError& e) {
            return e.Code();
        }
        return ErrorCode::Internal;
    };
    EXPECT_EQ(failure([&] { accounts.AuthenticateCustom("device-squatter", true, kPhone); }),
              ErrorCode::PermissionDenied);
    EXPECT_EQ(failure([&] { accounts.UpdateAccount("newcomer", {{"username", kPhone}}); }),
              ErrorCode::PermissionDenied);
    HolderTakesTheNumber();
    const std::string login = NewcomerVerifies();
    // The same rename that was denied above now passes the policy, since the number is verified,
    // and stops at the next rule: the holder still has that user name.
    EXPECT_EQ(failure([&] { accounts.UpdateAccount("newcomer", {{"username", kPhone}}); }), ErrorCode::AlreadyExists);
    // Called with creation turned off, so the login can only lead to an existing account, here the
    // holder's.
    const AuthResult moved = accounts.AuthenticateCustom(login, false, "");
    EXPECT_FALSE(moved.created);
    EXPECT_EQ(moved.account.id, "holder");
}

}  // namespace
}  // namespace hokm::server
