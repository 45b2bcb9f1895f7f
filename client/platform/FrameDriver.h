#pragma once
// The one game clock of the app: each frame ticks the Scheduler and then
// advances Qt's animations, both by the same step. In real-time mode the
// window's frames pace the clock (it moves just before each frame is drawn),
// and a precise 16 ms timer keeps it moving while nothing is being drawn; in
// manual mode (tests) nothing runs until Advance() is called.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QQuickWindow;

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class FrameDriver : public QObject {
    Q_OBJECT
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit FrameDriver(hokm::Scheduler& scheduler, QObject* parent = nullptr);
    ~FrameDriver() override;

    // Qt's animations follow this clock while the driver lives (when the
    // app's GameAnimationDriver is installed).

    void StartRealTime();
    // Moves the clock on each of the window's frames (real-time mode).
    void FollowWindow(QQuickWindow& window);
    void Stop();
    bool IsRealTime() const { return timer_.isActive(); }

    // Manual clock: advances the game by seconds in frames of 1/60 s (the
    // last frame takes the remainder).
    void Advance(double seconds);
    // One frame of dt seconds.
    void Frame(double dt);

    std::uint64_t FramesRun() const { return frames_; }

signals:
    void frameAdvanced(double dt);

private:
    void OnTimer();
    void OnWindowFrame();
    void TickRealTime();
    static void DeliverQueuedCalls();

    hokm::Scheduler& scheduler_;
    QTimer timer_;
    QElapsedTimer realTime_;
    qint64 lastTickNs_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace hokm::client
