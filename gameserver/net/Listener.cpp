/*
 * Binds the port while being constructed, then accepts in a loop: every OnAccept starts a session
 * and asks for the next connection, or waits on the retry timer first after an error. The acceptor
 * and the timer share one strand, and Stop posts to it because it may be called from another
 * thread.
 */
#include "gameserver/net/Listener.h"

#include <boost/asio/strand.hpp>
#include <stdexcept>

#include "gameserver/net/HttpSession.h"
#include "platform/Log.h"

namespace hokm::server {

namespace net = boost::asio;
namespace beast = boost::beast;

Listener::Listener(net::io_context& io, const net::ip::tcp::endpoint& endpoint, SocketServices& services)
    : io_(io), acceptor_(net::make_strand(io)), retry_(acceptor_.get_executor()), services_(services) {
    // Each step runs only if the one before succeeded, so ec keeps the first failure for the
    // message.
    beast::error_code ec;
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + endpoint.address().to_string() + ":" +
                                 std::to_string(endpoint.port()) + ": " + ec.message());
    // Asked of the socket, because with port 0 the system picks a free one.
    port_ = acceptor_.local_endpoint().port();
}

void Listener::Run() { Accept(); }

void Listener::Stop() {
    net::post(acceptor_.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->acceptor_.close(ignored);
        self->retry_.cancel();
    });
}

void Listener::Accept() {
    acceptor_.async_accept(net::make_strand(io_), beast::bind_front_handler(&Listener::OnAccept, shared_from_this()));
}

void Listener::OnAccept(beast::error_code ec, net::ip::tcp::socket socket) {
    // The second test catches an accept that had already completed when Stop closed the acceptor.
    if (ec == net::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
        // Out of descriptors, say: wait a moment rather than spin.
        Log::Warning("accept failed: " + ec.message());
        retry_.expires_after(std::chrono::milliseconds(50));
        retry_.async_wait([self = shared_from_this()](beast::error_code waitError) {
            if (!waitError) self->Accept();
        });
        return;
    }
    beast::error_code ignored;
    socket.set_option(net::ip::tcp::no_delay(true), ignored);
    std::make_shared<HttpSession>(std::move(socket), services_)->Run();
    Accept();
}

}  // namespace hokm::server
