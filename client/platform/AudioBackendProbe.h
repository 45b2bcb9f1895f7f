#pragma once
// Checks, in a child process, that sound can play here: an audio output
// exists and the media backend loads the bundled music and an effect.
// A missing GStreamer plugin can crash Qt's media backend while it builds a
// player, or hang it there, so the players are made only once a child has
// done it; a child that crashes or does not answer in time means silence.
// The child is this program run with kChildArgument (main calls RunCheck).

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace hokm::client {

class AudioBackendProbe : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kChildArgument = "--check-audio";
    // The child's answers; anything else (a crash, no answer) is unusable.
    static constexpr int kUsable = 0;
    static constexpr int kNoOutput = 3;
    static constexpr int kMusicFailed = 4;
    static constexpr int kEffectFailed = 5;
    static constexpr int kTimeoutMs = 10000;

    explicit AudioBackendProbe(QObject* parent = nullptr);
    ~AudioBackendProbe() override;

    // Runs program with kChildArgument; emits finished once.
    void Start(const QString& program);
    bool running() const { return process_.state() != QProcess::NotRunning; }

    // The child's side: builds the players and loads the clips. Needs a
    // QCoreApplication; returns the exit code.
    static int RunCheck();
    // Why sound is off, for an exit code of the child.
    static QString ReasonFor(int exitCode);

signals:
    void finished(bool usable, const QString& reason);

private:
    void Finish(bool usable, const QString& reason);

    QProcess process_;
    QTimer timeout_;
    bool done_ = false;
};

}  // namespace hokm::client
