/*
 * Turns one HTTP request into one JSON response. Handle parses the target and lets Route choose
 * the work by path and method; helpers report failure by throwing ApiError, which Handle turns
 * into an error response. Signing in and refreshing need the server key, the health check needs no
 * credentials, and the other endpoints need a bearer session, whose claims tell the services who
 * is calling.
 */
#include "gameserver/api/HttpApi.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/api/Base64Url.h"
#include "gameserver/api/UrlTarget.h"
#include "platform/Hmac.h"
#include "platform/Log.h"

namespace hokm::server {

namespace http = boost::beast::http;
using Json = nlohmann::json;

namespace {

const std::string kRpcPrefix = "/v2/rpc/";

// The result points into the request's own memory, so it must not outlive the request.
std::string_view View(boost::beast::string_view text) { return {text.data(), text.size()}; }

// A blank body counts as an empty object, so a caller that needs a field complains about that
// field and not about JSON syntax.
Json ParseBody(const std::string& body) {
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) return Json::object();
    // With exceptions turned off, bad JSON comes back as a discarded value, which becomes an
    // ApiError here instead of the generic 500.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) throw ApiError(ErrorCode::InvalidArgument, "Request body is not valid JSON.");
    return json;
}

std::string RequiredString(const Json& body, const char* key) {
    // The order matters: `contains` must succeed before the const operator[] is used, because that
    // operator doesn't allow a missing key.
    if (!body.is_object() || !body.contains(key) || !body[key].is_string())
        throw ApiError(ErrorCode::InvalidArgument, std::string("Body must be a JSON object with a string \"") + key +
                                                       "\".");
    return body[key].get<std::string>();
}

// Checks only the form of the number; the range 1 to 100 is enforced by NotificationService::List.
// So "0" and "9999" pass here and are refused there.
int ParseLimit(const UrlTarget& target) {
    const auto value = target.Param("limit");
    if (!value) return 100;
    // At most four digits and no sign, so stoi below can neither throw nor overflow.
    if (value->empty() || value->size() > 4 || value->find_first_not_of("0123456789") != std::string::npos)
        throw ApiError(ErrorCode::InvalidArgument, "limit must be between 1 and 100.");
    return std::stoi(*value);
}

// Reported with the NotFound code. Being noreturn, it can end a branch of Route without a return
// value.
[[noreturn]] void MethodNotAllowed() { throw ApiError(ErrorCode::NotFound, "Method not allowed for this path."); }

}  // namespace

// The services and `routes` are kept by reference or pointer and must outlive this object; the
// server key is copied. `routes` may be null, in which case Route skips it.
HttpApi::HttpApi(AccountService& accounts, NotificationService& notifications, const ProcedureCaller& procedures,
                 const std::string& serverKey, HttpRoutes* routes)
    : accounts_(accounts), notifications_(notifications), procedures_(procedures), serverKey_(serverKey),
      routes_(routes) {}

// Static, so an error can be answered without an HttpApi object. The text goes out under both
// "error" and "message".
HttpApi::Response HttpApi::ErrorResponse(unsigned version, bool keepAlive, int status, int code,
                                         const std::string& message) {
    Response response{static_cast<http::status>(status), version};
    response.set(http::field::content_type, "application/json");
    response.keep_alive(keepAlive);
    response.body() = Json{{"error", message}, {"message", message}, {"code", code}}.dump();
    // Sets the Content-Length from the body, so it has to follow the body's assignment.
    response.prepare_payload();
    return response;
}

HttpApi::Response HttpApi::Handle(const Request& request) {
    try {
        const auto target = UrlTarget::Parse(View(request.target()));
        if (!target) throw ApiError(ErrorCode::InvalidArgument, "Request target is not valid.");
        Response response{http::status::ok, request.version()};
        response.set(http::field::content_type, "application/json");
        response.keep_alive(request.keep_alive());
        // If Route throws, the half-built response is dropped and a catch block below builds a new
        // one.
        response.body() = Route(request, *target).dump();
        response.prepare_payload();
        return response;
    } catch (const ApiError& e) {
        return ErrorResponse(request.version(), request.keep_alive(), e.HttpStatus(), static_cast<int>(e.Code()),
                             e.what());
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets a fixed message.
        Log::Error(std::string("http request failed: ") + e.what());
        return ErrorResponse(request.version(), request.keep_alive(), 500, static_cast<int>(ErrorCode::Internal),
                             "Internal server error.");
    }
}

