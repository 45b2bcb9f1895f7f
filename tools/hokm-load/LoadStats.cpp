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

double LoadStats::Percentile(double p) {
    std::lock_guard lock(mutex_);
    if (latencies_.empty()) return 0;
    std::vector<double> sorted = latencies_;
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size()))) ;
    rank = std::clamp<std::size_t>(rank, 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), sorted.end());
    return sorted[rank];
}

std::size_t LoadStats::Samples() {
    std::lock_guard lock(mutex_);
    return latencies_.size();
}

}  // namespace hokm::load
