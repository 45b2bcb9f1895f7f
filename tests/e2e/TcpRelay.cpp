/*
 * Forwards bytes between loopback clients and a target port on one background thread. Accept takes
 * a connection, opens its own to the target and starts Forward once for each direction, then waits
 * for the next client. Forward alternates one read with one full write, so bytes stay in order and
 * its buffer is not reused early. The pending handlers hold the shared Link, which keeps both
 * sockets and buffers alive.
 */
#include "TcpRelay.h"

#include <array>

#include <boost/asio/write.hpp>

namespace hokm::e2e {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct TcpRelay::Link {
    explicit Link(asio::io_context& io) : client(io), server(io) {}
    tcp::socket client;
    tcp::socket server;
    std::array<char, 16 * 1024> up{};
    std::array<char, 16 * 1024> down{};
};

TcpRelay::TcpRelay(unsigned short target, Watch watch)
    : target_(target), watch_(std::move(watch)), acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    Accept();
    thread_ = std::thread([this] { io_.run(); });
}

TcpRelay::~TcpRelay() {
    // Stopping ends run even with reads pending; the thread must be joined before the members it
    // uses go.
    io_.stop();
    thread_.join();
}

void TcpRelay::Accept() {
    auto link = std::make_shared<Link>(io_);
    acceptor_.async_accept(link->client, [this, link](boost::system::error_code ec) {
        if (ec) return;
        link->server.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), target_), ec);
        if (!ec) {
            Forward(link, true);
            Forward(link, false);
        }
        Accept();
    });
}

void TcpRelay::Forward(const std::shared_ptr<Link>& link, bool fromClient) {
    tcp::socket& from = fromClient ? link->client : link->server;
    auto& buffer = fromClient ? link->up : link->down;
    from.async_read_some(asio::buffer(buffer), [this, link, fromClient, &buffer](boost::system::error_code ec, std::size_t n) {
        if (ec || cut_) return;  // cut: nothing more read or written, nothing closed
        if (fromClient && watch_) watch_(std::string_view(buffer.data(), n));
        tcp::socket& to = fromClient ? link->server : link->client;
        asio::async_write(to, asio::buffer(buffer.data(), n), [this, link, fromClient](boost::system::error_code ec2, std::size_t) {
            if (!ec2) Forward(link, fromClient);
        });
    });
}

}  // namespace hokm::e2e
