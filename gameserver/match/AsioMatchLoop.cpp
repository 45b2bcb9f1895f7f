#include "gameserver/match/AsioMatchLoop.h"

#include <algorithm>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>

namespace hokm::server {

namespace {
constexpr double kWakeSlackSeconds = 0.0005;
}  // namespace

AsioMatchLoop::AsioMatchLoop(boost::asio::io_context& io, std::size_t inputLimit, Clock clock)
    : MatchLoop(inputLimit), clock_(std::move(clock)), strand_(boost::asio::make_strand(io)), timer_(strand_), start_(clock_()) {}

void AsioMatchLoop::Post(std::function<void()> work) {
    boost::asio::post(strand_, [self = shared_from_this(), work = std::move(work)] {
        auto keep = self->Owner();
        if (!keep) return;  // its owner is gone: nothing of it may run
        // Work sets timers from "now": the clock must not lag behind the last timer fired.
        self->RunDueUntil(self->Elapsed());
        work();
        self->Arm();
    });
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
    // A wait that had already completed when the timer was re-armed still
    // arrives without an error: the generation tells it apart.
    std::uint64_t generation = ++armGeneration_;
    timer_.async_wait([weak, generation](const boost::system::error_code& error) {
        if (error) return;  // re-armed or cancelled
        auto self = weak.lock();
        if (self && generation == self->armGeneration_) self->OnTimer();
    });
}

double AsioMatchLoop::Elapsed() const { return std::chrono::duration<double>(clock_() - start_).count(); }

void AsioMatchLoop::OnTimer() {
    armedFor_.reset();
    auto keep = Owner();
    if (!keep) return;
    // The steady timer may wake a hair early; never run a timer before its time otherwise.
    RunDueUntil(Elapsed() + kWakeSlackSeconds);
    Arm();
}

}  // namespace hokm::server
