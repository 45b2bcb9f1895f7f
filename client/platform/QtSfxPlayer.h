#pragma once
// The effects player over QSoundEffect: one loaded effect per clip, so a
// repeated effect starts at once; a new effect stops the one playing.
// Without an audio output the player stays silent (and says so once).

#include <QObject>
#include <QSoundEffect>
#include <map>
#include <memory>

#include "client/platform/AudioPlayer.h"

namespace hokm::client {

class QtSfxPlayer : public QObject, public AudioPlayer {
    Q_OBJECT
public:
    explicit QtSfxPlayer(QObject* parent = nullptr);
    ~QtSfxPlayer() override;

    void Preload(const QUrl& clip) override;
    void Play(const QUrl& clip) override;
    void Stop() override;
    void SetLooping(bool looping) override;
    void SetVolume(float gain) override;

private:
    QSoundEffect& EffectFor(const QUrl& clip);

    bool hasOutput_;
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* current_ = nullptr;
    float gain_ = 1.0f;
    bool looping_ = false;
};

}  // namespace hokm::client
