#pragma once
// The small records every match message is built from: a card, a card with
// the seat that played it, and a pair of team counts.

#include <cstdint>
#include <string>

#include "protocol/JsonFields.h"
#include "rules/Card.h"

namespace hokm::protocol {

struct PlayCard {
    std::string suit;   // suit text form
    std::string value;  // rank text form

    static PlayCard Of(Suit suit, Rank rank);
    static PlayCard Of(const Card& card) { return Of(card.CardSuit, card.CardRank); }
    // The card this names, read leniently (unknown texts read as Clubs / Two).
    Card ToCard() const;
    bool operator==(const PlayCard&) const = default;
};

struct TrickItem {
    std::int32_t player = 0;  // seat 1..4
    PlayCard card;
    bool operator==(const TrickItem&) const = default;
};

struct Score {
    std::int32_t teamA = 0;
    std::int32_t teamB = 0;
    bool operator==(const Score&) const = default;
};

OrderedJson ToJson(const PlayCard& card);
OrderedJson ToJson(const TrickItem& item);
OrderedJson ToJson(const Score& score);
void FromJson(const Json& j, PlayCard& card);
void FromJson(const Json& j, TrickItem& item);
void FromJson(const Json& j, Score& score);

// Nested records and arrays of them: absent or mistyped keys leave the field as it is.
template <class Record>
void ReadRecord(const Json& object, const char* key, Record& out) {
    if (const Json* v = FieldOf(object, key); v && v->is_object()) FromJson(*v, out);
}

template <class Record>
void ReadRecords(const Json& object, const char* key, std::vector<Record>& out) {
    const Json* v = FieldOf(object, key);
    if (!v || !v->is_array()) return;
    out.clear();
    for (const Json& item : *v) {
        Record record;
        if (item.is_object()) FromJson(item, record);
        out.push_back(record);
    }
}

template <class Record>
OrderedJson ToJsonArray(const std::vector<Record>& records) {
    OrderedJson array = OrderedJson::array();
    for (const Record& r : records) array.push_back(ToJson(r));
    return array;
}

}  // namespace hokm::protocol