// Paths are compared after %-decoding and must match exactly, apart from the procedure prefix and
// what `routes_` accepts. A path without a match ends in NotFound.
Json HttpApi::Route(const Request& request, const UrlTarget& target) {
    const std::string& path = target.Path();
    const auto method = request.method();
    if (path == "/healthcheck") return Json::object();
    if (path == "/v2/account/authenticate/custom") {
        // The method is checked before the server key here, whereas the session endpoints below
        // check the caller first.
        if (method != http::verb::post) MethodNotAllowed();
        return Authenticate(request, target);
    }
    if (path == "/v2/account/session/refresh") {
        if (method != http::verb::post) MethodNotAllowed();
        return RefreshSession(request);
    }
    if (path == "/v2/account") {
        // Runs before the method is looked at, so a caller without a valid session gets the
        // authentication error whatever the method.
        const SessionClaims session = Bearer(request);
        if (method == http::verb::get) return accounts_.AccountJson(session.userId);
        if (method == http::verb::put) {
            accounts_.UpdateAccount(session.userId, ParseBody(request.body()));
            return Json::object();
        }
        if (method == http::verb::delete_) {
            accounts_.DeleteAccount(session.userId);
            return Json::object();
        }
        MethodNotAllowed();
    }
    if (path == "/v2/user") {
        // Called for its check alone; the claims aren't used, as the answer depends only on the
        // requested ids and names.
        const SessionClaims session = Bearer(request);
        if (method != http::verb::get) MethodNotAllowed();
        return accounts_.UsersJson(target.List("ids"), target.List("usernames"));
    }
    if (path == "/v2/notification") {
        const SessionClaims session = Bearer(request);
        // "cursor" wins over "cacheable_cursor", the name under which List returns it; with
        // neither, an empty cursor is passed.
        if (method == http::verb::get)
            return notifications_.List(session.userId, ParseLimit(target),
                                       target.Param("cursor").value_or(target.Param("cacheable_cursor").value_or("")));
        if (method == http::verb::delete_) {
            notifications_.Delete(session.userId, target.List("ids"));
            return Json::object();
        }
        MethodNotAllowed();
    }
    // The size check keeps a bare "/v2/rpc/" from calling a procedure with an empty id.
    if (path.rfind(kRpcPrefix, 0) == 0 && path.size() > kRpcPrefix.size()) {
        const SessionClaims session = Bearer(request);
        if (method != http::verb::post) MethodNotAllowed();
        return CallProcedure(request, path.substr(kRpcPrefix.size()), session);
    }
    // Serves is asked before Bearer, so an unknown path gives NotFound and not an authentication
    // error.
    if (routes_ && routes_->Serves(path)) return routes_->Route(method, target, Bearer(request));
    // The path is echoed into JSON, which dump can write because UrlTarget::Parse accepts only
    // valid UTF-8.
    throw ApiError(ErrorCode::NotFound, "No such endpoint: " + path);
}

// The key travels as the user name of HTTP Basic credentials, and the password is ignored: decoded
// text "abc:xyz" is compared as "abc". Without a colon the whole text is taken as the key.
void HttpApi::CheckServerKey(const Request& request) const {
    const std::string_view header = View(request[http::field::authorization]);
    const std::string prefix = "Basic ";
    // A missing header reads as empty text and fails here. The test also guarantees that the
    // header is long enough for the substr below, which would otherwise throw.
    if (header.substr(0, prefix.size()) != prefix)
        throw ApiError(ErrorCode::Unauthenticated, "Server key required (HTTP Basic authorization).");
    const auto decoded = Base64Decode(header.substr(prefix.size()));
    const std::string user = decoded ? decoded->substr(0, decoded->find(':')) : std::string();
    // The comparison takes the same time wherever the texts differ, so timing doesn't reveal how
    // much of a guess was right.
    if (!decoded || !ConstantTimeEquals(user, serverKey_))
        throw ApiError(ErrorCode::Unauthenticated, "Server key invalid.");
}

// The scheme is matched case-sensitively with one space; the rest of the header goes to the
// account service, which turns it into claims.
SessionClaims HttpApi::Bearer(const Request& request) const {
    const std::string_view header = View(request[http::field::authorization]);
    const std::string prefix = "Bearer ";
    if (header.substr(0, prefix.size()) != prefix)
        throw ApiError(ErrorCode::Unauthenticated, "Auth token required (Authorization: Bearer TOKEN).");
    return accounts_.Authorize(std::string(header.substr(prefix.size())));
}

Json HttpApi::Authenticate(const Request& request, const UrlTarget& target) {
    // Comes first so that a body is parsed only for callers that hold the server key.
    CheckServerKey(request);
    const Json body = ParseBody(request.body());
    const std::string customId = RequiredString(body, "id");
    // An absent "create" means true, and an absent "username" is passed as empty text.
    const AuthResult result = accounts_.AuthenticateCustom(customId, target.Flag("create", true),
                                                           target.Param("username").value_or(""));
    return {{"created", result.created}, {"token", result.token}, {"refresh_token", result.refreshToken}};
}

Json HttpApi::RefreshSession(const Request& request) {
    CheckServerKey(request);
    const AuthResult result = accounts_.Refresh(RequiredString(ParseBody(request.body()), "token"));
    // "created" is fixed at false, which gives the answer the same fields as Authenticate.
    return {{"created", false}, {"token", result.token}, {"refresh_token", result.refreshToken}};
}

Json HttpApi::CallProcedure(const Request& request, const std::string& id, const SessionClaims& session) {
    // The body is the payload text as a JSON string; any other JSON body is the payload itself.
    std::string payload;
    // A blank body leaves the payload empty; ParseBody alone would have made it an empty object.
    if (request.body().find_first_not_of(" \t\r\n") != std::string::npos) {
        const Json body = ParseBody(request.body());
        // A JSON string is unwrapped once. Other JSON is passed on as the original text and not
        // dumped again, so key order and spacing survive; parsing it still rejects malformed
        // input.
        payload = body.is_string() ? body.get<std::string>() : request.body();
    }
    return {{"id", id}, {"payload", procedures_.CallForSession(id, session, payload)}};
}

}  // namespace hokm::server
