#pragma once
// Text forms of suits and ranks on the match wire: suits by name
// ("Clubs" ... "Hearts"), ranks as "2".."10", "J", "Q", "K", "A".

#include <optional>
#include <string>
#include <string_view>

#include "rules/Card.h"

namespace hokm::protocol {

std::string SuitToServerString(Suit suit);
std::string RankToServerString(Rank rank);

// Lenient readers used by the client: unknown suit text reads as Clubs,
// unknown rank text (or a number outside 2..10) as Two.
Suit SuitFromServerString(std::string_view text);
Rank RankFromServerRank(std::string_view text);

// Strict readers used where bad input must be refused (the server): only the
// exact written forms ("02" or "+2" is not a rank).
std::optional<Suit> ParseServerSuit(std::string_view text);
std::optional<Rank> ParseServerRank(std::string_view text);

}  // namespace hokm::protocol
