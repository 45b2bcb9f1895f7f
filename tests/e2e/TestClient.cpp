/*
 * Blocking HTTP and WebSocket clients for tests, built on Boost.Beast over loopback. HttpClient
 * keeps one connection between requests and opens a new one when the last was closed; its RPC
 * calls wrap and unwrap JSON carried as a string. WsClient must connect before it sends or reads,
 * and reads one message at a time. Both start reads asynchronously and drive their own io_context
 * through RunUntil, so a silent server ends in a timeout instead of a hang. A WebSocket read that
 * times out also ends that connection.
 */
#include "TestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <stdexcept>

namespace hokm::e2e {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr auto kTimeout = std::chrono::seconds(10);

// Runs the io_context until `done` or the timeout.
void RunUntil(net::io_context& io, const bool& done, std::chrono::milliseconds timeout) {
    // An io_context that has run out of work stays stopped, and without restart a later
    // run_one_until would return at once without running the handler that sets done.
    io.restart();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done && std::chrono::steady_clock::now() < deadline) io.run_one_until(deadline);
}

std::string Base64(const std::string& text) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The count in bits is the number of bits waiting, less six, so a group is ready at 0 or more.
    // For "a" (97), bits becomes 2 and 97 >> 2 = 24 gives Y; the two bits left over are shifted up
    // to 16 and give Q, and padding makes YQ==.
    int value = 0, bits = -6;
    for (unsigned char c : text) {
        value = (value << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(alphabet[(value >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    if (bits > -6) out.push_back(alphabet[((value << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

}  // namespace

HttpClient::HttpClient(unsigned short port) : port_(port) {}

void HttpClient::Connect() {
    stream_.emplace(io_);
    stream_->expires_after(kTimeout);
    stream_->connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port_));
}

HttpReply HttpClient::ReadReply() {
    http::response<http::string_body> response;
    bool done = false;
    beast::error_code error;
    stream_->expires_after(kTimeout);
    http::async_read(*stream_, buffer_, response, [&](beast::error_code ec, std::size_t) {
        error = ec;
        done = true;
    });
    RunUntil(io_, done, kTimeout);
    if (!done || error) {
        stream_.reset();
        throw std::runtime_error("no HTTP response: " + error.message());
    }
    // A connection the server will not keep open is dropped now, so the next Request opens a fresh
    // one.
    if (!response.keep_alive()) stream_.reset();
    return {response.result_int(), response.body()};
}

HttpReply HttpClient::Request(http::verb method, const std::string& target, const std::string& body,
                              const std::string& authorization) {
    if (!stream_) Connect();
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!authorization.empty()) request.set(http::field::authorization, authorization);
    request.body() = body;
    request.prepare_payload();
    beast::error_code error;
    http::write(*stream_, request, error);
    if (error) {  // the server may have closed an idle keep-alive connection
        // The request is sent once more on a new connection; a second failure throws.
        Connect();
        http::write(*stream_, request);
    }
    return ReadReply();
}

HttpReply HttpClient::Raw(const std::string& bytes) {
    Connect();
    net::write(stream_->socket(), net::buffer(bytes));
    return ReadReply();
}

nlohmann::json HttpClient::Authenticate(const std::string& serverKey, const std::string& customId) {
    const HttpReply reply = Request(http::verb::post, "/v2/account/authenticate/custom?create=true",
                                    nlohmann::json{{"id", customId}}.dump(), "Basic " + Base64(serverKey + ":"));
    if (reply.status != 200) throw std::runtime_error("authentication failed: " + reply.body);
    return reply.Json();
}

nlohmann::json HttpClient::Rpc(const std::string& token, const std::string& id, const nlohmann::json& payload) {
    // The payload is dumped twice because the body is a JSON string that holds JSON; a null
    // payload sends an empty body. The reply is unwrapped the same way below.
    const std::string body = payload.is_null() ? "" : nlohmann::json(payload.dump()).dump();
    const HttpReply reply = Request(http::verb::post, "/v2/rpc/" + id, body, "Bearer " + token);
    if (reply.status != 200) throw std::runtime_error(id + " failed: " + reply.body);
    return nlohmann::json::parse(reply.Json()["payload"].get<std::string>());
}

WsClient::WsClient(unsigned short port) : port_(port) {}

bool WsClient::Connect(const std::string& token) {
    ws_ = std::make_unique<websocket::stream<beast::tcp_stream>>(io_);
    auto& lowest = beast::get_lowest_layer(*ws_);
    lowest.expires_after(kTimeout);
    lowest.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port_));
    beast::error_code error;
    ws_->handshake("127.0.0.1", "/ws?token=" + token, error);
    // Ends the ten-second limit set above, which would otherwise also cut off later reads; Read
    // uses its own timeout.
    lowest.expires_never();
    return !error;
}

void WsClient::Send(const std::string& text) {
    ws_->text(true);
    ws_->write(net::buffer(text));
}

std::optional<std::string> WsClient::Read(std::chrono::milliseconds timeout) {
    if (closed_) return std::nullopt;
    bool done = false;
    beast::error_code error;
    ws_->async_read(buffer_, [&](beast::error_code ec, std::size_t) {
        error = ec;
        done = true;
    });
    RunUntil(io_, done, timeout);
    if (!done) {
        // Give up on this read: closing the socket completes it.
        beast::get_lowest_layer(*ws_).socket().close();
        // The handler writes to done and error, which are locals, so it is given a chance to run
        // before they go out of scope.
        RunUntil(io_, done, std::chrono::seconds(1));
        closed_ = true;
        return std::nullopt;
    }
    if (error) {
        closed_ = true;
        return std::nullopt;
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    // Emptied so the next message is not appended to this one.
    buffer_.consume(buffer_.size());
    return text;
}

std::optional<nlohmann::json> WsClient::ReadJson(std::chrono::milliseconds timeout) {
    const auto text = Read(timeout);
    if (!text) return std::nullopt;
    return nlohmann::json::parse(*text);
}

std::optional<nlohmann::json> WsClient::ReadUntilKey(const std::string& key, std::chrono::milliseconds timeout) {
    // One deadline covers all skipped messages: with 10 s given and 4 s spent on others, the next
    // read gets 6 s.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto message = ReadJson(left);
        if (!message) return std::nullopt;
        if (message->contains(key)) return message;
    }
}

websocket::close_reason WsClient::CloseReason() const { return ws_->reason(); }

}  // namespace hokm::e2e
