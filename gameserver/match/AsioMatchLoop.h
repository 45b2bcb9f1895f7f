#pragma once
// The production loop: work runs on an asio strand, timers fire from one
// steady timer armed for the earliest of them.

#include <chrono>
#include <functional>
#include <memory>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include "gameserver/match/MatchLoop.h"

namespace hokm::server {

class AsioMatchLoop : public MatchLoop, public std::enable_shared_from_this<AsioMatchLoop> {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    AsioMatchLoop(boost::asio::io_context& io, std::size_t inputLimit, Clock clock = std::chrono::steady_clock::now);

    void Post(std::function<void()> work) override;

private:
    void Arm();
    void OnTimer();
    double Elapsed() const;

    Clock clock_;
    boost::asio::strand<boost::asio::io_context::executor_type> strand_;
    boost::asio::steady_timer timer_;
    std::chrono::steady_clock::time_point start_;
    std::optional<double> armedFor_;
    std::uint64_t armGeneration_ = 0;
};

}  // namespace hokm::server
