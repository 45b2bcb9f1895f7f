#include "client/table/CanvasWorldShake.h"

#include "platform/Random.h"

namespace hokm::client {

CanvasWorldShake::CanvasWorldShake(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void CanvasWorldShake::Shake() {
    // Restarting measures from the resting place, never from a shaken one.
    run_.Reset();
    offset_ = {};
    shaking_ = true;
    endTime_ = scheduler_.Now() + duration;
    emit shakeChanged();
    scheduler_.EveryFrame([this] { Frame(); }, run_.Watch());
}

void CanvasWorldShake::Frame() {
    if (scheduler_.Now() >= endTime_) {
        Finish();
        return;
    }
    offset_ = QPointF(UniformRandom::Range(-1.0, 1.0) * magnitude, UniformRandom::Range(-1.0, 1.0) * magnitude);
    emit shakeChanged();
}

void CanvasWorldShake::Finish() {
    run_.Reset();
    offset_ = {};
    shaking_ = false;
    emit shakeChanged();
}

}  // namespace hokm::client
