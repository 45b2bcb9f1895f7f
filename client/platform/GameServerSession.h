#pragma once
// An authenticated session: the signed token every request carries, the
// refresh token that renews it, and what the token says (user id, user name,
// lifetime). Kept in memory only. The library's automatic refresh replaces
// the tokens in place, so every holder of the session sees the new ones.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace hokm::client {

class GameServerSession {
public:
    // From an authentication or refresh answer received at localNow (seconds
    // on the client's monotonic clock); throws GameServerError (BadAnswer)
    // when the answer or its token cannot be read.
    static std::shared_ptr<GameServerSession> FromAnswer(const nlohmann::json& answer, double localNow);

    const std::string& token() const { return token_; }
    const std::string& refreshToken() const { return refreshToken_; }
    const std::string& userId() const { return userId_; }
    const std::string& username() const { return username_; }
    // The account was made by the authentication that opened this session.
    bool created() const { return created_; }

    // The token runs out within margin seconds of localNow.
    bool ExpiresWithin(double localNow, double marginSeconds) const { return localNow + marginSeconds >= expiresAt_; }
    double lifetimeSeconds() const { return lifetime_; }

    // Takes the tokens of a refresh; the account's creation flag stays.
    void Renew(const GameServerSession& refreshed);

private:
    std::string token_;
    std::string refreshToken_;
    std::string userId_;
    std::string username_;
    bool created_ = false;
    double expiresAt_ = 0;  // local monotonic seconds
    double lifetime_ = 0;
};

using SessionPtr = std::shared_ptr<GameServerSession>;

}  // namespace hokm::client
