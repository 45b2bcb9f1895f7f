#pragma once
// Small pieces both the match players and the daily-claim burst use to reach the server.

#include <utility>  // before asio's coroutine support, which uses std::exchange

#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "tools/hokm-load/LoadOptions.h"

namespace hokm::load {

// One kept-alive HTTP connection to the server.
struct HttpConnection {
    // Room for 64 KiB a read: beast reads no more than the buffer holds, 512 bytes when it starts empty.
    explicit HttpConnection(boost::asio::any_io_executor executor) : stream(std::move(executor)) { buffer.reserve(1 << 16); }
    boost::beast::tcp_stream stream;
    boost::beast::flat_buffer buffer;
};
using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

// g++ 12 mishandles temporaries and braced lists in a coroutine's co_await expressions: coroutines
// pass only named objects, and requests and answers are made by these plain functions.
HttpRequest MakeRequest(const LoadOptions& options, const std::string& target, const std::string& authorization,
                        const std::string& body);
HttpRequest RpcRequest(const LoadOptions& options, const std::string& token, const std::string& id,
                       const nlohmann::json& payload = nullptr);
HttpRequest AuthenticationRequest(const LoadOptions& options, const std::string& customId);
// Sends the request on the kept-alive connection; the answer's body, when the status is 200 (else throws).
boost::asio::awaitable<std::string> Exchange(HttpConnection& c, HttpRequest& request);
// The decoded payload of a procedure's answer body.
nlohmann::json RpcAnswer(const std::string& body);

std::string Base64(const std::string& in);
boost::asio::ip::tcp::endpoint Endpoint(const LoadOptions& options);
// The index with at least six digits, as in custom ids and user names.
std::string Padded(int index);

}  // namespace hokm::load
