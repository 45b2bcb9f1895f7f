#pragma once
// The periods the leaderboards run on, in UTC: a day from 00:00, a week from
// Saturday 00:00 (the first day of the Persian week), a month from the 1st.

#include <cstdint>

namespace hokm::server {

enum class PeriodKind { Day, Week, Month };

class LeaderboardPeriod {
public:
    // The period of this kind that holds the moment `unixMs`.
    static LeaderboardPeriod At(PeriodKind kind, std::int64_t unixMs);

    std::int64_t Start() const { return start_; }  // Unix ms, included
    std::int64_t End() const { return end_; }      // Unix ms, the first moment of the next period

private:
    LeaderboardPeriod(std::int64_t start, std::int64_t end) : start_(start), end_(end) {}
    std::int64_t start_;
    std::int64_t end_;
};

}  // namespace hokm::server
