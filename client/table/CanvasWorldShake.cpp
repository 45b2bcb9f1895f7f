/*
 * Shakes by setting a new random offset each frame until an end time on the scheduler's clock,
 * then returns the offset to zero.
 */
#include "client/table/CanvasWorldShake.h"

#include "client/table/Assign.h"
#include "platform/Random.h"

namespace hokm::client {

CanvasWorldShake::CanvasWorldShake(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void CanvasWorldShake::Shake() {
    // Restarting measures from the resting place, never from a shaken one.
    run_.Reset();
    SetOffset({});
    SetShaking(true);
    endTime_ = scheduler_.Now() + duration;
    // Tied to run_, so the reset in Shake or Finish ends this callback and a restart does not
    // leave two running.
    scheduler_.EveryFrame([this] { Frame(); }, run_.Watch());
}

void CanvasWorldShake::Frame() {
    // Checked before a new offset is drawn, so the last frame ends at rest.
    if (scheduler_.Now() >= endTime_) {
        Finish();
        return;
    }
    SetOffset(QPointF(UniformRandom::Range(-1.0, 1.0) * magnitude, UniformRandom::Range(-1.0, 1.0) * magnitude));
}

void CanvasWorldShake::Finish() {
    run_.Reset();
    SetOffset({});
    SetShaking(false);
}

void CanvasWorldShake::SetOffset(QPointF offset) {
    if (Assign(offset_, offset)) emit offsetChanged();
}

void CanvasWorldShake::SetShaking(bool shaking) {
    if (Assign(shaking_, shaking)) emit shakingChanged();
}

}  // namespace hokm::client
