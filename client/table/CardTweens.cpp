#include "client/table/CardTweens.h"

#include <QPointer>
#include <memory>

namespace hokm::client::tweens {

QPropertyAnimation* Tween(QObject* target, const char* property, QVariant to, double seconds,
                          QEasingCurve::Type ease) {
    auto* anim = new QPropertyAnimation(target, property, target);
    anim->setEndValue(to);
    anim->setDuration(static_cast<int>(seconds * 1000.0 + 0.5));
    anim->setEasingCurve(ease);
    return anim;
}

void Start(QAbstractAnimation* animation) { animation->start(QAbstractAnimation::DeleteWhenStopped); }

namespace {

void RunFrom(QPointer<QObject> owner, std::shared_ptr<std::vector<Step>> steps, std::size_t index) {
    if (!owner || index >= steps->size()) return;
    auto* group = new QParallelAnimationGroup(owner);
    for (QAbstractAnimation* part : (*steps)[index].parts) group->addAnimation(part);
    QObject::connect(group, &QAbstractAnimation::finished, owner, [owner, steps, index] {
        if (auto& after = (*steps)[index].after) after();
        RunFrom(owner, steps, index + 1);
    });
    Start(group);
}

}  // namespace

void RunSteps(QObject* owner, std::vector<Step> steps) {
    RunFrom(owner, std::make_shared<std::vector<Step>>(std::move(steps)), 0);
}

}  // namespace hokm::client::tweens
