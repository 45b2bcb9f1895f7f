/*
 * Builds property animations and runs them singly or in steps. RunSteps puts each step's parts in
 * a parallel group, which takes ownership of them, and queues the groups in one sequential chain.
 */
#include "client/table/CardTweens.h"

#include <QParallelAnimationGroup>

namespace hokm::client::tweens {

QPropertyAnimation* Tween(QObject* target, const char* property, QVariant to, double seconds,
                          QEasingCurve::Type ease) {
    // No start value is set, so the motion begins from whatever the property holds when the
    // animation starts.
    auto* anim = new QPropertyAnimation(target, property, target);
    anim->setEndValue(to);
    anim->setDuration(static_cast<int>(seconds * 1000.0 + 0.5));
    anim->setEasingCurve(ease);
    return anim;
}

QPropertyAnimation* Hold(QObject* target, const char* property, double seconds) {
    // The value is read when the hold is built, so an earlier step of the same chain must not
    // change this property.
    return Tween(target, property, target->property(property), seconds, QEasingCurve::Linear);
}

void Start(QAbstractAnimation* animation) { animation->start(QAbstractAnimation::DeleteWhenStopped); }

QSequentialAnimationGroup* RunSteps(QObject* owner, std::vector<Step> steps) {
    auto* chain = new QSequentialAnimationGroup(owner);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        auto* step = new QParallelAnimationGroup;
        for (QAbstractAnimation* part : steps[i].parts) step->addAnimation(part);
        chain->addAnimation(step);
        if (!steps[i].after) continue;
        // The last callback runs once the whole chain has ended, so it may end the owner.
        QAbstractAnimation* signaller = i + 1 == steps.size() ? static_cast<QAbstractAnimation*>(chain) : step;
        // Stopping the chain early skips the callbacks not yet reached, because finished is
        // emitted only at the end.
        QObject::connect(signaller, &QAbstractAnimation::finished, owner, std::move(steps[i].after));
    }
    Start(chain);
    return chain;
}

}  // namespace hokm::client::tweens
