/*
 * Converts match entry states, gift payment kinds and table slots to and from the text kept in the
 * database. Reading is lenient: unknown state text becomes Open, and slot text that is not a JSON
 * array leaves the table untouched.
 */
#include "gameserver/store/RecordText.h"

#include <nlohmann/json.hpp>

namespace hokm::server {

const char* EntryStateText(MatchEntry::State state) {
    switch (state) {
        case MatchEntry::State::Settled: return "settled";
        case MatchEntry::State::Refunded: return "refunded";
        case MatchEntry::State::Open: break;
    }
    return "open";
}

MatchEntry::State EntryStateFromText(const std::string& text) {
    return text == "settled" ? MatchEntry::State::Settled
           : text == "refunded" ? MatchEntry::State::Refunded
                                : MatchEntry::State::Open;
}

const char* GiftKindText(GiftPaymentKind kind) { return kind == GiftPaymentKind::Charged ? "charged" : "debited"; }

std::string SlotsText(const TableRecord& table) {
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& slot : table.slots) {
        // An empty seat is written as null and not skipped, because a player's index in the array
        // is the seat number.
        if (slot) slots.push_back({{"user_id", slot->userId}, {"username", slot->username}});
        else slots.push_back(nullptr);
    }
    return slots.dump();
}

void ReadSlots(const std::string& text, TableRecord& table) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the array
    // test below.
    const nlohmann::json slots = nlohmann::json::parse(text, nullptr, false);
    if (!slots.is_array()) return;
    for (std::size_t i = 0; i < table.slots.size() && i < slots.size(); ++i) {
        if (slots[i].is_object())
            table.slots[i] = SeatedPlayer{slots[i].value("user_id", ""), slots[i].value("username", "")};
    }
}

}  // namespace hokm::server
