/*
 * Serves a fixed row of seven slots whose visible part is a single count. ShowTricks and SetBack
 * change the state first and then signal just the rows and roles concerned, so a view that reads
 * back at once gets the new values.
 */
#include "client/table/TrickPile.h"

#include <algorithm>

namespace hokm::client {

TrickPile::TrickPile(QPointF firstSlot, double spacing, QObject* parent)
    : QAbstractListModel(parent), first_(firstSlot), spacing_(spacing) {}

// The list is flat: a valid parent is a slot, and slots have no children.
int TrickPile::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kSlots; }

QVariant TrickPile::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || index.row() >= kSlots) return {};
    switch (role) {
        case PositionRole: return SlotPosition(index.row());
        case ShownRole: return SlotVisible(index.row());
        case BackRole: return back_;
        default: return {};
    }
}

QHash<int, QByteArray> TrickPile::roleNames() const {
    return {{PositionRole, "position"}, {ShownRole, "shown"}, {BackRole, "back"}};
}

void TrickPile::ShowTricks(int tricks) {
    const int shown = std::clamp(tricks, 0, kSlots);
    if (shown == visibleCount_) return;
    // Only the slots between the old and new counts change: going from 2 to 5, or from 5 to 2,
    // signals rows 2 to 4.
    const int from = std::min(shown, visibleCount_);
    const int to = std::max(shown, visibleCount_) - 1;
    visibleCount_ = shown;
    emit dataChanged(index(from), index(to), {ShownRole});
    emit visibleCountChanged();
}

int TrickPile::NextSlot() const {
    // An eighth trick has no picture of its own; it lands on the last one.
    return std::min(visibleCount_, kSlots - 1);
}

QPointF TrickPile::SlotPosition(int index) const { return first_ + QPointF(spacing_ * index, 0); }

void TrickPile::SetBack(const QString& back) {
    if (back_ == back) return;
    back_ = back;
    emit dataChanged(index(0), index(kSlots - 1), {BackRole});
}

}  // namespace hokm::client
