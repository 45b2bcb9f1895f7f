/*
 * Checks how a session is read from the server's answer: user and expiry come from the claims
 * inside the token, and expiry is then judged against the local clock passed in. Renewal and
 * refusal of malformed answers are covered too.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "client/platform/GameServerError.h"
#include "client/platform/GameServerSession.h"

namespace hokm::client {
namespace {

// Builds the three dotted parts of a JWT in unpadded base64url. The last part is fixed text,
// enough for tests that only read claims.
std::string Token(const nlohmann::json& claims) {
    auto part = [](const std::string& text) {
        return QByteArray::fromStdString(text)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    };
    return part(R"({"alg":"HS256"})") + "." + part(claims.dump()) + ".sig";
}

TEST(GameServerSessionTest, ReadsTheTokensClaimsAndTimesItsLifetimeLocally) {
    const nlohmann::json answer = {
        {"created", true},
        {"token", Token({{"uid", "u-1"}, {"usn", "AB12CD34"}, {"iat", 1000}, {"exp_ms", 1000000 + 7200000}})},
        {"refresh_token", "r-1"}};
    const SessionPtr session = GameServerSession::FromAnswer(answer, 50.0);
    EXPECT_EQ(session->userId(), "u-1");
    EXPECT_EQ(session->username(), "AB12CD34");
    EXPECT_EQ(session->refreshToken(), "r-1");
    EXPECT_TRUE(session->created());
    // iat is in seconds and exp_ms in milliseconds: 8200000 - 1000 * 1000 is 7200000 ms, or 7200
    // s.
    EXPECT_DOUBLE_EQ(session->lifetimeSeconds(), 7200);
    // Received at 50, the session ends at 7250. At 7050 there are 200 s left, outside the margin
    // of 100; at 7200 only 50 are left.
    EXPECT_FALSE(session->ExpiresWithin(50.0 + 7000, 100));
    EXPECT_TRUE(session->ExpiresWithin(50.0 + 7150, 100));

    const nlohmann::json renewed = {
        {"token", Token({{"uid", "u-1"}, {"usn", "AB12CD34"}, {"iat", 2000}, {"exp_ms", 2000000 + 60000}})},
        {"refresh_token", "r-2"}};
    session->Renew(*GameServerSession::FromAnswer(renewed, 100.0));
    EXPECT_EQ(session->refreshToken(), "r-2");
    EXPECT_TRUE(session->created()) << "a renewal keeps the account's creation flag";
    // The renewed token lasts 60 s from 100, so at 155 just 5 s remain.
    EXPECT_TRUE(session->ExpiresWithin(155.0, 10));
}

TEST(GameServerSessionTest, AnUnreadableAnswerOrTokenIsRefused) {
    // The entries fail at successive stages: no token, wrong type, wrong shape, undecodable
    // claims, then missing or unusable claims.
    const nlohmann::json bad[] = {
        nlohmann::json::object(),
        {{"token", 5}},
        {{"token", "no-dots"}},
        {{"token", "a.!!!.c"}},
        {{"token", Token({{"usn", "x"}, {"exp_ms", 5}})}},   // no user
        {{"token", Token({{"uid", "u"}, {"iat", 1}})}},      // no expiry
        {{"token", "a." + std::string("WzEsMl0") + ".c"}},  // claims are an array
    };
    for (const auto& answer : bad)
        EXPECT_THROW(GameServerSession::FromAnswer(answer, 0), GameServerError) << answer.dump();
}

}  // namespace
}  // namespace hokm::client
