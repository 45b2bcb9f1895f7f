/*
 * Drives one chat socket through coroutines on a single strand. Run connects, joins the room and
 * then passes each envelope it reads to Handle, which updates the shared statistics. The join
 * answer gives Handle the channel id and, on the first options.senders sockets, starts Write.
 * Write waits for the shared sending flag and then sends on a fixed schedule until stopped is set.
 */
#include "tools/hokm-load/ChatRoomPlayer.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>

#include "tools/hokm-load/HttpBasics.h"

namespace hokm::load {

namespace asio = boost::asio;
using asio::use_awaitable;
using nlohmann::json;

namespace {

// Steady time has an arbitrary zero, so a stamp means something only when sender and receiver read
// the same clock.
std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Options, statistics and run flags are held by reference and must outlive the coroutines.
ChatRoomPlayer::ChatRoomPlayer(Executor strand, const LoadOptions& options, LoadStats& stats, ChatRun& run, int index)
    : strand_(strand),
      options_(options),
      stats_(stats),
      run_(run),
      index_(index),
      socket_(std::make_shared<LoadSocket>(strand, options, stats)) {}

// The player must be owned by a shared_ptr, because Run takes its own reference with
// shared_from_this once its body starts.
void ChatRoomPlayer::Start(int delayMs) { asio::co_spawn(strand_, Run(delayMs), asio::detached); }

asio::awaitable<void> ChatRoomPlayer::Run(int delayMs) {
    auto self = shared_from_this();
    try {
        if (delayMs > 0) {
            asio::steady_timer wait(strand_, std::chrono::milliseconds(delayMs));
            co_await wait.async_wait(use_awaitable);
        }
        co_await socket_->Open("hokm-load-chat-" + Padded(index_), "lc" + Padded(index_));
        ++stats_.connected;
        socket_->Send({{"cid", "join"},
                       {"channel_join", {{"type", 1}, {"target", options_.room}, {"persistence", true}, {"hidden", true}}}});
        while (true) Handle(co_await socket_->Read());
    } catch (const std::exception& e) {
        // After stopped is set, a failing read is taken as the end of the run and not counted.
        if (!run_.stopped) stats_.Error("chat socket " + std::to_string(index_) + ": " + e.what());
    }
}

void ChatRoomPlayer::Handle(const json& envelope) {
    if (envelope.contains("error")) {
        stats_.Error("server: " + envelope["error"].value("message", std::string("?")));
    } else if (envelope.contains("channel")) {
        // Stored before Write is started, which puts it into each message.
        channelId_ = envelope["channel"].value("id", "");
        ++stats_.joined;
        if (index_ < options_.senders) asio::co_spawn(strand_, Write(), asio::detached);
    } else if (envelope.contains("channel_message_ack")) {
        ++stats_.chatAcked;
    } else if (envelope.contains("channel_message")) {
        // The content is JSON text inside the JSON envelope. With exceptions off, bad text gives a
        // non-object, so it ends up as the error about the send time.
        const json content = json::parse(envelope["channel_message"].value("content", ""), nullptr, false);
        const std::string text = content.is_object() ? content.value("msg", "") : "";
        const auto sentAt = text.rfind(':');
        if (sentAt == std::string::npos) return stats_.Error("a chat message without its send time");
        // "3:17:5000000" was sent at 5000000 ns; received at 7500000 ns, it counts as 2.5 ms.
        stats_.AddLatency(static_cast<double>(SteadyNs() - std::stoll(text.substr(sentAt + 1))) / 1e6);
        // Counts receipts, not messages: one message read by ten sockets adds ten.
        ++stats_.chatDelivered;
    }
}

asio::awaitable<void> ChatRoomPlayer::Write() {
    auto self = shared_from_this();
    asio::steady_timer timer(strand_);
    // Senders start together once every socket is in the room, each at its own offset within the interval.
    while (!run_.sending) {
        timer.expires_after(std::chrono::milliseconds(20));
        co_await timer.async_wait(use_awaitable);
    }
    // With an interval of 1000 ms and 4 senders, socket 1 starts after 250 ms and socket 3 after
    // 750 ms.
    auto next = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(options_.chatIntervalMs * index_ / std::max(1, options_.senders));
    for (int seq = 1; !run_.stopped; ++seq) {
        timer.expires_at(next);
        co_await timer.async_wait(use_awaitable);
        // The run may have stopped during the wait.
        if (run_.stopped) break;
        const std::string text = std::to_string(index_) + ":" + std::to_string(seq) + ":" + std::to_string(SteadyNs());
        socket_->Send({{"cid", "m"}, {"channel_message_send", {{"channel_id", channelId_}, {"content", json{{"msg", text}}.dump()}}}});
        // Counting from the planned time, not from now, keeps a late wake-up from shifting later
        // sends.
        next += std::chrono::milliseconds(options_.chatIntervalMs);
    }
}

}  // namespace hokm::load
