#pragma once
// Counters shared by all simulated players, and the latency samples.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace hokm::load {

class LoadStats {
public:
    std::atomic<std::uint64_t> messagesSent{0};
    std::atomic<std::uint64_t> messagesReceived{0};
    std::atomic<std::uint64_t> matchesDone{0};
    std::atomic<std::uint64_t> feesPaid{0};       // start_game answered with success
    std::atomic<std::uint64_t> seatsSettled{0};   // end_game answered with success
    std::atomic<std::uint64_t> errors{0};
    std::atomic<std::uint64_t> connected{0};
    std::atomic<std::uint64_t> cardsPlayed{0};
    std::atomic<std::uint64_t> seatStates{0};  // a seat dropped, turned bot or came back
    // The chat-room scenario.
    std::atomic<std::uint64_t> joined{0};
    std::atomic<std::uint64_t> chatAcked{0};
    std::atomic<std::uint64_t> chatDelivered{0};

    void AddLatency(double ms);
    // One error, with the first few described on stderr.
    void Error(const std::string& what);
    // Percentile (0..100) of the latency samples so far, in milliseconds; 0 without samples.
    double Percentile(double p);
    std::size_t Samples();
    // The same over the samples added since the previous call.
    double IntervalPercentile(double p);

private:
    std::mutex mutex_;
    std::vector<double> latencies_;
    std::size_t intervalStart_ = 0;
    int described_ = 0;
};

}  // namespace hokm::load
