#pragma once
// Runs the HTTP and procedure handlers on threads of their own: their database
// work (a commit may wait for the disk) must never stall the network threads,
// which carry every match's messages.

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>

namespace hokm::server {

class HandlerPool {
public:
    // Jobs posted to one lane run one at a time, in the order posted: one socket's
    // procedures and channel messages keep the order they were sent in.
    class Lane {
    public:
        void Post(std::function<void()> job);

    private:
        friend class HandlerPool;
        explicit Lane(std::optional<boost::asio::strand<boost::asio::io_context::executor_type>> strand)
            : strand_(std::move(strand)) {}
        std::optional<boost::asio::strand<boost::asio::io_context::executor_type>> strand_;  // none: at once
    };

    // With no threads every job runs at once on the caller's thread (tests).
    explicit HandlerPool(int threads);
    // Runs what is queued, then stops.
    ~HandlerPool();
    HandlerPool(const HandlerPool&) = delete;
    HandlerPool& operator=(const HandlerPool&) = delete;

    void Post(std::function<void()> job);
    std::shared_ptr<Lane> MakeLane();

private:
    boost::asio::io_context io_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::vector<std::thread> threads_;
};

}  // namespace hokm::server
