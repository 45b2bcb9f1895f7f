#pragma once
// A TCP relay for tests: a free loopback port whose every connection is forwarded both ways to
// a target port, on the relay's own thread. A test may watch what the clients send (called on
// the relay's thread before the bytes go on), and may cut every connection: from then on
// nothing passes either way and neither side is closed, as when a network vanishes.

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace hokm::e2e {

class TcpRelay {
public:
    using Watch = std::function<void(std::string_view fromClient)>;
    explicit TcpRelay(unsigned short target, Watch watch = {});
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    unsigned short Port() const { return port_; }
    void Cut() { cut_ = true; }

private:
    struct Link;
    void Accept();
    void Forward(const std::shared_ptr<Link>& link, bool fromClient);

    unsigned short target_;
    Watch watch_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::atomic<bool> cut_{false};
    std::thread thread_;
};

}  // namespace hokm::e2e
