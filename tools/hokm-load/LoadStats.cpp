/*
 * Collects latencies in arrival order under one mutex and answers percentiles from copies, while
 * the error count is atomic and only its printed descriptions need the lock.
 */
#include "tools/hokm-load/LoadStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hokm::load {

void LoadStats::AddLatency(double ms) {
    std::lock_guard lock(mutex_);
    latencies_.push_back(ms);
}

void LoadStats::Error(const std::string& what) {
    ++errors;
    std::lock_guard lock(mutex_);
    if (described_ < 10) {
        ++described_;
        std::fprintf(stderr, "hokm-load: error: %s\n", what.c_str());
    }
}

namespace {

double PercentileOf(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    // Nearest rank: p = 50 of 5 samples gives ceil(2.5) = 3, so index 2. The clamp makes p = 0 the
    // smallest sample.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size()))) ;
    rank = std::clamp<std::size_t>(rank, 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), sorted.end());
    return sorted[rank];
}

}  // namespace

double LoadStats::Percentile(double p) {
    std::lock_guard lock(mutex_);
    return PercentileOf(latencies_, p);
}

double LoadStats::IntervalPercentile(double p) {
    std::lock_guard lock(mutex_);
    std::vector<double> recent(latencies_.begin() + static_cast<std::ptrdiff_t>(intervalStart_), latencies_.end());
    // The next interval starts here, so a second call without new samples returns 0.
    intervalStart_ = latencies_.size();
    return PercentileOf(std::move(recent), p);
}

std::size_t LoadStats::Samples() {
    std::lock_guard lock(mutex_);
    return latencies_.size();
}

}  // namespace hokm::load
