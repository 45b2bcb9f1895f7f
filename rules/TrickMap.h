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

    // Adds a seat's card; a seat already in the trick keeps its first card.
    void Add(int seat, CardPtr card) {
        if (count_ >= entries_.size() || Contains(seat)) return;
        Entry& slot = entries_[count_++];
        slot.seat = seat;
        slot.card = std::move(card);
    }
    // Add for a caller that knows the trick has room and lacks the seat.
    void Push(int seat, CardPtr card) {
        Entry& slot = entries_[count_++];
        slot.seat = seat;
        slot.card = std::move(card);
    }
    bool Contains(int seat) const {
        bool found = false;
        for (const auto& e : *this) found |= e.seat == seat;
        return found;
    }
    const CardPtr* Find(int seat) const {
        for (const auto& e : *this) {
            if (e.seat == seat) return &e.card;
        }
        return nullptr;
    }
    // Empties the trick. Its cards are let go as the next trick's cards take
    // their places, or by ReleaseCards: four releases in a row would each
    // wait for the last to store the deck's shared count.
    void Clear() { count_ = 0; }
    // Empties the trick and lets its cards go now.
    void ReleaseCards() {
        for (auto& e : entries_) e.card.reset();
        count_ = 0;
    }

private:
    std::array<Entry, 4> entries_{};
    std::size_t count_ = 0;
};

}  // namespace hokm
