#pragma once
// Small builders over the Qt animation framework for card and panel motions.
// Animations are children of their target, so they end with it, and they run
// on the game clock (the app's animation driver follows it).

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <functional>
#include <vector>

namespace hokm::client::tweens {

inline constexpr QEasingCurve::Type kDefaultEase = QEasingCurve::OutQuad;

// An animation of one property to a value over seconds of game time.
QPropertyAnimation* Tween(QObject* target, const char* property, QVariant to, double seconds,
                          QEasingCurve::Type ease = kDefaultEase);
// Keeps a property where it is for seconds: a pause on the game clock (Qt
// times a bare pause on the wall clock).
QPropertyAnimation* Hold(QObject* target, const char* property, double seconds);

// Steps run one after another; each step's animations run together, then its
// callback (if any) runs. Starts at once; the chain is a child of owner and
// deletes itself when it ends or is stopped.
struct Step {
    std::vector<QAbstractAnimation*> parts;
    std::function<void()> after;
};
QSequentialAnimationGroup* RunSteps(QObject* owner, std::vector<Step> steps);

// Starts an animation that deletes itself when it ends or is stopped.
void Start(QAbstractAnimation* animation);

}  // namespace hokm::client::tweens
