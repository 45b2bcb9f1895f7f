/*
 * Keeps cards in an ordered list and turns that order into draw order: each change to the list
 * ends in Restack, which numbers z upwards from the base. Insert also keeps the card's own
 * container pointer in step, taking the card out of its old container first.
 */
#include "client/table/CardContainer.h"

#include <QtMath>

#include "client/table/CardView.h"

namespace hokm::client {

CardContainer::CardContainer(QPointF position, double rotation, int baseZ, QObject* parent)
    : QObject(parent), position_(position), rotation_(rotation), baseZ_(baseZ) {}

QPointF CardContainer::ToTable(QPointF local) const {
    // Turns the point counter-clockwise, then shifts it: at 90 degrees, local (10, 0) lands at
    // position + (0, 10).
    const double r = qDegreesToRadians(rotation_);
    const double c = std::cos(r), s = std::sin(r);
    return position_ + QPointF(local.x() * c - local.y() * s, local.x() * s + local.y() * c);
}

void CardContainer::Add(CardView* card) { Insert(count(), card); }

void CardContainer::Insert(int index, CardView* card) {
    if (CardContainer* old = card->container(); old && old != this) old->Remove(card);
    cards_.removeOne(card);
    // The card is already out of the list here, so the bound is the count without it, and an index
    // past the end appends.
    cards_.insert(qBound(0, index, count()), card);
    card->SetContainer(this);
    Restack();
}

void CardContainer::Remove(CardView* card) {
    if (!cards_.removeOne(card)) return;
    if (card->container() == this) card->SetContainer(nullptr);
    Restack();
}

void CardContainer::MoveTo(CardView* card, int index) {
    if (!cards_.removeOne(card)) return;
    cards_.insert(qBound(0, index, count()), card);
    Restack();
}

void CardContainer::SetOrder(const QList<CardView*>& order) {
    cards_ = order;
    Restack();
}

void CardContainer::Restack() {
    for (int i = 0; i < count(); ++i) cards_[i]->setZ(baseZ_ + i);
}

}  // namespace hokm::client
