#pragma once
// Paths another server folder serves (friends, channel history, leaderboards):
// HttpApi hands a request for one of them over, with the caller's session.

#include <string>

#include <boost/beast/http/verb.hpp>
#include <nlohmann/json.hpp>

#include "gameserver/api/TokenService.h"
#include "gameserver/api/UrlTarget.h"

namespace hokm::server {

class HttpRoutes {
public:
    virtual ~HttpRoutes() = default;
    virtual bool Handles(const std::string& path) const = 0;
    // For a path that Handles; throws ApiError.
    virtual nlohmann::json Route(boost::beast::http::verb method, const UrlTarget& target,
                                 const SessionClaims& session) = 0;
};

}  // namespace hokm::server
