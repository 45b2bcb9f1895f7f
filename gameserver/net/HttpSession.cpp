#include "gameserver/net/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/websocket.hpp>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/UrlTarget.h"
#include "gameserver/api/Uuid.h"
#include "gameserver/net/WsSession.h"

namespace hokm::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
}

HttpSession::HttpSession(net::ip::tcp::socket&& socket, SocketServices& services)
    : stream_(std::move(socket)), services_(services) {}

void HttpSession::Run() {
    net::dispatch(stream_.get_executor(), beast::bind_front_handler(&HttpSession::ReadRequest, shared_from_this()));
}

void HttpSession::ReadRequest() {
    parser_.emplace();
    parser_->body_limit(services_.config.httpBodyLimit);
    parser_->header_limit(kHeaderLimit);
    stream_.expires_after(std::chrono::milliseconds(services_.config.idleTimeoutMs));
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
}

void HttpSession::OnRead(beast::error_code ec, std::size_t) {
    if (ec == http::error::body_limit) {
        return Send(HttpApi::ErrorResponse(11, false, 413, static_cast<int>(ErrorCode::InvalidArgument),
                                           "Request body larger than " +
                                               std::to_string(services_.config.httpBodyLimit) + " bytes."));
    }
    if (ec == http::error::header_limit) {
        return Send(HttpApi::ErrorResponse(11, false, 431, static_cast<int>(ErrorCode::InvalidArgument),
                                           "Request headers too large."));
    }
    if (ec && std::string_view(ec.category().name()) == "beast.http" && ec != http::error::end_of_stream &&
        ec != http::error::partial_message) {
        return Send(HttpApi::ErrorResponse(11, false, 400, static_cast<int>(ErrorCode::InvalidArgument),
                                           "Malformed HTTP request."));
    }
    if (ec) return Shutdown();
    Request request = parser_->release();
    if (beast::websocket::is_upgrade(request)) return Upgrade(std::move(request));
    Send(services_.api.Handle(request));
}

void HttpSession::Upgrade(Request request) {
    const auto target = UrlTarget::Parse(std::string_view(request.target().data(), request.target().size()));
    if (!target) {
        // A bad %-escape or text that is not UTF-8, in the path or the query.
        return Send(HttpApi::ErrorResponse(request.version(), false, 400, static_cast<int>(ErrorCode::InvalidArgument),
                                           "Request target is not valid."));
    }
    if (target->Path() != "/ws") {
        return Send(HttpApi::ErrorResponse(request.version(), false, 404, static_cast<int>(ErrorCode::NotFound),
                                           "The realtime socket is at /ws."));
    }
    SessionClaims session;
    try {
        session = services_.accounts.Authorize(target->Param("token").value_or(""));
    } catch (const ApiError& e) {
        return Send(HttpApi::ErrorResponse(request.version(), false, e.HttpStatus(), static_cast<int>(e.Code()),
                                           e.what()));
    }
    Presence who{session.userId, NewUuid(), session.username};
    std::make_shared<WsSession>(std::move(stream_), services_, std::move(who))->Start(std::move(request));
}

void HttpSession::Send(Response response) {
    response_ = std::make_shared<Response>(std::move(response));
    const bool keepAlive = response_->keep_alive();
    http::async_write(stream_, *response_,
                      beast::bind_front_handler(&HttpSession::OnWrite, shared_from_this(), keepAlive));
}

void HttpSession::OnWrite(bool keepAlive, beast::error_code ec, std::size_t) {
    response_.reset();
    if (ec || !keepAlive) return Shutdown();
    ReadRequest();
}

void HttpSession::Shutdown() {
    beast::error_code ignored;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
}

}  // namespace hokm::server
