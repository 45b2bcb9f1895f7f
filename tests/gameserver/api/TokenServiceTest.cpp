/*
 * Checks session tokens, refresh tokens and the Base64 helpers without a server. TokenService
 * issues a token of three parts joined by dots, and Check returns a status together with the
 * claims. Lifetimes run on a manual clock, so the exact millisecond of expiry can be tested.
 */
#include "gameserver/api/TokenService.h"

#include <gtest/gtest.h>

#include "gameserver/api/Base64Url.h"

namespace hokm::server {
namespace {

// Token times are counted in milliseconds from this fixed start.
constexpr std::int64_t kStart = 1'798'000'000'000;

// The end of the lifetime is exclusive: the token is valid at 59'999 ms and expired at 60'000.
TEST(TokenServiceTest, TokenIsValidUntilItsLifetimeEndsOnTheClock) {
    ManualUtcClock clock(kStart);
    const TokenService tokens("secret", 60'000, clock);
    const std::string token = tokens.Issue("user-1", "alice");
    TokenCheck check = tokens.Check(token);
    ASSERT_EQ(check.status, TokenStatus::Valid);
    EXPECT_EQ(check.claims.userId, "user-1");
    EXPECT_EQ(check.claims.username, "alice");
    clock.Advance(59'999);
    EXPECT_EQ(tokens.Check(token).status, TokenStatus::Valid);
    clock.Advance(1);
    EXPECT_EQ(tokens.Check(token).status, TokenStatus::Expired);
}

// Tells two refusals apart: text that cannot be read as a token is Malformed, while a readable one
// whose signature does not fit is BadSignature.
TEST(TokenServiceTest, ForgedAndMangledTokensAreRefused) {
    ManualUtcClock clock(kStart);
    const TokenService tokens("secret", 60'000, clock);
    const TokenService otherServer("other secret", 60'000, clock);
    const std::string token = tokens.Issue("user-1", "alice");
    const std::string header = token.substr(0, token.find('.'));
    const std::string signature = token.substr(token.rfind('.') + 1);
    // Someone else's claims under the real header and signature.
    std::string flipped = token;
    // The first character is changed because all six of its bits count. The last character of
    // unpadded Base64 can hold spare bits, so changing that one might decode to the same bytes.
    char& firstOfSignature = flipped[token.rfind('.') + 1];
    firstOfSignature = firstOfSignature == 'A' ? 'B' : 'A';
    const std::string swapped =
        header + "." + Base64UrlEncode(R"({"uid":"admin","exp_ms":9999999999999})") + "." + signature;

    const std::vector<std::pair<std::string, TokenStatus>> cases = {
        {otherServer.Issue("user-1", "alice"), TokenStatus::BadSignature},
        {swapped, TokenStatus::BadSignature},
        {flipped, TokenStatus::BadSignature},
        {"", TokenStatus::Malformed},
        {"abc", TokenStatus::Malformed},
        {"a.b", TokenStatus::Malformed},
        {token + "$", TokenStatus::Malformed},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(tokens.Check(text).status, expected) << text;
}

// Only the hash is meant for storage, so it has a fixed size of 64 characters and must not contain
// the token itself.
TEST(TokenServiceTest, RefreshTokensAreRandomAndStoredOnlyAsHashes) {
    const std::string a = TokenService::NewRefreshToken();
    const std::string b = TokenService::NewRefreshToken();
    EXPECT_NE(a, b);
    EXPECT_GE(a.size(), 40u);
    EXPECT_EQ(TokenService::HashRefreshToken(a).size(), 64u);
    EXPECT_EQ(TokenService::HashRefreshToken(a).find(a), std::string::npos);
}

TEST(Base64UrlTest, RoundTripsEveryLengthAndRejectsOutsideTheAlphabet) {
    std::string bytes;
    // Covers lengths 0 to 39, so every remainder by three occurs. Multiplying by 37 also brings in
    // bytes above 127, such as 148 at i = 4.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes);
        bytes += static_cast<char>(i * 37);
    }
    // The plus sign belongs to the standard alphabet, not the URL one. Five characters leave a
    // single one over, whose six bits cannot make a byte.
    EXPECT_FALSE(Base64UrlDecode("ab+c"));
    EXPECT_FALSE(Base64UrlDecode("abcde"));
    EXPECT_EQ(Base64Decode("a2V5Og=="), "key:");
}

}  // namespace
}  // namespace hokm::server
