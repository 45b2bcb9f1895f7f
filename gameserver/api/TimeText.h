#pragma once
// Times on the wire: ISO 8601 UTC text ("2026-12-23T06:51:13Z").

#include <cstdint>
#include <string>

namespace hokm::server {

std::string IsoSeconds(std::int64_t unixMs);       // 2026-12-23T06:51:13Z
std::string IsoMilliseconds(std::int64_t unixMs);  // 2026-12-23T06:51:13.123Z

}  // namespace hokm::server
