#pragma once
// A small blocking client of hokm-server for end-to-end tests: HTTP with
// keep-alive, and the realtime WebSocket. Every wait is bounded by a timeout on
// the I/O itself; nothing sleeps.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

namespace hokm::e2e {

struct HttpReply {
    unsigned status = 0;
    std::string body;
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
};

class HttpClient {
public:
    explicit HttpClient(unsigned short port);
    HttpReply Request(boost::beast::http::verb method, const std::string& target, const std::string& body = "",
                      const std::string& authorization = "");
    // Sends raw bytes and reads one response (for malformed requests).
    HttpReply Raw(const std::string& bytes);

    // POST /v2/account/authenticate/custom with the server key; returns the JSON answer.
    nlohmann::json Authenticate(const std::string& serverKey, const std::string& customId);
    // POST /v2/rpc/{id} with a session; returns the decoded answer payload.
    nlohmann::json Rpc(const std::string& token, const std::string& id, const nlohmann::json& payload = nullptr);

private:
    void Connect();
    HttpReply ReadReply();

    unsigned short port_;
    boost::asio::io_context io_;
    std::optional<boost::beast::tcp_stream> stream_;
    boost::beast::flat_buffer buffer_;
};

class WsClient {
public:
    explicit WsClient(unsigned short port);
    // False when the server refuses the upgrade.
    bool Connect(const std::string& token);
    void Send(const std::string& text);
    // The next text frame, or nothing on close or timeout.
    std::optional<std::string> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::optional<nlohmann::json> ReadJson(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Reads until a message has `key` at top level; nothing on close or timeout.
    std::optional<nlohmann::json> ReadUntilKey(const std::string& key,
                                               std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool Closed() const { return closed_; }
    boost::beast::websocket::close_reason CloseReason() const;

private:
    unsigned short port_;
    boost::asio::io_context io_;
    std::unique_ptr<boost::beast::websocket::stream<boost::beast::tcp_stream>> ws_;
    boost::beast::flat_buffer buffer_;
    bool closed_ = false;
};

}  // namespace hokm::e2e
