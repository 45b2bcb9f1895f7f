#pragma once
// Runs the HTTP and procedure handlers on threads of their own: their database
// work (a commit may wait for the disk) must never stall the network threads,
// which carry every match's messages.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace hokm::server {

class HandlerPool {
public:
    // Jobs posted to one lane run one at a time, in the order posted: one socket's
    // procedures and channel messages keep the order they were sent in. A lane holds
    // nothing of the pool's own, so it may outlive the pool (a socket the network
    // drops late); it must not be posted to once the pool is gone.
    class Lane : public std::enable_shared_from_this<Lane> {
    public:
        void Post(std::function<void()> job);

    private:
        friend class HandlerPool;
        explicit Lane(HandlerPool& pool) : pool_(pool) {}
        void Drain();

        HandlerPool& pool_;
        std::mutex mutex_;
        std::deque<std::function<void()>> queue_;
        bool draining_ = false;  // a drain is posted or running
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
