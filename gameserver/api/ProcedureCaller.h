#pragma once
// The game's procedures as the HTTP API reaches them, implemented by the procedure
// table: by id, for the caller's session, with the payload text. Returns the
// answer's JSON text, or throws ApiError.

#include <string>

#include "gameserver/api/TokenService.h"

namespace hokm::server {

class ProcedureCaller {
public:
    virtual ~ProcedureCaller() = default;
    virtual std::string CallForSession(const std::string& id, const SessionClaims& session,
                                       const std::string& payload) const = 0;
};

}  // namespace hokm::server
