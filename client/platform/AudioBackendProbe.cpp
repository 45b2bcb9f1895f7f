/*
 * Decides whether audio is usable by running the risky media loading in a child process and
 * turning its exit code into a yes or no with a reason. In the parent, Start launches the child
 * and a timer; exit, crash, failed start and timeout all end in Finish, which lets only the first
 * of them through. In the child, RunCheck loads one music clip and one effect, silently and
 * without playing them, and returns the code that ReasonFor later puts into words.
 */
#include "client/platform/AudioBackendProbe.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <functional>

#include "client/platform/BundledAssets.h"

namespace hokm::client {
namespace {

// Limit for one clip. The two clips together wait at most 6 s, less than the parent's kTimeoutMs
// of 10 s, so a slow load can still be answered with its own exit code.
constexpr int kLoadWaitMs = 3000;

// Runs the event loop until done() holds (checked on each of the source's
// signals) or the wait ends; true when it held.
template <class Source, class... Changes>
bool WaitFor(Source* source, const std::function<bool()>& done, Changes... changes) {
    // The source may have settled before anything was connected; no further signal would then come
    // and the loop would sit out the full wait.
    if (done()) return true;
    QEventLoop loop;
    auto check = [&] {
        if (done()) loop.quit();
    };
    (QObject::connect(source, changes, &loop, check), ...);
    // The loop is the context of the timer and of the connections, so none of them can fire after
    // this function returns.
    QTimer::singleShot(kLoadWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

bool MusicLoads() {
    QAudioOutput output;
    output.setVolume(0);
    QMediaPlayer player;
    player.setAudioOutput(&output);
    player.setSource(BundledAssets::SoundUrl("music_loop"));
    // Settled covers failure as well as success, so a bad clip ends the wait at once. The result
    // is therefore read again from the player below, and a timeout counts as not loaded.
    auto settled = [&] {
        const auto status = player.mediaStatus();
        return player.error() != QMediaPlayer::NoError || status == QMediaPlayer::LoadedMedia ||
               status == QMediaPlayer::InvalidMedia;
    };
    WaitFor(&player, settled, &QMediaPlayer::mediaStatusChanged, &QMediaPlayer::errorOccurred);
    return player.error() == QMediaPlayer::NoError && player.mediaStatus() == QMediaPlayer::LoadedMedia;
}

bool EffectLoads() {
    QSoundEffect effect;
    effect.setVolume(0);
    effect.setSource(BundledAssets::SoundUrl("click"));
    auto settled = [&] { return effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error; };
    WaitFor(&effect, settled, &QSoundEffect::statusChanged);
    return effect.status() == QSoundEffect::Ready;
}

}  // namespace

AudioBackendProbe::AudioBackendProbe(QObject* parent) : QObject(parent) {
    // The child's own complaints (GStreamer's, say) are not the app's.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    timeout_.setSingleShot(true);
    // Killing the child later raises its own crash signal. Finish has set done_ by then, so the
    // hang stays the reported reason.
    connect(&timeout_, &QTimer::timeout, this, [this] {
        process_.kill();
        Finish(false, "the media backend hung while checking the audio (are the GStreamer plugins installed?)");
    });
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit) {
            Finish(false, "the media backend crashed while checking the audio (are the GStreamer plugins installed?)");
        } else {
            Finish(exitCode == kUsable, ReasonFor(exitCode));
        }
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A child that never started sends no finished signal, so this is its only report. Other
        // errors are left to the finished handler or the timeout.
        if (error == QProcess::FailedToStart) Finish(false, "the audio check could not start");
    });
}

AudioBackendProbe::~AudioBackendProbe() {
    // Set first, so that the signals raised by the kill and the wait below do not emit finished
    // from an object being destroyed.
    done_ = true;
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

void AudioBackendProbe::Start(const QString& program) {
    done_ = false;
    // Started before the process, because a failed start can reach Finish from inside start(), and
    // Finish must find the timer running to stop it.
    timeout_.start(kTimeoutMs);
    process_.start(program, {QString::fromLatin1(kChildArgument)});
}

void AudioBackendProbe::Finish(bool usable, const QString& reason) {
    if (done_) return;
    done_ = true;
    timeout_.stop();
    emit finished(usable, reason);
}

QString AudioBackendProbe::ReasonFor(int exitCode) {
    switch (exitCode) {
        case kUsable: return {};
        case kNoOutput: return "no audio output was found";
        case kMusicFailed: return "the media backend cannot play the music";
        case kEffectFailed: return "the media backend cannot play the sound effects";
        default: return QStringLiteral("the audio check failed (%1)").arg(exitCode);
    }
}

int AudioBackendProbe::RunCheck() {
    // The first failing step decides the exit code; without an output device no player is built at
    // all.
    if (QMediaDevices::audioOutputs().isEmpty()) return kNoOutput;
    if (!MusicLoads()) return kMusicFailed;
    if (!EffectLoads()) return kEffectFailed;
    return kUsable;
}

}  // namespace hokm::client
