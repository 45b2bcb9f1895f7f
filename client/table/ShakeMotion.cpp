/*
 * Runs a timed random offset from frame callbacks: Shake sets the end time, Frame moves the offset
 * and Finish returns it to zero.
 */
#include "client/table/ShakeMotion.h"

#include "client/table/Assign.h"
#include "platform/Random.h"

namespace hokm::client {

ShakeMotion::ShakeMotion(Scheduler& scheduler, double duration, double magnitude, QObject* parent)
    : QObject(parent), duration(duration), magnitude(magnitude), scheduler_(scheduler) {}

void ShakeMotion::Shake() {
    // Restarting measures from the resting place, never from a shaken one.
    run_.Reset();
    SetOffset({});
    SetShaking(true);
    endTime_ = scheduler_.Now() + duration;
    scheduler_.EveryFrame([this] { Frame(); }, run_.Watch());
}

void ShakeMotion::Frame() {
    // The end is tested before a new offset is drawn, so the last frame leaves zero and not a
    // random place.
    if (scheduler_.Now() >= endTime_) {
        Finish();
        return;
    }
    // The axes are drawn separately, so magnitude 10 allows up to 10 on each and about 14
    // diagonally.
    SetOffset(QPointF(UniformRandom::Range(-1.0, 1.0) * magnitude, UniformRandom::Range(-1.0, 1.0) * magnitude));
}

void ShakeMotion::Finish() {
    run_.Reset();
    SetOffset({});
    SetShaking(false);
}

void ShakeMotion::SetOffset(QPointF offset) {
    if (Assign(offset_, offset)) emit offsetChanged();
}

void ShakeMotion::SetShaking(bool shaking) {
    if (Assign(shaking_, shaking)) emit shakingChanged();
}

}  // namespace hokm::client
