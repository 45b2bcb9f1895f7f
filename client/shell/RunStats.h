#pragma once
// The --stats figures: process start to the window's first frame, CPU time
// per game frame (getrusage over the frames since the first one) and the
// resident memory.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>

class QQuickWindow;

namespace hokm::client {

class FrameDriver;

class RunStats : public QObject {
    Q_OBJECT
public:
    // startClock: started when the process began (main's first line).
    RunStats(const QElapsedTimer& startClock, FrameDriver& frames, QObject* parent = nullptr);

    void Watch(QQuickWindow& window);
    QString Report() const;

    double firstFrameMs() const { return firstFrameMs_; }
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
};

}  // namespace hokm::client
