#pragma once
// A small finished match as the server records it: played by the rules from
// known seeds, each seat playing its first legal card and the hakem naming
// the suit of its first card.

#include <string>
#include <vector>

#include "protocol/MatchHistory.h"

namespace hokm::client::testing {

inline constexpr const char* kRecordedMatchId = "9a1d3c2e-0b4f-4e6a-8c7d-112233445566";

// Played to that many game points; player ids by place.
protocol::MatchRecord RecordedMatch(int points, const std::vector<std::string>& ids);

}  // namespace hokm::client::testing
