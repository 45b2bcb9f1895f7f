#include "gameserver/net/HandlerPool.h"

#include <exception>
#include <string>

#include <boost/asio/post.hpp>

#include "platform/Log.h"

namespace hokm::server {

namespace {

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
    work_.emplace(io_.get_executor());
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
}

HandlerPool::~HandlerPool() {
    work_.reset();
    for (auto& thread : threads_) thread.join();
}

void HandlerPool::Post(std::function<void()> job) {
    if (threads_.empty()) return RunJob(job);
    boost::asio::post(io_, [job = std::move(job)] { RunJob(job); });
}

}  // namespace hokm::server
