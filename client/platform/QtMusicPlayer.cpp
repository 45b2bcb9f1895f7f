/*
 * Plays one music clip at a time through a QMediaPlayer joined to its own audio output. The list
 * of outputs is read once, at construction.
 */
#include "client/platform/QtMusicPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace hokm::client {

QtMusicPlayer::QtMusicPlayer(QObject* parent)
    : QObject(parent), hasOutput_(!QMediaDevices::audioOutputs().isEmpty()) {
    player_.setAudioOutput(&output_);
    player_.setLoops(QMediaPlayer::Infinite);
}

void QtMusicPlayer::Play(const QUrl& clip) {
    if (!hasOutput_) return;
    // An unchanged clip keeps its source, so calling Play while it runs lets it go on.
    if (player_.source() != clip) player_.setSource(clip);
    player_.play();
}

void QtMusicPlayer::Stop() { player_.stop(); }

void QtMusicPlayer::SetLooping(bool looping) { player_.setLoops(looping ? QMediaPlayer::Infinite : 1); }

void QtMusicPlayer::SetVolume(float gain) { output_.setVolume(gain); }

}  // namespace hokm::client
