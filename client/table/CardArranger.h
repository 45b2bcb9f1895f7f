#pragma once
// The fan layout of a hand: cards on a circle arc, the spread growing with the
// card count, each card tilted along the fan. Enabling it lays the hand out
// on the game clock for one second.

#include <QObject>
#include <QPointF>
#include <memory>

#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace hokm::client {

class CardContainer;

class CardArranger : public QObject {
    Q_OBJECT
public:
    CardArranger(CardContainer& hand, Scheduler& scheduler, QObject* parent = nullptr);

    float scale = 1;
    float curveRadius = 10;
    float maxAngleSpread = 30;
    float cardSpacing = 1;
    float verticalOffset = 0;
    bool rotateCards = true;
    bool animateOnUpdate = false;
    float animationSpeed = 5;

    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Total fan angle in degrees for a hand of n cards.
    static float SpreadFor(int n);

    // Lays the cards out; with animateOnUpdate each call moves them a step
    // of frameTime * animationSpeed of the way, otherwise all the way.
    void ArrangeCards(double frameTime = kFrameSeconds);
    void OnCardsChanged() { ArrangeCards(); }

    // Animates the hand into its fan for one second.
    void Enable();
    // Ends the one-second period where the cards are, without settling them.
    void Stop();
    bool enabled() const { return enabled_; }

    // Where card i of n ends up, in table units.
    struct Slot {
        QPointF position;
        double rotation;
    };
    Slot SlotFor(int index, int count) const;

private:
    void Update();
    void Disable();
    // Moves every card the fraction t of the way to its slot.
    void Place(double t);

    CardContainer& hand_;
    Scheduler& scheduler_;
    Lifetime lifetime_;
    bool started_ = false;
    bool enabled_ = false;
    double enabledAt_ = 0;
    double lastFrame_ = 0;
    TimerId frameWork_ = 0;
};

}  // namespace hokm::client
