#include "client/table/TrickPile.h"

#include <algorithm>

namespace hokm::client {

TrickPile::TrickPile(QPointF firstSlot, double spacing, QObject* parent)
    : QObject(parent), first_(firstSlot), spacing_(spacing) {}

void TrickPile::ShowTricks(int tricks) {
    const int shown = std::clamp(tricks, 0, kSlots);
    if (shown == visibleCount_) return;
    visibleCount_ = shown;
    emit visibleCountChanged();
}

int TrickPile::NextSlot() const {
    // An eighth trick has no picture of its own; it lands on the last one.
    return std::min(visibleCount_, kSlots - 1);
}

QPointF TrickPile::SlotPosition(int index) const { return first_ + QPointF(spacing_ * index, 0); }

}  // namespace hokm::client
