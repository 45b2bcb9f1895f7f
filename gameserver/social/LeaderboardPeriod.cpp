/*
 * Turns a moment in Unix milliseconds into the start and end of the UTC day, week or month around
 * it. At first reduces the moment to a day number; days and weeks follow by arithmetic, while a
 * month goes through the calendar conversions and back.
 */
#include "gameserver/social/LeaderboardPeriod.h"

namespace hokm::server {

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// Rounds down where C++ division rounds towards zero: one millisecond before 1970 gives day -1,
// not day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

LeaderboardPeriod LeaderboardPeriod::At(PeriodKind kind, std::int64_t unixMs) {
    const std::int64_t day = FloorDiv(unixMs, kDayMs);
    switch (kind) {
        case PeriodKind::Day: return {day * kDayMs, (day + 1) * kDayMs};
        // Day 2 is a Saturday. For day 0 the remainder is (-2 + 7) % 7 = 5, so its week starts on
        // day -5, 1969-12-27.
        case PeriodKind::Week: {
            // 1970-01-03 was a Saturday.
            const std::int64_t saturday = day - (((day - 2) % 7) + 7) % 7;
            return {saturday * kDayMs, (saturday + 7) * kDayMs};
        }
        case PeriodKind::Month: break;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    CivilFromDays(day, year, month);
    const std::int64_t first = DaysFromCivil(year, month, 1);
    const std::int64_t next = month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
    return {first * kDayMs, next * kDayMs};
}

}  // namespace hokm::server
