#pragma once
// Runs the HTTP and procedure handlers on threads of their own: their database
// work (a commit may wait for the disk) must never stall the network threads,
// which carry every match's messages.

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace hokm::server {

class HandlerPool {
public:
    // With no threads every job runs at once on the caller's thread (tests).
    explicit HandlerPool(int threads);
    // Runs what is queued, then stops.
    ~HandlerPool();
    HandlerPool(const HandlerPool&) = delete;
    HandlerPool& operator=(const HandlerPool&) = delete;

    void Post(std::function<void()> job);

private:
    boost::asio::io_context io_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::vector<std::thread> threads_;
};

}  // namespace hokm::server
