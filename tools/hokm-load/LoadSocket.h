#pragma once
// One simulated player's connection: authenticates over HTTP with its own device
// id, opens the realtime socket, writes queued envelopes in order and reads
// frames as JSON. Lives on its owner's strand.

#include <utility>  // before asio's coroutine support, which uses std::exchange

#include <deque>
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <nlohmann/json.hpp>

#include "tools/hokm-load/LoadOptions.h"
#include "tools/hokm-load/LoadStats.h"

namespace hokm::load {

class LoadSocket : public std::enable_shared_from_this<LoadSocket> {
public:
    using Executor = boost::asio::any_io_executor;

    LoadSocket(Executor strand, const LoadOptions& options, LoadStats& stats);

    // Authenticates as `customId` (creating the account with `username`) and connects the socket.
    boost::asio::awaitable<void> Open(const std::string& customId, const std::string& username);
    // Queues one envelope; envelopes go out in the order sent.
    void Send(const nlohmann::json& envelope);
    // The next frame; a frame that is not a JSON object counts as an error and is skipped.
    boost::asio::awaitable<nlohmann::json> Read();

private:
    boost::asio::awaitable<std::string> Authenticate(const std::string& customId, const std::string& username);
    boost::asio::awaitable<void> Writer();

    Executor strand_;
    const LoadOptions& options_;
    LoadStats& stats_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
};

}  // namespace hokm::load
