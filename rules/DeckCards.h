#pragma once
// The cards of a deck, top first: room for one full deck in place, taken
// from the top and refilled whole, so dealing never allocates.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "rules/Card.h"

namespace hokm {

class DeckCards {
public:
    static constexpr std::size_t kCapacity = 52;

    std::size_t size() const { return tail_ - head_; }
    bool empty() const { return head_ == tail_; }
    CardPtr* begin() { return slots_.data() + head_; }
    CardPtr* end() { return slots_.data() + tail_; }
    const CardPtr* begin() const { return slots_.data() + head_; }
    const CardPtr* end() const { return slots_.data() + tail_; }
    CardPtr& operator[](std::size_t i) { return slots_[head_ + i]; }
    const CardPtr& operator[](std::size_t i) const { return slots_[head_ + i]; }
    CardPtr& front() { return slots_[head_]; }
    const CardPtr& front() const { return slots_[head_]; }
    CardPtr& back() { return slots_[tail_ - 1]; }
    const CardPtr& back() const { return slots_[tail_ - 1]; }

    // The top card leaves; a card moved out of it leaves nothing to release.
    void pop_front() {
        slots_[head_].reset();
        ++head_;
        if (head_ == tail_) head_ = tail_ = 0;
    }
    void push_back(CardPtr card) {
        if (tail_ == kCapacity) Compact();
        slots_[tail_++] = std::move(card);
    }
    void clear() {
        for (auto& slot : *this) slot.reset();
        head_ = tail_ = 0;
    }
    // Exactly n cards, the first ones kept; new places are empty.
    void resize(std::size_t n) {
        if (n > kCapacity) throw std::length_error("a deck holds 52 cards");
        while (size() > n) slots_[--tail_].reset();
        if (head_ + n > kCapacity) Compact();
        tail_ = head_ + n;
    }

private:
    // Moves the cards to the front to make room at the end.
    void Compact() {
        if (head_ == 0) throw std::length_error("a deck holds 52 cards");
        for (std::size_t i = head_; i < tail_; ++i) slots_[i - head_] = std::move(slots_[i]);
        tail_ -= head_;
        head_ = 0;
    }

    std::array<CardPtr, kCapacity> slots_{};
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace hokm
