#pragma once
// The cards of the trick in progress, seat to card, in playing order: the
// first entry is the led card.

#include <array>
#include <cstddef>
#include <utility>

#include "rules/Card.h"

namespace hokm {

class TrickMap {
public:
    struct Entry {
        int seat;
        CardPtr card;
    };

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + count_; }
    const Entry& front() const { return entries_[0]; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

    // Adds a seat's card in playing order. Refused (false) once the trick
    // holds four cards, for a seat already in it or not at the table (0-3),
    // and for no card.
    bool Add(int seat, CardPtr card) {
        if (count_ == entries_.size() || !AtTable(seat) || Contains(seat) || !card) return false;
        Entry& entry = entries_[count_++];
        entry.seat = seat;
        entry.card = std::move(card);
        seats_ |= 1u << seat;
        return true;
    }
    bool Contains(int seat) const { return AtTable(seat) && (seats_ & 1u << seat) != 0; }
    const CardPtr* Find(int seat) const {
        for (const auto& e : *this) {
            if (e.seat == seat) return &e.card;
        }
        return nullptr;
    }
    // Empties the trick. Its cards go as the next trick's cards take their
    // places: released one after another, cards of one deck (which share one
    // count) would each wait on the last release (bench/GameBench.cpp).
    void Clear() {
        count_ = 0;
        seats_ = 0;
    }

private:
    static bool AtTable(int seat) { return static_cast<unsigned>(seat) < 4; }

    std::array<Entry, 4> entries_{};
    std::size_t count_ = 0;
    unsigned seats_ = 0;  // bit s: seat s has played to the trick
};

}  // namespace hokm
