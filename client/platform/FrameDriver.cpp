#include "client/platform/FrameDriver.h"

#include <algorithm>

#include <QCoreApplication>
#include <QQuickWindow>

#include "client/platform/GameAnimationDriver.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

// A stalled frame (window dragged, debugger) must not jump game time.
constexpr double kMaxFrameSeconds = 0.1;
// Ticks come at most this often, so a display without vsync cannot spin
// frame -> tick -> frame; with vsync every frame ticks, as the timer then
// always finds a tick too recent.
constexpr qint64 kMinTickNs = 14'000'000;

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
    lastTickNs_ = 0;
    timer_.start();
}

void FrameDriver::FollowWindow(QQuickWindow& window) {
    // Emitted on this thread before the frame's items are polished and synced.
    connect(&window, &QQuickWindow::afterAnimating, this, &FrameDriver::OnWindowFrame, Qt::DirectConnection);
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

void FrameDriver::OnWindowFrame() {
    if (IsRealTime()) TickRealTime();
}

void FrameDriver::OnTimer() { TickRealTime(); }

void FrameDriver::TickRealTime() {
    qint64 nowNs = realTime_.nsecsElapsed();
    if (nowNs - lastTickNs_ < kMinTickNs) return;
    double dt = std::min((nowNs - lastTickNs_) / 1e9, kMaxFrameSeconds);
    lastTickNs_ = nowNs;
    Frame(dt);
}

}  // namespace hokm::client
