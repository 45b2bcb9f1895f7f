#include "gameserver/match/AsioMatchLoop.h"

#include <algorithm>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>

namespace hokm::server {

AsioMatchLoop::AsioMatchLoop(boost::asio::io_context& io, std::size_t inputLimit, Clock clock)
    : clock_(std::move(clock)),
      strand_(boost::asio::make_strand(io)),
      timer_(strand_),
      start_(clock_()),
      inputLimit_(inputLimit) {}

bool AsioMatchLoop::Post(std::function<void()> work, bool bounded) {
    if (bounded) {
        std::size_t queued = boundedQueued_.load();
        do {
            if (queued >= inputLimit_) return false;
        } while (!boundedQueued_.compare_exchange_weak(queued, queued + 1));
    }
    boost::asio::post(strand_, [self = shared_from_this(), work = std::move(work), bounded] {
        if (bounded) --self->boundedQueued_;
        // Work sets timers from "now": the clock must not lag behind the last timer fired.
        self->CatchUp();
        work();
        self->Arm();
    });
    return true;
}

void AsioMatchLoop::Arm() {
    auto due = EarliestDue();
    if (!due) {
        if (armedFor_) timer_.cancel();
        armedFor_.reset();
        return;
    }
    if (armedFor_ && *armedFor_ == *due) return;
    armedFor_ = due;
    timer_.expires_at(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(*due)));
    std::weak_ptr<AsioMatchLoop> weak = weak_from_this();
    timer_.async_wait([weak](const boost::system::error_code& error) {
        if (error) return;  // re-armed or cancelled
        if (auto self = weak.lock()) self->OnTimer();
    });
}

double AsioMatchLoop::Elapsed() const { return std::chrono::duration<double>(clock_() - start_).count(); }

void AsioMatchLoop::CatchUp() {
    auto keep = owner_.lock();
    if (keep) RunDueUntil(Elapsed());
}

void AsioMatchLoop::OnTimer() {
    armedFor_.reset();
    auto keep = owner_.lock();
    if (!keep) return;
    double elapsed = Elapsed();
    auto due = EarliestDue();
    RunDueUntil(due ? std::max(elapsed, *due) : elapsed);
    Arm();
}

}  // namespace hokm::server
