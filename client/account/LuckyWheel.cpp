/*
 * Plays a rewarded video and then turns the wheel to a segment drawn before the turn starts.
 * SpinWheel only asks for the video; Rewarded, called back by it, draws the segment and the whole
 * turns and spawns Spin, which moves angle_ frame by frame and emits stopped. Rewarded hides the
 * spin button and only Open shows it again.
 */
#include "client/account/LuckyWheel.h"

#include <QPointer>
#include <algorithm>

#include "client/localization/LocalizationManager.h"
#include "client/shell/AdManager.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kNoVideo = QStringLiteral("wheel.noVideo");

}  // namespace

LuckyWheel::LuckyWheel(const ScreenServices& services, QObject* parent) : QObject(parent), s_(services) {}

double LuckyWheel::TotalRotation(int numberOfItems, int itemIndex, int extraSpins) {
    // Segment 3 of 8 with 4 extra turns: 45 * 3 + 360 * 4 = 1575 degrees, at rest 135 past the
    // start.
    return 360.0 / numberOfItems * itemIndex + 360.0 * extraSpins;
}

double LuckyWheel::EaseInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t * t * (3 - 2 * t);
}

void LuckyWheel::Open() {
    // Cancels a spin left running; it can no longer clear isSpinning_ itself, so the next lines
    // put the wheel at rest.
    lifetime_.Reset();
    SetSpinning(false);
    SetAngle(0);
    SetSpinBtn(true);
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
    s_.PlayOpenSfx();
}

void LuckyWheel::Close() {
    if (isSpinning_ || !shown_) return;  // the wheel comes to rest first
    shown_ = false;
    emit shownChanged();
    s_.PlayCloseSfx();
}

void LuckyWheel::SpinWheel() {
    if (isSpinning_ || !spinBtn_) return;
    // The video outlives a menu that closes meanwhile.
    auto rewarded = [wheel = QPointer<LuckyWheel>(this)] {
        if (wheel) wheel->Rewarded();
    };
    if (!s_.ads || !s_.ads->ShowAd(rewarded)) s_.ShowMessage(LocalizationManager::Text(kNoVideo));
}

void LuckyWheel::Rewarded() {
    // A callback that arrives after Close, or during a spin, changes nothing.
    if (isSpinning_ || !shown_) return;
    SetSpinBtn(false);
    SetSpinning(true);
    selectedItemIndex_ = UniformRandom::Range(0, numberOfItems);
    emit selectedItemIndexChanged();
    // The upper end is exclusive, so + 1 lets maxExtraSpins be drawn.
    const int extra = UniformRandom::Range(minExtraSpins, maxExtraSpins + 1);
    s_.scheduler->Spawn(Spin(angle_, TotalRotation(numberOfItems, selectedItemIndex_, extra)), lifetime_.Watch());
}

Task<> LuckyWheel::Spin(double start, double total) {
    const std::function<double(double)> curve = spinCurve ? spinCurve : std::function<double(double)>(EaseInOut);
    double elapsed = 0;
    while (elapsed < spinDuration) {
        const double before = s_.scheduler->Now();
        co_await NextFrame();
        elapsed += s_.scheduler->Now() - before;
        SetAngle(start + curve(std::min(1.0, elapsed / spinDuration)) * total);
    }
    // Lands exactly on the segment whatever spinCurve returned for the last frame.
    SetAngle(start + total);
    // Cleared before stopped is emitted, so a handler may call Close.
    SetSpinning(false);
    Log::Info("Wheel stopped on item: " + std::to_string(selectedItemIndex_));
    emit stopped(selectedItemIndex_);
}

void LuckyWheel::SetAngle(double angle) {
    if (angle_ == angle) return;
    angle_ = angle;
    emit angleChanged();
}

void LuckyWheel::SetSpinning(bool spinning) {
    if (isSpinning_ == spinning) return;
    isSpinning_ = spinning;
    emit isSpinningChanged();
}

void LuckyWheel::SetSpinBtn(bool shown) {
    if (spinBtn_ == shown) return;
    spinBtn_ = shown;
    emit spinBtnChanged();
}

}  // namespace hokm::client
