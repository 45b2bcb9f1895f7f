#pragma once
// What a card object needs from the table it lies on.

#include <QString>

#include "rules/Card.h"

namespace hokm::client {

class CardView;

class CardTable {
public:
    virtual ~CardTable() = default;
    // Screen pixels per table unit.
    virtual double CanvasScaleFactor() const = 0;
    // A card let go with its centre above this table height is offered for play.
    virtual double PlayLineY() const = 0;
    // "image://cards/Card_{design}/{sprite}" in the chosen design.
    virtual QString FaceSource(const Card& card) const = 0;
    // Takes the card off the table and deletes it.
    virtual void DestroyCard(CardView* card) = 0;
};

}  // namespace hokm::client
