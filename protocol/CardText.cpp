#include "protocol/CardText.h"

#include <charconv>

namespace hokm::protocol {

std::string SuitToServerString(Suit suit) { return std::string(SuitName(suit)); }

std::string RankToServerString(Rank rank) {
    switch (rank) {
        case Rank::Jack: return "J";
        case Rank::Queen: return "Q";
        case Rank::King: return "K";
        case Rank::Ace: return "A";
        default: return std::to_string(static_cast<int>(rank));
    }
}

std::optional<Suit> ParseServerSuit(std::string_view text) { return SuitFromName(text); }

std::optional<Rank> ParseServerRank(std::string_view text) {
    if (text == "J") return Rank::Jack;
    if (text == "Q") return Rank::Queen;
    if (text == "K") return Rank::King;
    if (text == "A") return Rank::Ace;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 2 || value > 10) return std::nullopt;
    return static_cast<Rank>(value);
}

Suit SuitFromServerString(std::string_view text) { return ParseServerSuit(text).value_or(Suit::Clubs); }

Rank RankFromServerRank(std::string_view text) { return ParseServerRank(text).value_or(Rank::Two); }

}  // namespace hokm::protocol
