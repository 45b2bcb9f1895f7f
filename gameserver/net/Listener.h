#pragma once
// Accepts connections on one address and hands each to an HttpSession on its own strand.

#include <memory>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "gameserver/net/SocketServices.h"

namespace hokm::server {

class Listener : public std::enable_shared_from_this<Listener> {
public:
    // Binds at once; throws with a clear message when the address cannot be used.
    Listener(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint, SocketServices& services);

    unsigned short Port() const { return port_; }
    void Run();
    void Stop();

private:
    void Accept();
    void OnAccept(boost::beast::error_code ec, boost::asio::ip::tcp::socket socket);

    boost::asio::io_context& io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    SocketServices& services_;
    unsigned short port_ = 0;
};

}  // namespace hokm::server
