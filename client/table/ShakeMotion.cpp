#include "client/table/ShakeMotion.h"

#include "platform/Random.h"

namespace hokm::client {

ShakeMotion::ShakeMotion(Scheduler& scheduler, double duration, double magnitude, QObject* parent)
    : QObject(parent), duration(duration), magnitude(magnitude), scheduler_(scheduler) {}

void ShakeMotion::Shake() {
    // Restarting measures from the resting place, never from a shaken one.
    run_.Reset();
    offset_ = {};
    shaking_ = true;
    endTime_ = scheduler_.Now() + duration;
    emit shakeChanged();
    scheduler_.EveryFrame([this] { Frame(); }, run_.Watch());
}

void ShakeMotion::Frame() {
    if (scheduler_.Now() >= endTime_) {
        Finish();
        return;
    }
    offset_ = QPointF(UniformRandom::Range(-1.0, 1.0) * magnitude, UniformRandom::Range(-1.0, 1.0) * magnitude);
    emit shakeChanged();
}

void ShakeMotion::Finish() {
    run_.Reset();
    offset_ = {};
    shaking_ = false;
    emit shakeChanged();
}

}  // namespace hokm::client
