/*
 * Covers how sound is switched on: a child process tries the audio backend, and a placeholder
 * player holds the channel's settings until a real player is attached. The probe is run against
 * small shell scripts, so each way the child can end is produced on demand. The placeholder is
 * tested with a recording player that shows what reached it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "../shell/RecordingPlayer.h"
#include "client/platform/AudioBackendProbe.h"
#include "client/platform/PendingAudioPlayer.h"

namespace hokm::client {
namespace {

// A stand-in for the app's audio check child: a shell script that ends as told.
QString Script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing flushes the text, so the shell finds the whole script when the probe starts it.
    file.close();
    // Without the execute permission the script could not be started as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file.fileName();
}

TEST(AudioBackendProbeTest, OnlyAChildThatLoadedBothPlayersMakesSoundUsable) {
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray body; bool usable; const char* reason; };
    // Each exit code must give its own reason, and an unknown code such as 9 appears in the
    // message. The last script succeeds only when its first argument is --check-audio, so it also
    // proves that the probe passes it.
    const Case cases[] = {
        {"crashes", "kill -SEGV $$", false, "the media backend crashed"},
        {"no-output", "exit 3", false, "no audio output was found"},
        {"no-music", "exit 4", false, "cannot play the music"},
        {"no-effects", "exit 5", false, "cannot play the sound effects"},
        {"odd", "exit 9", false, "the audio check failed (9)"},
        {"fine", "[ \"$1\" = --check-audio ] && exit 0; exit 1", true, ""},
    };
    for (const Case& c : cases) {
        AudioBackendProbe probe;
        // The spy is connected before Start, so that no early signal is missed.
        QSignalSpy finished(&probe, &AudioBackendProbe::finished);
        probe.Start(Script(dir, c.name, c.body));
        ASSERT_TRUE(finished.wait(5000)) << c.name;
        ASSERT_EQ(finished.count(), 1) << c.name;
        EXPECT_EQ(finished[0][0].toBool(), c.usable) << c.name;
        const QString reason = finished[0][1].toString();
        EXPECT_TRUE(reason.contains(c.reason)) << c.name << ": " << reason.toStdString();
        // contains("") holds for any text, so the successful case needs this check that its reason
        // is really empty.
        EXPECT_EQ(reason.isEmpty(), c.usable) << c.name;
    }
}

TEST(AudioBackendProbeTest, AProgramThatCannotStartLeavesSoundOff) {
    AudioBackendProbe probe;
    QSignalSpy finished(&probe, &AudioBackendProbe::finished);
    probe.Start("/nonexistent/hokm");
    // The failure may be signalled inside Start or later from the event loop. The count is looked
    // at first, because wait() only sees signals that arrive after it is called.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_EQ(finished[0][1].toString(), "the audio check could not start");
    // Gives a queued second signal the chance to arrive before the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);  // reported once
}

TEST(PendingAudioPlayerTest, TheAttachedPlayerTakesOverTheStateAndTheMusicLoop) {
    const QUrl music("qrc:/sounds/music_loop.wav"), click("qrc:/sounds/click.wav");
    PendingAudioPlayer musicChannel, effects;
    musicChannel.SetLooping(true);
    musicChannel.SetVolume(0.25f);
    musicChannel.Preload(click);
    musicChannel.Play(music);
    effects.Play(click);  // an effect before the player comes is dropped

    auto recording = std::make_unique<RecordingPlayer>();
    // Attach takes ownership, so the raw pointer is kept to look at the player afterwards. It
    // stays usable only while the channel keeps that player.
    RecordingPlayer* attached = recording.get();
    musicChannel.Attach(std::move(recording));
    EXPECT_TRUE(attached->looping);
    EXPECT_FLOAT_EQ(attached->volume, 0.25f);
    EXPECT_EQ(attached->preloaded, std::vector<QUrl>{click});
    // The looping music requested before the attach starts exactly once, on the new player.
    EXPECT_EQ(attached->played, std::vector<QUrl>{music});

    auto effectsRecording = std::make_unique<RecordingPlayer>();
    RecordingPlayer* effectsPlayer = effectsRecording.get();
    effects.Attach(std::move(effectsRecording));
    EXPECT_TRUE(effectsPlayer->played.empty());
    // From here on calls pass straight through, so this click is played while the earlier one
    // stays lost.
    effects.Play(click);
    effects.SetVolume(0);
    EXPECT_EQ(effectsPlayer->played, std::vector<QUrl>{click});
    EXPECT_FLOAT_EQ(effectsPlayer->volume, 0.0f);
}

// Stop must also cancel a request that is still waiting; otherwise music the user had turned off
// would begin as soon as the player was attached.
TEST(PendingAudioPlayerTest, MusicStoppedBeforeThePlayerCameDoesNotStartLater) {
    PendingAudioPlayer channel;
    channel.SetLooping(true);
    channel.Play(QUrl("qrc:/sounds/music_loop.wav"));
    channel.Stop();
    auto recording = std::make_unique<RecordingPlayer>();
    RecordingPlayer* attached = recording.get();
    channel.Attach(std::move(recording));
    EXPECT_TRUE(attached->played.empty());
}

}  // namespace
}  // namespace hokm::client
