/*
 * Carries one player's traffic in two stages: a short HTTP exchange yields a token, and the
 * websocket handshake then presents it in its URL. Open has to finish before Send or Read can
 * work. Sending is a queue drained by one Writer coroutine, which Send starts when none is
 * running, while Read loops in the caller's own coroutine. The queue, the writing_ flag and the
 * read buffer have no lock, so calls must be made on the strand.
 */
#include "tools/hokm-load/LoadSocket.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "tools/hokm-load/HttpBasics.h"

namespace hokm::load {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::use_awaitable;
using nlohmann::json;

LoadSocket::LoadSocket(Executor strand, const LoadOptions& options, LoadStats& stats)
    : strand_(strand), options_(options), stats_(stats), ws_(strand) {}

asio::awaitable<void> LoadSocket::Open(const std::string& customId, const std::string& username) {
    const std::string token = co_await Authenticate(customId, username);
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(30));
    co_await beast::get_lowest_layer(ws_).async_connect(Endpoint(options_), use_awaitable);
    // The 30 s limit was for connecting; left on, it would cut the open socket later. The
    // websocket's own timeouts take over, set before the handshake so that they cover it too.
    beast::get_lowest_layer(ws_).expires_never();
    // Small frames back to back: without this, Nagle and delayed acks hold some for 40 ms.
    beast::get_lowest_layer(ws_).socket().set_option(asio::ip::tcp::no_delay(true));
    ws_.set_option(beast::websocket::stream_base::timeout::suggested(beast::role_type::client));
    co_await ws_.async_handshake(options_.host + ":" + std::to_string(options_.port), "/ws?token=" + token, use_awaitable);
    ws_.text(true);
}

asio::awaitable<std::string> LoadSocket::Authenticate(const std::string& customId, const std::string& username) {
    beast::tcp_stream stream(strand_);
    // One deadline for connect, write and read together, as it is not renewed in between.
    stream.expires_after(std::chrono::seconds(30));
    co_await stream.async_connect(Endpoint(options_), use_awaitable);
    std::string target = "/v2/account/authenticate/custom?create=true&username=" + username;
    http::request<http::string_body> request{http::verb::post, target, 11};
    request.set(http::field::host, options_.host + ":" + std::to_string(options_.port));
    request.set(http::field::authorization, "Basic " + Base64(options_.serverKey + ":"));
    request.set(http::field::content_type, "application/json");
    request.body() = json{{"id", customId}}.dump();
    request.prepare_payload();
    co_await http::async_write(stream, request, use_awaitable);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    co_await http::async_read(stream, buffer, response, use_awaitable);
    beast::error_code ignored;
    // The answer is already read, so a failed shutdown changes nothing.
    stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    // Parsing without exceptions turns a body that is not JSON into a discarded value, which fails
    // is_object() and is reported with the status.
    json body = json::parse(response.body(), nullptr, false);
    if (response.result() != http::status::ok || !body.is_object() || !body.contains("token")) {
        throw std::runtime_error("authentication failed: " + std::to_string(response.result_int()) + " " + response.body());
    }
    co_return body["token"].get<std::string>();
}

void LoadSocket::Send(const json& envelope) {
    outbox_.push_back(envelope.dump());
    ++stats_.messagesSent;
    if (!writing_) {
        // Set here and not in Writer: a second Send before the coroutine starts would spawn
        // another, and the stream allows one write at a time.
        writing_ = true;
        asio::co_spawn(strand_, Writer(), asio::detached);
    }
}

asio::awaitable<void> LoadSocket::Writer() {
    // Keeps the object alive while writes are pending, so it must be owned by a shared_ptr.
    auto self = shared_from_this();
    try {
        while (!outbox_.empty()) {
            // asio::buffer only points at the text, so a local holds it until the write completes.
            std::string text = std::move(outbox_.front());
            outbox_.pop_front();
            co_await ws_.async_write(asio::buffer(text), use_awaitable);
        }
    } catch (const std::exception& e) {
        stats_.Error(std::string("write: ") + e.what());
    }
    writing_ = false;
}

asio::awaitable<json> LoadSocket::Read() {
    for (;;) {
        co_await ws_.async_read(buffer_, use_awaitable);
        ++stats_.messagesReceived;
        json envelope = json::parse(beast::buffers_to_string(buffer_.data()), nullptr, false);
        // The buffer is a member and reads append to it; without this the next frame would be
        // parsed together with this one.
        buffer_.consume(buffer_.size());
        if (envelope.is_object()) co_return envelope;
        stats_.Error("a frame that is not a JSON object");
    }
}

}  // namespace hokm::load
