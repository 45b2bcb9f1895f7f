#pragma once
// The fan layout of a hand: cards on a circle arc, the spread growing with the
// card count, each card tilted along the fan. Enabling it moves the hand into
// its fan over one second of game time.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QAbstractAnimation;

namespace hokm::client {

class CardContainer;

class CardArranger : public QObject {
    Q_OBJECT
public:
    explicit CardArranger(CardContainer& hand, QObject* parent = nullptr);

    float scale = 1;
    float curveRadius = 10;
    float maxAngleSpread = 30;
    float cardSpacing = 1;
    float verticalOffset = 0;
    bool rotateCards = true;
    // Moves the cards over the enabled second instead of at once.
    bool animateOnUpdate = false;

    static constexpr double kEnabledSeconds = 1.0;

    // Total fan angle in degrees for a hand of n cards.
    static float SpreadFor(int n);

    // Lays the cards out at once.
    void ArrangeCards();
    void OnCardsChanged() { ArrangeCards(); }

    // Moves the hand into its fan (over one second with animateOnUpdate).
    void Enable();
    // Ends the movement where the cards are, without settling them.
    void Stop();
    bool enabled() const;
    // The hand was last put into its fan (and not stopped since): each card's
    // place is its slot, even while it is still on its way there.
    bool laidOut() const { return laidOut_; }

    // Where card i of n ends up, in table units.
    struct Slot {
        QPointF position;
        double rotation;
    };
    Slot SlotFor(int index, int count) const;

private:
    // Every card not being dragged to its slot, at once or over the second.
    void Place(bool gradually);

    CardContainer& hand_;
    bool laidOut_ = false;
    // The running movement's tweens; each belongs to its card, so a card's
    // own StopAnimations (a drag) or its end also ends its part.
    QList<QPointer<QAbstractAnimation>> tweens_;
};

}  // namespace hokm::client
