#pragma once
// The --stats figures: process start to the window's first frame and to the
// main menu, CPU time per game frame (getrusage over the frames since the
// first one), the frames drawn in the last five seconds (none while nothing
// moves) and the resident memory.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <mutex>

class QQuickWindow;

namespace hokm::client {

class FrameDriver;

class RunStats : public QObject {
    Q_OBJECT
public:
    // startClock: started when the process began (main's first line).
    RunStats(const QElapsedTimer& startClock, FrameDriver& frames, QObject* parent = nullptr);

    void Watch(QQuickWindow& window);
    // The scene now shown; the first "Menu" marks the start-up's end.
    void SceneShown(const QString& scene);
    QString Report() const;

    double firstFrameMs() const { return firstFrameMs_; }
    double menuMs() const { return menuMs_; }
    // Frames drawn in the last five seconds.
    int RecentlyDrawn() const;
    static double CpuSeconds();
    // Resident and peak resident memory in MB (from /proc/self/status).
    static double ResidentMb(bool peak = false);

private:
    void OnFrameSwapped();

    QElapsedTimer startClock_;
    FrameDriver& frames_;
    double firstFrameMs_ = -1;
    double cpuAtFirstFrame_ = 0;
    std::uint64_t gameFramesAtFirstFrame_ = 0;
    std::uint64_t renderedFrames_ = 0;
    double menuMs_ = -1;
    mutable std::mutex drawnMutex_;  // frames are swapped on the render thread
    std::deque<qint64> drawnAtNs_;
};

}  // namespace hokm::client
