/*
 * Runs a simulated video from Prepare to its closed event. Configure must come first; Prepare
 * marks the placement as loaded after a delay, and Show uses that mark up and spawns Play, which
 * advances the progress frame by frame. The clip's end and the viewer's Close both go through
 * Finish, which reports the result.
 */
#include "client/platform/StandInAdNetwork.h"

#include <QJSEngine>
#include <cmath>

#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

StandInAdNetwork::StandInAdNetwork(hokm::Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler) {
    current_ = this;
}

StandInAdNetwork::~StandInAdNetwork() {
    if (current_ == this) current_ = nullptr;
}

StandInAdNetwork* StandInAdNetwork::instance() { return current_; }

StandInAdNetwork* StandInAdNetwork::create(QQmlEngine*, QJSEngine*) {
    // The object belongs to the C++ side, so the QML engine must not delete it.
    if (current_) QJSEngine::setObjectOwnership(current_, QJSEngine::CppOwnership);
    return current_;
}

void StandInAdNetwork::Configure(const QString& appId, Events events) {
    events_ = std::move(events);
    configured_ = !appId.isEmpty();
    if (!configured_ && events_.error) events_.error(QString(), QStringLiteral("no app identifier"));
}

void StandInAdNetwork::Prepare(const QString& placement) {
    if (!configured_ || placement.isEmpty()) {
        if (events_.error) events_.error(placement, QStringLiteral("not configured for this placement"));
        return;
    }
    scheduler_.CallLater(
        kPrepareSeconds,
        [this, placement] {
            loaded_.insert(placement);
            if (events_.loaded) events_.loaded(placement);
        },
        preparing_.Watch());
}

bool StandInAdNetwork::IsLoaded(const QString& placement) const { return loaded_.count(placement) > 0; }

void StandInAdNetwork::Show(const QString& placement) {
    // erase returns how many entries it removed, so an unprepared placement gives 0 and is
    // refused. While a clip is showing, the test stops before erase and the placement stays
    // loaded.
    if (showing_ || !loaded_.erase(placement)) {
        if (events_.error) events_.error(placement, QStringLiteral("no video is ready"));
        return;
    }
    placement_ = placement;
    showing_ = true;
    // Progress returns to 0 before showingChanged, so listeners do not see where the last clip
    // ended.
    SetProgress(0);
    emit showingChanged();
    scheduler_.Spawn(Play(), playing_.Watch());
}

Task<> StandInAdNetwork::Play() {
    double elapsed = 0;
    while (elapsed < kClipSeconds) {
        // Time is measured across each wait, so the length follows the scheduler's clock and not
        // the number of frames.
        const double before = scheduler_.Now();
        co_await NextFrame();
        elapsed += scheduler_.Now() - before;
        SetProgress(std::min(1.0, elapsed / kClipSeconds));
    }
    Finish(true);
}

void StandInAdNetwork::Close() {
    if (showing_) Finish(progress_ >= 1.0);
}

void StandInAdNetwork::Finish(bool rewarded) {
    // After Close, Play is still waiting for a frame; ending its lifetime keeps it from finishing
    // the clip a second time.
    playing_.Reset();
    showing_ = false;
    emit showingChanged();
    if (events_.closed) events_.closed(placement_, rewarded);
}

void StandInAdNetwork::SetProgress(double progress) {
    if (progress_ == progress) return;
    const int before = secondsLeft();
    progress_ = progress;
    emit progressChanged();
    if (secondsLeft() != before) emit secondsLeftChanged();
}

int StandInAdNetwork::secondsLeft() const {
    // Rounds up, so the count starts at 6 and is 3 at progress 0.5. The tiny subtraction keeps
    // rounding noise such as 3.0000000001 from showing as 4.
    return static_cast<int>(std::ceil(kClipSeconds * (1.0 - progress_) - 1e-9));
}

}  // namespace hokm::client
