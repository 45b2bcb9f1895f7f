#pragma once
// Rules that other parts of the server add to accounts: a login id that moves an
// existing account to a new device, and which user names an account may take.
// Both are called inside the store transaction of the request.

#include <optional>
#include <string>

#include "gameserver/store/Records.h"

namespace hokm::server {

class AccountPolicy {
public:
    virtual ~AccountPolicy() = default;
    // For a custom id no account has: the account it moves to this device, if any.
    virtual std::optional<AccountRecord> ClaimLogin(const std::string& customId) = 0;
    // Throws ApiError when the account (empty id: one being created) may not take this user name.
    virtual void CheckUsername(const std::string& userId, const std::string& username) = 0;
};

}  // namespace hokm::server
