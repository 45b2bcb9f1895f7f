#pragma once
// A token bucket: `burst` messages at once, refilled at `perSecond`.

namespace hokm::server {

class RateLimiter {
public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

    // One message at `nowSeconds` (any monotonic clock); false when over the rate.
    bool Allow(double nowSeconds) {
        if (started_) tokens_ = Min(burst_, tokens_ + (nowSeconds - last_) * perSecond_);
        started_ = true;
        last_ = nowSeconds;
        if (tokens_ < 1 - 1e-9) return false;  // tolerate rounding of the clock
        tokens_ -= 1;
        return true;
    }

    // True when the bucket would be full again at `nowSeconds`: it may be forgotten.
    bool Rested(double nowSeconds) const { return !started_ || tokens_ + (nowSeconds - last_) * perSecond_ >= burst_; }

private:
    static double Min(double a, double b) { return a < b ? a : b; }
    double perSecond_;
    double burst_;
    double tokens_;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace hokm::server
