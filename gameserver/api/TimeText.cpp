/*
 * Formats Unix milliseconds as UTC text; both formats share one split into calendar fields, so
 * their seconds agree.
 */
#include "gameserver/api/TimeText.h"

#include <cstdio>
#include <ctime>

namespace hokm::server {

namespace {
std::tm UtcParts(std::int64_t unixMs) {
    std::int64_t seconds = unixMs / 1000;
    // Division rounds toward zero, so times before 1970 need one second less: -1 ms gives second
    // -1, 23:59:59.
    if (unixMs % 1000 < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    return parts;
}
}  // namespace

std::string IsoSeconds(std::int64_t unixMs) {
    const std::tm p = UtcParts(unixMs);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", p.tm_year + 1900, p.tm_mon + 1, p.tm_mday,
                  p.tm_hour, p.tm_min, p.tm_sec);
    return text;
}

std::string IsoMilliseconds(std::int64_t unixMs) {
    const std::tm p = UtcParts(unixMs);
    // Keeps the remainder in 0 to 999: -1 becomes 999, matching the rounding in UtcParts.
    const int ms = static_cast<int>(((unixMs % 1000) + 1000) % 1000);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.tm_year + 1900, p.tm_mon + 1,
                  p.tm_mday, p.tm_hour, p.tm_min, p.tm_sec, ms);
    return text;
}

}  // namespace hokm::server
