/*
 * Reads one request at a time from a TCP connection, has the API answer it on the handler pool,
 * writes the answer and reads again for as long as the response allows keep-alive. A websocket
 * upgrade leaves that loop: once the token is accepted, the stream moves into a WsSession. The
 * stream, parser and response are touched on the connection's strand only, so work done on the
 * pool posts its result back there. Each pending callback holds a shared_ptr to the session, which
 * therefore lives until a callback ends without starting another step.
 */
#include "gameserver/net/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/UrlTarget.h"
#include "gameserver/api/Uuid.h"
#include "gameserver/net/HttpReadError.h"
#include "gameserver/net/WsSession.h"

namespace hokm::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {
// In bytes, 16384 for the header section of one request; going over it ends in the 431 answer of
// OnRead.
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
}

HttpSession::HttpSession(net::ip::tcp::socket&& socket, SocketServices& services)
    : stream_(std::move(socket)), services_(services) {}

// Dispatched so that the first read already starts on the stream's strand, whichever thread
// accepted the socket.
void HttpSession::Run() {
    net::dispatch(stream_.get_executor(), beast::bind_front_handler(&HttpSession::ReadRequest, shared_from_this()));
}

void HttpSession::ReadRequest() {
    // A Beast parser takes in a single message, so each request needs a new one. buffer_ is kept,
    // because it may already hold the first bytes of the next request.
    parser_.emplace();
    parser_->body_limit(services_.config.httpBodyLimit);
    parser_->header_limit(kHeaderLimit);
    // Set once per request, so the same deadline also runs while the answer is written; the next
    // ReadRequest renews it.
    stream_.expires_after(std::chrono::milliseconds(services_.config.idleTimeoutMs));
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
}

void HttpSession::OnRead(beast::error_code ec, std::size_t) {
    if (ec) {
        switch (ClassifyHttpReadError(ec)) {
            case HttpReadError::BodyTooLarge:
                // With no parsed request to take a version from, 11 (HTTP/1.1) stands where
                // Upgrade passes request.version().
                return Send(HttpApi::ErrorResponse(11, false, 413, static_cast<int>(ErrorCode::InvalidArgument),
                                                   "Request body larger than " +
                                                       std::to_string(services_.config.httpBodyLimit) + " bytes."));
            case HttpReadError::HeadersTooLarge:
                return Send(HttpApi::ErrorResponse(11, false, 431, static_cast<int>(ErrorCode::InvalidArgument),
                                                   "Request headers too large."));
            case HttpReadError::Malformed:
                return Send(HttpApi::ErrorResponse(11, false, 400, static_cast<int>(ErrorCode::InvalidArgument),
                                                   "Malformed HTTP request."));
            case HttpReadError::Closed: return Shutdown();
        }
    }
    // No other read starts until the answer is written, so pipelined requests wait in buffer_ and
    // are answered in order.
    Request request = parser_->release();
    if (beast::websocket::is_upgrade(request)) return Upgrade(std::move(request));
    // Handled on the pool; the answer is written back on this connection's strand.
    services_.handlers.Post([self = shared_from_this(), request = std::move(request)] {
        Response response = self->services_.api.Handle(request);
        net::post(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
            self->Send(std::move(response));
        });
    });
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
    // The token's account is looked up on the pool; the upgrade continues on this strand.
    services_.handlers.Post([self = shared_from_this(), token = target->Param("token").value_or(""),
                             request = std::move(request)]() mutable {
        // The refusal is only built here and carried to the strand, since writing it from a pool
        // thread would race with the stream's other work.
        std::optional<Response> refusal;
        SessionClaims session;
        try {
            session = self->services_.accounts.Authorize(token);
        } catch (const ApiError& e) {
            refusal = HttpApi::ErrorResponse(request.version(), false, e.HttpStatus(), static_cast<int>(e.Code()), e.what());
        }
        net::post(self->stream_.get_executor(), [self, session = std::move(session), refusal = std::move(refusal),
                                                 request = std::move(request)]() mutable {
            if (refusal) return self->Send(std::move(*refusal));
            // A new UUID for each upgrade lets one user hold several sockets at once, each with
            // its own registry entry.
            Presence who{session.userId, NewUuid(), session.username};
            // The stream is moved away here, so nothing may use this HttpSession's stream_
            // afterwards; it starts no further step and goes away with this callback.
            std::make_shared<WsSession>(std::move(self->stream_), self->services_, std::move(who))->Start(std::move(request));
        });
    });
}

void HttpSession::Send(Response response) {
    // async_write only refers to the message, so the member keeps it alive until OnWrite.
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

// Ends only the sending side, so an answer already written can still reach the peer. The socket
// itself closes when the last shared_ptr to the session is dropped.
void HttpSession::Shutdown() {
    beast::error_code ignored;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
}

}  // namespace hokm::server
