#pragma once
// One socket of the chat-room scenario: joins the room, and, if it is a sender,
// writes one message each interval once every socket has joined. Each message
// carries its send time, so every receiver measures its delivery.

#include <utility>  // before asio's coroutine support, which uses std::exchange

#include <atomic>
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>
#include <nlohmann/json.hpp>

#include "tools/hokm-load/LoadOptions.h"
#include "tools/hokm-load/LoadSocket.h"
#include "tools/hokm-load/LoadStats.h"

namespace hokm::load {

// Shared by all sockets of one run.
struct ChatRun {
    std::atomic<bool> sending{false};
    std::atomic<bool> stopped{false};
};

class ChatRoomPlayer : public std::enable_shared_from_this<ChatRoomPlayer> {
public:
    using Executor = boost::asio::any_io_executor;

    ChatRoomPlayer(Executor strand, const LoadOptions& options, LoadStats& stats, ChatRun& run, int index);
    void Start(int delayMs);

private:
    boost::asio::awaitable<void> Run(int delayMs);
    boost::asio::awaitable<void> Write();
    void Handle(const nlohmann::json& envelope);

    Executor strand_;
    const LoadOptions& options_;
    LoadStats& stats_;
    ChatRun& run_;
    int index_;
    std::shared_ptr<LoadSocket> socket_;
    std::string channelId_;
};

}  // namespace hokm::load
