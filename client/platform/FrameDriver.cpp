#include "client/platform/FrameDriver.h"

#include <algorithm>

#include <QCoreApplication>

#include "client/platform/GameAnimationDriver.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

// A stalled frame (window dragged, debugger) must not jump game time.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

FrameDriver::FrameDriver(hokm::Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &FrameDriver::OnTimer);
    if (auto* driver = GameAnimationDriver::Installed()) driver->Attach(scheduler_);
}

FrameDriver::~FrameDriver() {
    if (auto* driver = GameAnimationDriver::Installed()) driver->Detach(scheduler_);
}

void FrameDriver::StartRealTime() {
    realTime_.start();
    lastRealMs_ = 0;
    timer_.start();
}

void FrameDriver::Stop() { timer_.stop(); }

void FrameDriver::Advance(double seconds) {
    while (seconds > 1e-9) {
        double dt = std::min(seconds, kFrameSeconds);
        DeliverQueuedCalls();
        Frame(dt);
        DeliverQueuedCalls();
        seconds -= dt;
    }
}

void FrameDriver::DeliverQueuedCalls() {
    // Qt starts and stops animation timers through queued calls, two levels
    // deep; deliver them as an event loop would around each frame.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

void FrameDriver::Frame(double dt) {
    scheduler_.Tick(dt);
    // Like Qt's own drivers, advance only while Qt has animations running.
    auto* driver = GameAnimationDriver::Installed();
    if (driver && driver->IsAttached(scheduler_) && driver->isRunning()) driver->advance();
    ++frames_;
    emit frameAdvanced(dt);
}

void FrameDriver::OnTimer() {
    qint64 nowMs = realTime_.elapsed();
    double dt = std::clamp((nowMs - lastRealMs_) / 1000.0, 0.0, kMaxFrameSeconds);
    lastRealMs_ = nowMs;
    Frame(dt);
}

}  // namespace hokm::client
