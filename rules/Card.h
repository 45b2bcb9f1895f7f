#pragma once
// The card model: suits, ranks and the card object itself. Cards compare by
// identity: two cards of the same suit and rank are different cards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hokm {

enum class Suit : std::int32_t { Clubs = 0, Diamonds = 1, Spades = 2, Hearts = 3 };

enum class Rank : std::int32_t {
    Two = 2,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Jack,
    Queen,
    King,
    Ace
};

inline constexpr Suit kAllSuits[] = {Suit::Clubs, Suit::Diamonds, Suit::Spades, Suit::Hearts};

// "Clubs", "Diamonds", "Spades", "Hearts".
std::string_view SuitName(Suit suit);
std::optional<Suit> SuitFromName(std::string_view name);

class Card {
public:
    Card(Suit suit, Rank rank) : CardSuit(suit), CardRank(rank) {}

    Suit CardSuit;
    Rank CardRank;

    // "{suit name}_{rank value}", e.g. Hearts_14.
    std::string GetSpriteName() const;
};

// Cards are shared by hands, the trick and the table; identity is the
// pointer. A card in play never changes its face: hands are indexed by it.
using CardPtr = std::shared_ptr<const Card>;

}  // namespace hokm
