/*
 * Builds the HTTP requests for the server, sends them over a kept-alive connection and unwraps the
 * answers. RpcRequest and AuthenticationRequest choose the path, authorization and body, and both
 * go through MakeRequest. Exchange sends the request and returns the answer's body, which
 * RpcAnswer decodes for procedure calls.
 */
#include "tools/hokm-load/HttpBasics.h"

#include <chrono>

#include <boost/asio/use_awaitable.hpp>

namespace hokm::load {

namespace http = boost::beast::http;

std::string Base64(const std::string& in) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended where char is signed, which
        // would spoil the higher bits.
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
    }
    // One byte left: "a" (0x61) splits into 24 and 16, giving "YQ==".
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        // Two bytes left: "a:" splits into 24, 19 and 40, giving "YTo=".
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

boost::asio::ip::tcp::endpoint Endpoint(const LoadOptions& o) {
    return {boost::asio::ip::make_address_v4(o.host), static_cast<unsigned short>(o.port)};
}

std::string Padded(int index) {
    std::string digits = std::to_string(index);
    // 42 gives "000042" and 1234567 stays whole; the size test keeps the unsigned subtraction from
    // wrapping.
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

HttpRequest MakeRequest(const LoadOptions& options, const std::string& target, const std::string& authorization,
                        const std::string& body) {
    HttpRequest request{http::verb::post, target, 11};
    request.set(http::field::host, options.host + ":" + std::to_string(options.port));
    request.set(http::field::authorization, authorization);
    request.set(http::field::content_type, "application/json");
    request.keep_alive(true);
    request.body() = body;
    // Sets Content-Length from the body, so it must come after the body is assigned.
    request.prepare_payload();
    return request;
}

HttpRequest RpcRequest(const LoadOptions& options, const std::string& token, const std::string& id,
                       const nlohmann::json& payload) {
    // The payload is dumped twice, making the body a JSON string that holds JSON text; a null
    // payload sends an empty body.
    return MakeRequest(options, "/v2/rpc/" + id, "Bearer " + token,
                       payload.is_null() ? "" : nlohmann::json(payload.dump()).dump());
}

HttpRequest AuthenticationRequest(const LoadOptions& options, const std::string& customId) {
    return MakeRequest(options, "/v2/account/authenticate/custom?create=true", "Basic " + Base64(options.serverKey + ":"),
                       nlohmann::json{{"id", customId}}.dump());
}

boost::asio::awaitable<std::string> Exchange(HttpConnection& c, HttpRequest& request) {
    // One 60-second limit covers the write and the read together, renewed for each exchange.
    c.stream.expires_after(std::chrono::seconds(60));
    co_await http::async_write(c.stream, request, boost::asio::use_awaitable);
    http::response<http::string_body> response;
    // The buffer lives in the connection because a read may take in bytes that belong to the next
    // response.
    co_await http::async_read(c.stream, c.buffer, response, boost::asio::use_awaitable);
    if (response.result() != http::status::ok)
        throw std::runtime_error(std::string(request.target()) + ": " + std::to_string(response.result_int()) + " " +
                                 response.body());
    co_return response.body();
}

nlohmann::json RpcAnswer(const std::string& body) {
    // Two parses, since payload is itself JSON text; malformed JSON or a payload that is not a
    // string throws.
    return nlohmann::json::parse(nlohmann::json::parse(body)["payload"].get<std::string>());
}

}  // namespace hokm::load
