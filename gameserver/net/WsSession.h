#pragma once
// One realtime socket: reads text frames (size and rate limited) into the
// envelope router and writes queued envelopes in order. Runs on its own strand.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "gameserver/api/RateLimiter.h"
#include "gameserver/net/RealtimeSession.h"
#include "gameserver/net/SocketServices.h"

namespace hokm::server {

class WsSession : public RealtimeSession, public std::enable_shared_from_this<WsSession> {
public:
    WsSession(boost::beast::tcp_stream&& stream, SocketServices& services, Presence who);

    void Start(boost::beast::http::request<boost::beast::http::string_body> upgrade);
    const Presence& Who() const override { return who_; }
    void Deliver(std::string text) override;
    void Close(std::string reason) override;

private:
    void OnAccept(boost::beast::error_code ec);
    void ReadMore();
    void OnRead(boost::beast::error_code ec, std::size_t bytes);
    void OnMessage();
    void Enqueue(std::string text);
    void WriteNext();
    void OnWrite(boost::beast::error_code ec, std::size_t bytes);
    // Sends what is queued, then closes with the reason.
    void CloseAfterWrites(boost::beast::websocket::close_code code, const std::string& reason);
    void Finish();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    SocketServices& services_;
    Presence who_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    RateLimiter limiter_;
    std::shared_ptr<HandlerPool::Lane> lane_;  // this socket's procedures and channel messages, in order
    std::optional<boost::beast::websocket::close_reason> pendingClose_;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace hokm::server
