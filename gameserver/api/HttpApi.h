#pragma once
// The HTTP JSON API: authentication, session refresh, the own account, users,
// notifications, procedures, and the paths of other subsystems (HttpRoutes: the
// social ones). Every answer is JSON; failures carry
// {"error", "message", "code"} with a matching HTTP status.

#include <string>

#include <boost/beast/http.hpp>

#include "gameserver/api/AccountService.h"
#include "gameserver/api/NotificationService.h"
#include "gameserver/api/HttpRoutes.h"
#include "gameserver/api/ProcedureCaller.h"

namespace hokm::server {

class UrlTarget;

class HttpApi {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    HttpApi(AccountService& accounts, NotificationService& notifications, const ProcedureCaller& procedures,
            const std::string& serverKey, HttpRoutes* routes = nullptr);

    Response Handle(const Request& request);
    static Response ErrorResponse(unsigned version, bool keepAlive, int status, int code, const std::string& message);

private:
    nlohmann::json Route(const Request& request, const UrlTarget& target);
    nlohmann::json Authenticate(const Request& request, const UrlTarget& target);
    nlohmann::json RefreshSession(const Request& request);
    nlohmann::json CallProcedure(const Request& request, const std::string& id, const SessionClaims& session);
    void CheckServerKey(const Request& request) const;
    SessionClaims Bearer(const Request& request) const;

    AccountService& accounts_;
    NotificationService& notifications_;
    const ProcedureCaller& procedures_;
    std::string serverKey_;
    HttpRoutes* routes_;
};

}  // namespace hokm::server
