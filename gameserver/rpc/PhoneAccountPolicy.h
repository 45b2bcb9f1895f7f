#pragma once
// The account rules of phone verification: a user name that reads as a mobile
// number must be one the account verified, and the login id handed out by a
// code check moves the account that holds the number to the device using it.

#include "gameserver/api/AccountPolicy.h"
#include "gameserver/api/UtcClock.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class PhoneAccountPolicy : public AccountPolicy {
public:
    PhoneAccountPolicy(Store& store, const UtcClock& clock) : store_(store), clock_(clock) {}

    std::optional<AccountRecord> ClaimLogin(const std::string& customId) override;
    void CheckUsername(const std::string& userId, const std::string& username) override;

private:
    Store& store_;
    const UtcClock& clock_;
};

}  // namespace hokm::server
