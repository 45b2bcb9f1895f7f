#pragma once
// Real (wall) time for the few rules that run on it rather than on game time,
// such as a connection watchdog. Tests use ManualRealClock.

#include <chrono>

namespace hokm {

class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double NowSeconds() const = 0;  // monotonic
};

class SteadyRealClock : public RealClock {
public:
    double NowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualRealClock : public RealClock {
public:
    double NowSeconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace hokm
