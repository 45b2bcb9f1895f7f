#pragma once
// One HTTP connection: keep-alive requests with size limits into the HTTP API,
// or the upgrade of GET /ws?token=... to a realtime socket.

#include <memory>
#include <optional>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "gameserver/net/SocketServices.h"

namespace hokm::server {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket&& socket, SocketServices& services);
    void Run();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void ReadRequest();
    void OnRead(boost::beast::error_code ec, std::size_t bytes);
    void Upgrade(Request request);
    void Send(Response response);
    void OnWrite(bool keepAlive, boost::beast::error_code ec, std::size_t bytes);
    void Shutdown();

    boost::beast::tcp_stream stream_;
    SocketServices& services_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::shared_ptr<Response> response_;
};

}  // namespace hokm::server
