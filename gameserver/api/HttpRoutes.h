#pragma once
// Paths another subsystem serves through the HTTP API (the social one): the API
// checks the caller's session, then hands the request over.

#include <string>

#include <boost/beast/http/verb.hpp>
#include <nlohmann/json.hpp>

#include "gameserver/api/TokenService.h"
#include "gameserver/api/UrlTarget.h"

namespace hokm::server {

class HttpRoutes {
public:
    virtual ~HttpRoutes() = default;
    virtual bool Serves(const std::string& path) const = 0;
    // For a path it serves; the answer's JSON, or an ApiError.
    virtual nlohmann::json Route(boost::beast::http::verb method, const UrlTarget& target,
                                 const SessionClaims& session) = 0;
};

}  // namespace hokm::server
