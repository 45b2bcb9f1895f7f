#include "client/table/CardArranger.h"

#include <QtMath>
#include <algorithm>

#include "client/table/CardContainer.h"
#include "client/table/CardView.h"

namespace hokm::client {

namespace {
constexpr double kEnabledSeconds = 1.0;
}

CardArranger::CardArranger(CardContainer& hand, Scheduler& scheduler, QObject* parent)
    : QObject(parent), hand_(hand), scheduler_(scheduler) {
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

void CardArranger::ArrangeCards(double frameTime) {
    Place(animateOnUpdate ? std::clamp(frameTime * animationSpeed, 0.0, 1.0) : 1.0);
}

void CardArranger::Place(double t) {
    const int n = hand_.count();
    if (n == 0) return;
    maxAngleSpread = SpreadFor(n);
    for (int i = 0; i < n; ++i) {
        CardView* card = hand_.cards()[i];
        if (card->dragging()) continue;
        if (scale != 1.0f) card->setScale(scale);
        const Slot slot = SlotFor(i, n);
        card->setPosition(card->position() + (slot.position - card->position()) * t);
        if (rotateCards) card->setRotation(card->rotation() + (slot.rotation - card->rotation()) * t);
    }
}

void CardArranger::Enable() {
    enabledAt_ = scheduler_.Now();
    if (!started_) {
        started_ = true;
        ArrangeCards();
    }
    if (enabled_) return;
    enabled_ = true;
    lastFrame_ = scheduler_.Now();
    frameWork_ = scheduler_.EveryFrame([this] { Update(); }, lifetime_.Watch());
}

void CardArranger::Update() {
    const double now = scheduler_.Now();
    const double frameTime = now - lastFrame_;
    lastFrame_ = now;
    if (now - enabledAt_ >= kEnabledSeconds) {
        Disable();
        return;
    }
    if (animateOnUpdate) ArrangeCards(frameTime);
}

void CardArranger::Stop() {
    if (!enabled_) return;
    enabled_ = false;
    scheduler_.Cancel(frameWork_);
    frameWork_ = 0;
}

void CardArranger::Disable() {
    enabled_ = false;
    scheduler_.Cancel(frameWork_);
    frameWork_ = 0;
    // The gradual steps leave a last fraction; settle the fan exactly.
    if (animateOnUpdate) Place(1.0);
}

}  // namespace hokm::client
