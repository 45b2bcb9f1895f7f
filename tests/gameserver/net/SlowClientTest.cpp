#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <filesystem>
#include <future>
#include <thread>

#include "gameserver/api/TokenService.h"
#include "gameserver/net/ServerApp.h"

namespace hokm::server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The whole server in this process on 127.0.0.1:0, so a test can push
// envelopes at a socket directly.
class InProcessServer {
public:
    explicit InProcessServer(ServerConfig config) {
        char pattern[] = "/tmp/hokm-net-XXXXXX";
        config.dataDir = mkdtemp(pattern);
        config.listenPort = 0;
        config.serverKey = "key";
        config.tokenSecret = "secret";
        dataDir_ = config.dataDir;
        app_ = std::make_unique<ServerApp>(config);
        thread_ = std::thread([this] { app_->Run(); });
    }
    ~InProcessServer() {
        net::post(app_->Io(), [this] { app_->Stop(); });
        thread_.join();
        app_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    ServerApp& App() { return *app_; }

    std::string Token(const std::string& device) {
        net::io_context io;
        beast::tcp_stream stream(io);
        stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), app_->Port()));
        http::request<http::string_body> request{http::verb::post, "/v2/account/authenticate/custom", 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::authorization, "Basic a2V5Og==");  // "key:"
        request.body() = R"({"id":")" + device + R"("})";
        request.prepare_payload();
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        return nlohmann::json::parse(response.body())["token"];
    }

private:
    std::string dataDir_;
    std::unique_ptr<ServerApp> app_;
    std::thread thread_;
};

TEST(SlowClientTest, SocketWithMoreWaitingThanTheCapIsDroppedAndOthersCarryOn) {
    ServerConfig config;
    config.sendQueueLimit = 8;
    config.threads = 1;
    InProcessServer server(config);
    const std::string token = server.Token("device-slow");

    net::io_context io;
    websocket::stream<beast::tcp_stream> ws(io);
    beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.App().Port()));
    ws.handshake("127.0.0.1", "/ws?token=" + token);
    beast::flat_buffer buffer;
    ws.write(net::buffer(std::string(R"({"ping":{}})")));
    ws.read(buffer);  // the pong: the socket is registered by now
    buffer.clear();
    ASSERT_EQ(server.App().Sessions().Count(), 1u);

    // Far more than the cap and the socket buffers, sent while the client reads nothing.
    const std::string envelope = R"({"notifications":{"padding":")" + std::string(16 * 1024, 'x') + "\"}}";
    const int sent = 4000;
    const SystemUtcClock clock;
    const std::string userId = TokenService("secret", 60'000, clock).Check(token).claims.userId;
    for (int i = 0; i < sent; ++i) server.App().Sessions().SendToUser(userId, envelope);

    // The server keeps at most the cap waiting, then drops the socket. What it
    // wrote before the drop still arrives from the kernel's socket buffers (a
    // few MB on loopback, more the slower this loop), so the bound is far
    // below what was sent rather than the cap itself.
    int received = 0;
    beast::error_code error;
    while (!error) {
        ws.read(buffer, error);
        if (!error) ++received;
        buffer.clear();
    }
    EXPECT_LT(received, sent / 4);

    websocket::stream<beast::tcp_stream> other(io);
    beast::get_lowest_layer(other).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.App().Port()));
    other.handshake("127.0.0.1", "/ws?token=" + server.Token("device-other"));
    other.write(net::buffer(std::string(R"({"ping":{}})")));
    other.read(buffer);
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), R"({"pong":{}})");
}

TEST(SlowClientTest, AProcedureWaitingForTheDatabaseDoesNotHoldUpTheNetwork) {
    ServerConfig config;
    config.threads = 1;  // one network thread: a handler blocking on it would stall everything
    InProcessServer server(config);
    const std::string token = server.Token("device-patient");
    net::io_context io;
    websocket::stream<beast::tcp_stream> ws(io);
    beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.App().Port()));
    ws.handshake("127.0.0.1", "/ws?token=" + token);

    // The database is busy (a long commit, a disk sync) until released.
    std::promise<void> held, release;
    std::thread holder([&] {
        server.App().Database().Transaction([&] {
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();
    ws.write(net::buffer(std::string(R"({"cid":"1","rpc":{"id":"get_wallet_balance"}})")));
    ws.write(net::buffer(std::string(R"({"cid":"2","ping":{}})")));
    // One frame within five seconds; the read is abandoned (the socket closed) after that.
    beast::flat_buffer buffer;
    auto readFrame = [&] {
        bool done = false;
        ws.async_read(buffer, [&](beast::error_code, std::size_t) { done = true; });
        io.restart();
        io.run_for(std::chrono::seconds(5));
        if (!done) beast::get_lowest_layer(ws).close();
        return done;
    };
    EXPECT_TRUE(readFrame()) << "no answer while the database was busy";
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), R"({"cid":"2","pong":{}})");
    buffer.clear();

    release.set_value();
    holder.join();
    ASSERT_TRUE(readFrame());
    EXPECT_EQ(nlohmann::json::parse(beast::buffers_to_string(buffer.data()))["cid"], "1") << "answered once free";
}

}  // namespace
}  // namespace hokm::server
