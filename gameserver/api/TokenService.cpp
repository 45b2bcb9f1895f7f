/*
 * Issues and checks signed session tokens of three base64url parts joined by dots: header, claims,
 * signature. Issue signs the first two parts as text, and Check recomputes that signature over the
 * same text before it reads any claim. Refresh tokens are separate: random text without claims,
 * with a hash for storage.
 */
#include "gameserver/api/TokenService.h"

#include <nlohmann/json.hpp>

#include "gameserver/api/Base64Url.h"
#include "platform/Hmac.h"
#include "platform/Random.h"

namespace hokm::server {

namespace {
// Check compares a token's header with this exact text, so the algorithm is fixed here and not
// chosen by the token.
const std::string kHeader = Base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
}

TokenService::TokenService(std::string secret, std::int64_t lifetimeMs, const UtcClock& clock)
    : secret_(std::move(secret)), lifetimeMs_(lifetimeMs), clock_(clock) {}

// Check reads "exp_ms"; "iat" and "exp" are whole seconds, rounded down. At 1500 ms with a
// lifetime of 1000 ms, they are 1 and 2, and "exp_ms" is 2500.
std::string TokenService::Issue(const std::string& userId, const std::string& username) const {
    const std::int64_t now = clock_.NowMs();
    const nlohmann::json claims = {{"uid", userId}, {"usn", username}, {"iat", now / 1000},
                                   {"exp_ms", now + lifetimeMs_}, {"exp", (now + lifetimeMs_) / 1000}};
    const std::string signingInput = kHeader + "." + Base64UrlEncode(claims.dump());
    return signingInput + "." + Base64UrlEncode(HmacSha256(secret_, signingInput));
}

TokenCheck TokenService::Check(const std::string& token) const {
    // The status starts as Malformed, so the early returns below that don't set it report that.
    TokenCheck check;
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    // Fails with no dot, or with only one, where the first and the last are the same.
    if (firstDot == std::string::npos || firstDot == lastDot) return check;
    const std::string signingInput = token.substr(0, lastDot);
    const auto signature = Base64UrlDecode(std::string_view(token).substr(lastDot + 1));
    if (!signature || token.substr(0, firstDot) != kHeader) return check;
    // Must come before the payload is decoded, so that claims are parsed only from text signed
    // with this secret.
    if (!ConstantTimeEquals(*signature, HmacSha256(secret_, signingInput))) {
        check.status = TokenStatus::BadSignature;
        return check;
    }
    const auto payload = Base64UrlDecode(std::string_view(token).substr(firstDot + 1, lastDot - firstDot - 1));
    if (!payload) return check;
    const auto claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object() || !claims.contains("uid") || !claims["uid"].is_string() || !claims.contains("exp_ms") ||
        !claims["exp_ms"].is_number_integer())
        return check;
    check.claims.userId = claims["uid"].get<std::string>();
    check.claims.username = claims.value("usn", std::string());
    check.claims.expiresAtMs = claims["exp_ms"].get<std::int64_t>();
    // The claims are filled in for an expired token too, so callers must look at the status. A
    // token is already expired at the exact millisecond of its expiry.
    check.status = clock_.NowMs() < check.claims.expiresAtMs ? TokenStatus::Valid : TokenStatus::Expired;
    return check;
}

// 32 random bytes become 43 characters.
std::string TokenService::NewRefreshToken() {
    std::string bytes(32, '\0');
    CryptoRandom().Fill(bytes.data(), bytes.size());
    return Base64UrlEncode(bytes);
}

// The same token gives the same hash, so a presented token can be matched against a stored hash.
std::string TokenService::HashRefreshToken(const std::string& token) { return Sha256Hex(token); }

const char* TokenService::Describe(TokenStatus status) {
    switch (status) {
        case TokenStatus::Valid: return "valid";
        case TokenStatus::Malformed: return "Session token is malformed.";
        case TokenStatus::BadSignature: return "Session token is invalid.";
        case TokenStatus::Expired: return "Session token has expired.";
    }
    // Reached only for a value outside the enum.
    return "Session token is invalid.";
}

}  // namespace hokm::server
