/*
 * Runs posted jobs on a set of threads sharing one io_context, or directly on the caller when
 * there are none. A lane keeps its own queue and occupies at most one pool job at a time, which
 * empties that queue, so different lanes can run in parallel.
 */
#include "gameserver/net/HandlerPool.h"

#include <exception>
#include <string>

#include <boost/asio/post.hpp>

#include "platform/Log.h"

namespace hokm::server {

namespace {

// An exception leaving a job would end a pool thread and the process with it, so it is logged
// here.
void RunJob(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        // A handler answers its own failures; this is only a backstop.
        Log::Error(std::string("handler failed: ") + e.what());
    }
}

}  // namespace

HandlerPool::HandlerPool(int threads) {
    if (threads <= 0) return;
    // The guard keeps run() from returning while no job is queued.
    work_.emplace(io_.get_executor());
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
}

HandlerPool::~HandlerPool() {
    // Dropping the guard lets run() return once the queue is empty; joining first would wait
    // forever.
    work_.reset();
    for (auto& thread : threads_) thread.join();
}

void HandlerPool::Post(std::function<void()> job) {
    if (threads_.empty()) return RunJob(job);
    boost::asio::post(io_, [job = std::move(job)] { RunJob(job); });
}

std::shared_ptr<HandlerPool::Lane> HandlerPool::MakeLane() { return std::shared_ptr<Lane>(new Lane(*this)); }

void HandlerPool::Lane::Post(std::function<void()> job) {
    if (pool_.threads_.empty()) return RunJob(job);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (draining_) return;
        draining_ = true;
    }
    // The shared pointer keeps the lane alive until its drain ends, even if the socket has let go
    // of it.
    pool_.Post([self = shared_from_this()] { self->Drain(); });
}

void HandlerPool::Lane::Drain() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                // Cleared under the same lock as the empty check; otherwise a job posted in
                // between would see a drain running and stay queued.
                draining_ = false;
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so a job may post to its own lane.
        RunJob(job);
    }
}

}  // namespace hokm::server
