#pragma once
// What the account and wallet code needs of the connection: procedure calls
// and account operations with the current session. HokmClient provides it;
// a test can stand in for it.

#include <optional>
#include <string>
#include <vector>

#include "client/platform/GameServerTypes.h"
#include "platform/Task.h"

namespace hokm::client {

class ServerLink {
public:
    virtual ~ServerLink() = default;

    // A remote procedure by id over HTTP with the current session; no payload
    // sends none. Gives the answer's payload text.
    virtual Task<std::string> CallProcedure(std::string id, std::optional<std::string> payload) = 0;
    virtual Task<> UpdateAccount(ApiAccountUpdate update) = 0;
    virtual Task<std::vector<ApiUser>> GetUsers(std::vector<std::string> ids) = 0;
    virtual Task<> DeleteAccountOnServer() = 0;
    // The session's user id and user name; empty before authentication.
    virtual std::string SessionUserId() const = 0;
    virtual std::string SessionUsername() const = 0;
};

}  // namespace hokm::client
