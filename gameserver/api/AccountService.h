#pragma once
// Accounts and sessions: custom-id authentication, refresh, bearer checks, the
// own account, users by id or name, account update and deletion.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/api/AccountPolicy.h"
#include "gameserver/api/SessionDirectory.h"
#include "gameserver/api/TokenService.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

struct AuthResult {
    bool created = false;
    std::string token;
    std::string refreshToken;
    AccountRecord account;
};

class AccountService {
public:
    AccountService(Store& store, const ServerConfig& config, const UtcClock& clock, SessionDirectory& online);
    // Set once at start-up, before requests arrive.
    void SetPolicy(AccountPolicy* policy) { policy_ = policy; }

    // Throws ApiError: a bad id, a missing account without create, a taken user name.
    AuthResult AuthenticateCustom(const std::string& customId, bool create, const std::string& username);
    AuthResult Refresh(const std::string& refreshToken);
    // The session behind a bearer token whose account still exists; throws Unauthenticated.
    SessionClaims Authorize(const std::string& token) const;

    nlohmann::json AccountJson(const std::string& userId) const;
    nlohmann::json UsersJson(const std::vector<std::string>& ids, const std::vector<std::string>& usernames) const;
    // Changes the given fields of the own account (absent or null keys stay).
    void UpdateAccount(const std::string& userId, const nlohmann::json& fields);
    void DeleteAccount(const std::string& userId);

    const TokenService& Tokens() const { return tokens_; }
    // The record every player can read.
    nlohmann::json UserJson(const AccountRecord& account) const;

private:
    AuthResult OpenSession(const AccountRecord& account, bool created);
    AccountRecord CreateAccount(const std::string& customId, const std::string& username);
    std::string FreeGeneratedUsername();

    Store& store_;
    const ServerConfig& config_;
    const UtcClock& clock_;
    SessionDirectory& online_;
    TokenService tokens_;
    AccountPolicy* policy_ = nullptr;
};

}  // namespace hokm::server
