/*
 * Lays a hand out as a fan on a circle arc. SlotFor computes each place from the card's index and
 * the hand's size, and Place moves the cards there at once or through tweens. A new placement
 * first stops the tweens of the one before, so two movements do not pull at the same card.
 */
#include "client/table/CardArranger.h"

#include <QtMath>

#include "client/table/CardContainer.h"
#include "client/table/CardTweens.h"
#include "client/table/CardView.h"

namespace hokm::client {

namespace {
// Fast at first, then settling: the feel of stepping a fraction of the way
// every frame.
constexpr QEasingCurve::Type kFanEase = QEasingCurve::OutExpo;
}  // namespace

CardArranger::CardArranger(CardContainer& hand, QObject* parent) : QObject(parent), hand_(hand) {
    hand_.SetArranger(this);
}

float CardArranger::SpreadFor(int n) {
    if (n <= 1) return 0;
    switch (n) {
        case 2: return 10;
        case 3: return 20;
        case 4: return 28;
        case 5: return 32;
        default: return 38;
    }
}

CardArranger::Slot CardArranger::SlotFor(int index, int count) const {
    const float spread = SpreadFor(count);
    const float step = count > 1 ? spread / float(count - 1) : 0.0f;
    const double angle = step * index - spread / 2.0;
    const double rad = qDegreesToRadians(angle);
    const QPointF local(std::sin(rad) * curveRadius, std::cos(rad) * curveRadius - curveRadius + verticalOffset);
    return Slot{hand_.ToTable(local), hand_.rotation() - angle};
}

void CardArranger::ArrangeCards() { Place(false); }

void CardArranger::Enable() { Place(animateOnUpdate); }

void CardArranger::Place(bool gradually) {
    Stop();
    // Set after Stop, which clears it.
    laidOut_ = true;
    const int n = hand_.count();
    maxAngleSpread = SpreadFor(n);
    for (int i = 0; i < n; ++i) {
        CardView* card = hand_.cards()[i];
        // A dragged card is skipped but still counted in i and n, so its gap in the fan stays
        // open.
        if (card->dragging()) continue;
        if (scale != 1.0f) card->setScale(scale);
        const Slot slot = SlotFor(i, n);
        if (!gradually) {
            card->setPosition(slot.position);
            if (rotateCards) card->setRotation(slot.rotation);
            continue;
        }
        tweens_.append(tweens::Tween(card, "position", slot.position, kEnabledSeconds, kFanEase));
        if (rotateCards) tweens_.append(tweens::Tween(card, "rotation", slot.rotation, kEnabledSeconds, kFanEase));
    }
    for (QAbstractAnimation* tween : tweens_) tweens::Start(tween);
}

void CardArranger::Stop() {
    laidOut_ = false;
    // The list is emptied before the tweens are stopped, so a handler that runs on a stop does not
    // change the list being walked. A tween already destroyed reads as null.
    const QList<QPointer<QAbstractAnimation>> running = std::exchange(tweens_, {});
    for (const QPointer<QAbstractAnimation>& tween : running) {
        if (tween) tween->stop();
    }
}

// True while a tween is running; after a placement at once it is false, although laidOut() is
// true.
bool CardArranger::enabled() const {
    for (const QPointer<QAbstractAnimation>& tween : tweens_) {
        if (tween && tween->state() == QAbstractAnimation::Running) return true;
    }
    return false;
}

}  // namespace hokm::client
