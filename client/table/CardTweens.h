#pragma once
// Small builders over the Qt animation framework for card and panel motions.
// Animations are children of their target, so they end with it.

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <functional>
#include <vector>

namespace hokm::client::tweens {

inline constexpr QEasingCurve::Type kDefaultEase = QEasingCurve::OutQuad;

// An animation of one property to a value over seconds of game time.
QPropertyAnimation* Tween(QObject* target, const char* property, QVariant to, double seconds,
                          QEasingCurve::Type ease = kDefaultEase);

// Steps run one after another; each step's animations run together, then its
// callback (if any) runs. Starts at once; returns the running chain's first group.
struct Step {
    std::vector<QAbstractAnimation*> parts;
    std::function<void()> after;
};
void RunSteps(QObject* owner, std::vector<Step> steps);

void Start(QAbstractAnimation* animation);

}  // namespace hokm::client::tweens
