/*
 * Collects start-up times, frame counts and CPU use, and formats them on request. Each swapped
 * frame updates the counters; the first one also records the baselines that Report subtracts, so
 * CPU per frame leaves out start-up work.
 */
#include "client/shell/RunStats.h"

#include <sys/resource.h>

#include <QFile>
#include <QQuickWindow>

#include "client/platform/FrameDriver.h"

namespace hokm::client {

// The clock is copied and keeps the same start point, so both times count from the process start.
RunStats::RunStats(const QElapsedTimer& startClock, FrameDriver& frames, QObject* parent)
    : QObject(parent), startClock_(startClock), frames_(frames) {}

void RunStats::Watch(QQuickWindow& window) {
    // A direct connection runs the handler on the thread that emits the signal, at the moment of
    // the swap, instead of queuing it to this object's thread.
    connect(&window, &QQuickWindow::frameSwapped, this, &RunStats::OnFrameSwapped, Qt::DirectConnection);
}

namespace {

constexpr qint64 kRecentNs = 5'000'000'000;

}  // namespace

void RunStats::SceneShown(const QString& scene) {
    // Negative means not yet recorded, so returning to the menu later does not change the figure.
    if (menuMs_ < 0 && scene == QLatin1String("Menu")) menuMs_ = startClock_.nsecsElapsed() / 1e6;
}

int RunStats::RecentlyDrawn() const {
    const qint64 now = startClock_.nsecsElapsed();
    std::lock_guard lock(drawnMutex_);
    int n = 0;
    // Old entries are skipped here because they are removed only when a new frame arrives; with
    // nothing moving, the queue keeps them.
    for (qint64 at : drawnAtNs_) n += now - at <= kRecentNs;
    return n;
}

void RunStats::OnFrameSwapped() {
    ++renderedFrames_;
    const qint64 now = startClock_.nsecsElapsed();
    std::lock_guard lock(drawnMutex_);
    drawnAtNs_.push_back(now);
    while (!drawnAtNs_.empty() && now - drawnAtNs_.front() > kRecentNs) drawnAtNs_.pop_front();
    if (firstFrameMs_ >= 0) return;
    firstFrameMs_ = startClock_.nsecsElapsed() / 1e6;
    cpuAtFirstFrame_ = CpuSeconds();
    gameFramesAtFirstFrame_ = frames_.FramesRun();
}

double RunStats::CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Joins whole seconds and microseconds: 2 s and 500000 us make 2.5.
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double RunStats::ResidentMb(bool peak) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = peak ? "VmHWM:" : "VmRSS:";
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the value in kB, so "VmRSS: 204800 kB" becomes 200 MB.
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QString RunStats::Report() const {
    std::uint64_t frames = frames_.FramesRun() - gameFramesAtFirstFrame_;
    // With 1.0 s at the first frame, 3.0 s now and 1000 game frames between, this is 2000 ms, or
    // 2.00 ms per frame.
    double cpuMs = (CpuSeconds() - cpuAtFirstFrame_) * 1000.0;
    QString firstFrame = firstFrameMs_ >= 0 ? QString::number(firstFrameMs_, 'f', 0) + " ms" : QString("none yet");
    QString perFrame = frames > 0 ? QString::number(cpuMs / frames, 'f', 2) + " ms" : QString("n/a");
    QString menu = menuMs_ >= 0 ? QString::number(menuMs_, 'f', 0) + " ms" : QString("not shown");
    return QStringLiteral("hokm stats: start to first frame %1; start to menu %2; CPU per frame %3 over %4 game "
                          "frames (%5 drawn, %6 in the last 5 s); RSS %7 MB (peak %8 MB)")
        .arg(firstFrame, menu, perFrame)
        .arg(frames)
        .arg(renderedFrames_)
        .arg(RecentlyDrawn())
        .arg(ResidentMb(), 0, 'f', 1)
        .arg(ResidentMb(true), 0, 'f', 1);
}

}  // namespace hokm::client
