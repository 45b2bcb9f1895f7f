#pragma once
// Wall-clock time in Unix milliseconds: token expiry, server timestamps, daily
// rewards. Tests inject a clock they set by hand.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace hokm::server {

class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SystemUtcClock : public UtcClock {
public:
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// The server's clock: the system's, or for tests a time that stands still (0: the system's).
class ServerUtcClock : public UtcClock {
public:
    explicit ServerUtcClock(std::int64_t fixedMs) : fixedMs_(fixedMs) {}
    std::int64_t NowMs() const override { return fixedMs_ > 0 ? fixedMs_ : system_.NowMs(); }

private:
    std::int64_t fixedMs_;
    SystemUtcClock system_;
};

class ManualUtcClock : public UtcClock {
public:
    explicit ManualUtcClock(std::int64_t start) : now_(start) {}
    std::int64_t NowMs() const override { return now_.load(); }
    void Advance(std::int64_t ms) { now_ += ms; }

private:
    std::atomic<std::int64_t> now_;
};

}  // namespace hokm::server
