#pragma once
// The music player over QMediaPlayer, looping by default. Without an audio
// output it stays silent.

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>

#include "client/platform/AudioPlayer.h"

namespace hokm::client {

class QtMusicPlayer : public QObject, public AudioPlayer {
    Q_OBJECT
public:
    explicit QtMusicPlayer(QObject* parent = nullptr);

    void Play(const QUrl& clip) override;
    void Stop() override;
    void SetLooping(bool looping) override;
    void SetVolume(float gain) override;

private:
    QAudioOutput output_;
    QMediaPlayer player_;
    bool hasOutput_;
};

}  // namespace hokm::client
