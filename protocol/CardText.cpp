/*
 * Converts suits and ranks to and from the server's text. The Parse functions return nothing for
 * text they do not accept, while the From functions always give a value, falling back to Clubs or
 * Two.
 */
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

namespace {

// Any decimal number, as the client's lenient reading takes it ("03" is 3).
std::optional<int> DecimalValue(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, overflow and trailing characters such as "7x"; a minus sign passes here
    // and is left to the callers' range checks.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Rank> FaceRank(std::string_view text) {
    if (text == "J") return Rank::Jack;
    if (text == "Q") return Rank::Queen;
    if (text == "K") return Rank::King;
    if (text == "A") return Rank::Ace;
    return std::nullopt;
}

}  // namespace

std::optional<Rank> ParseServerRank(std::string_view text) {
    if (auto face = FaceRank(text)) return face;
    // Only the written forms "2".."10": no leading zeros or signs.
    auto value = DecimalValue(text);
    // Writing the number back exposes other spellings: "03" reads as 3 but is written "3", so it
    // is refused.
    if (!value || *value < 2 || *value > 10 || text != std::to_string(*value)) return std::nullopt;
    return static_cast<Rank>(*value);
}

Suit SuitFromServerString(std::string_view text) { return ParseServerSuit(text).value_or(Suit::Clubs); }

Rank RankFromServerRank(std::string_view text) {
    if (auto face = FaceRank(text)) return *face;
    auto value = DecimalValue(text);
    // No spelling check here, so "03" gives rank 3, while "1", "11" and unreadable text give Two.
    return value && *value >= 2 && *value <= 10 ? static_cast<Rank>(*value) : Rank::Two;
}

}  // namespace hokm::protocol
