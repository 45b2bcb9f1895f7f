#pragma once
// Session tokens: HS256-signed JWTs carrying the user id, user name and expiry,
// checked against an injected clock. Refresh tokens are random and only their
// hashes are stored.

#include <cstdint>
#include <string>

#include "gameserver/api/UtcClock.h"

namespace hokm::server {

struct SessionClaims {
    std::string userId;
    std::string username;
    std::int64_t expiresAtMs = 0;
};

enum class TokenStatus { Valid, Malformed, BadSignature, Expired };

struct TokenCheck {
    TokenStatus status = TokenStatus::Malformed;
    SessionClaims claims;
};

class TokenService {
public:
    TokenService(std::string secret, std::int64_t lifetimeMs, const UtcClock& clock);

    std::string Issue(const std::string& userId, const std::string& username) const;
    TokenCheck Check(const std::string& token) const;
    static std::string NewRefreshToken();
    static std::string HashRefreshToken(const std::string& token);
    // A clear message for a failed check.
    static const char* Describe(TokenStatus status);

private:
    std::string secret_;
    std::int64_t lifetimeMs_;
    const UtcClock& clock_;
};

}  // namespace hokm::server
