/*
 * Runs one websocket: frames are read in chunks, joined into messages, checked for size, rate and
 * type, and handed to the router, while outgoing text waits in a queue that is written one frame
 * at a time. The state has no lock, because everything runs on the stream's strand; Deliver and
 * Close may come from any thread and post there. closing_ stops new reads and new output,
 * pendingClose_ holds the close frame until the queue is empty, and finished_ marks that the
 * departure was reported.
 */
#include "gameserver/net/WsSession.h"

#include <chrono>

#include "gameserver/match/Envelopes.h"
#include "gameserver/match/MatchHub.h"
#include "platform/Log.h"

namespace hokm::server {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;

namespace {
constexpr std::size_t kReadChunk = 16 * 1024;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

WsSession::WsSession(beast::tcp_stream&& stream, SocketServices& services, Presence who)
    : ws_(std::move(stream)),
      services_(services),
      who_(std::move(who)),
      limiter_(services.config.wsMessagesPerSecond, services.config.wsBurst),
      lane_(services.handlers.MakeLane()) {}

void WsSession::Start(beast::http::request<beast::http::string_body> upgrade) {
    // The websocket stream brings its own timeouts; the deadline left over from the HTTP request
    // would otherwise cut the socket off.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(30);
    // A half-open socket (the peer's network gone without a FIN) reads nothing: a ping at half
    // the timeout, unanswered, ends it at the timeout, and the seat's grace starts as for a close.
    timeouts.idle_timeout = std::chrono::milliseconds(services_.config.realtimeIdleTimeoutMs);
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(beast::http::field::server, "hokm-server"); }));
    // The own check below closes with a readable reason; this is only a backstop.
    ws_.read_message_max(services_.config.wsMessageLimit * 16);
    ws_.text(true);
    ws_.async_accept(upgrade, beast::bind_front_handler(&WsSession::OnAccept, shared_from_this()));
}

void WsSession::OnAccept(beast::error_code ec) {
    // A failed handshake was never registered, so there is nothing for Finish to undo.
    if (ec) return;
    services_.registry.Add(shared_from_this());
    ReadMore();
}

void WsSession::ReadMore() {
    if (closing_) return;
    // Reading in chunks lets OnRead check the size before a message is complete, so the buffer
    // passes the limit by one chunk at most.
    ws_.async_read_some(buffer_, kReadChunk, beast::bind_front_handler(&WsSession::OnRead, shared_from_this()));
}

void WsSession::OnRead(beast::error_code ec, std::size_t) {
    if (ec) return Finish();
    if (buffer_.size() > services_.config.wsMessageLimit) {
        buffer_.clear();
        const std::string reason =
            "message larger than " + std::to_string(services_.config.wsMessageLimit) + " bytes";
        // Queued before the close is requested, because Enqueue drops whatever comes once closing_
        // is set.
        Enqueue(envelopes::Error("", RealtimeError::BadInput, "Message too large: " + reason + "; closing."));
        return CloseAfterWrites(websocket::close_code::too_big, reason);
    }
    if (!ws_.is_message_done()) return ReadMore();
    OnMessage();
    ReadMore();
}

void WsSession::OnMessage() {
    const bool text = ws_.got_text();
    std::string message = beast::buffers_to_string(buffer_.data());
    buffer_.clear();
    // Tested before the type, so binary messages use up the allowance too.
    if (!limiter_.Allow(SteadySeconds())) {
        Enqueue(envelopes::Error("", RealtimeError::RateLimited, "Too many messages; closing the connection."));
        return CloseAfterWrites(websocket::close_code::policy_error, "message rate limit exceeded");
    }
    if (!text) {
        Enqueue(envelopes::Error("", RealtimeError::UnrecognizedPayload, "Binary frames are not supported."));
        // The connection stays open here, unlike after a size or rate violation.
        return;
    }
    try {
        services_.router.Handle(who_, message, *lane_);
    } catch (const std::exception& e) {
        Log::Error(std::string("realtime message failed: ") + e.what());
        Enqueue(envelopes::Error("", RealtimeError::RuntimeError, "Internal server error."));
    }
}

void WsSession::Deliver(std::string text) {
    net::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
        self->Enqueue(std::move(text));
    });
}

void WsSession::Close(std::string reason) {
    net::post(ws_.get_executor(), [self = shared_from_this(), reason = std::move(reason)] {
        self->CloseAfterWrites(websocket::close_code::normal, reason);
    });
}

void WsSession::Enqueue(std::string text) {
    if (closing_ || finished_) return;
    // The frame being written still counts: with a limit of 2, one in flight and one waiting, the
    // next one closes the socket.
    if (queue_.size() >= services_.config.sendQueueLimit) {
        // The peer does not read; drop it rather than grow without bound.
        Log::Warning("closing a socket whose send queue is full: " + who_.userId);
        closing_ = true;
        beast::error_code ignored;
        // No close frame is tried, since it would have to wait behind the same stuck writes. The
        // pending read or write then fails and leads to Finish.
        beast::get_lowest_layer(ws_).socket().close(ignored);
        return;
    }
    queue_.push_back(std::move(text));
    if (!writing_) WriteNext();
}

void WsSession::WriteNext() {
    if (queue_.empty()) {
        writing_ = false;
        if (pendingClose_) {
            const auto reason = *pendingClose_;
            pendingClose_.reset();
            // Marks the close as the write in progress, so nothing else starts one beside it.
            writing_ = true;
            ws_.async_close(reason, [self = shared_from_this()](beast::error_code) { self->Finish(); });
        }
        return;
    }
    writing_ = true;
    // The buffer only points at the front string, which must stay in the queue until OnWrite
    // removes it.
    ws_.async_write(net::buffer(queue_.front()), beast::bind_front_handler(&WsSession::OnWrite, shared_from_this()));
}

void WsSession::OnWrite(beast::error_code ec, std::size_t) {
    if (ec) {
        closing_ = true;
        return Finish();
    }
    queue_.pop_front();
    WriteNext();
}

void WsSession::CloseAfterWrites(websocket::close_code code, const std::string& reason) {
    // The first close wins; a later code or reason is dropped.
    if (closing_) return;
    closing_ = true;
    pendingClose_ = websocket::close_reason(code, reason);
    // If a write is running, its OnWrite reaches WriteNext, which sends the close after the last
    // frame.
    if (!writing_) WriteNext();
}

void WsSession::Finish() {
    // A failed read, a failed write and a completed close can each arrive here, so only the first
    // one reports the departure.
    if (finished_) return;
    finished_ = true;
    services_.registry.Remove(who_.sessionId);
    if (services_.hub) services_.hub->SessionClosed(who_);
    if (services_.channels) services_.channels->SessionClosed(who_);
}

}  // namespace hokm::server
