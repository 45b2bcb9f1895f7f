#pragma once
// Figures of custom tables against a running server, with fresh accounts:
// - browse: N open tables (one to four players each), then B browsing players each
//   fetching list_tables every 3 s, as the table browser does: latency, bytes on the
//   wire per list, and the server's CPU per list (so how the refresh scales with B);
// - gifts: G tables of four players started and joined as the lobby does it, then
//   every player sends an emoji or a gift about once a second: the time from sending
//   to each of the other three receiving it.

#include "tools/hokm-load/LoadOptions.h"

namespace hokm::load {

// 0 when nothing failed, else 1.
int RunTableBrowse(const LoadOptions& options);
int RunTableGifts(const LoadOptions& options);

}  // namespace hokm::load
