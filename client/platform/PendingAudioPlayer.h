#pragma once
// A player that is silent until a real one is attached, then hands it its
// state: looping, volume, the clips to preload and the clip that should be
// playing (the music loop started before the audio check ended). Effects
// asked for before then are dropped; they would sound late.

#include <QUrl>
#include <memory>
#include <vector>

#include "client/platform/AudioPlayer.h"

namespace hokm::client {

class PendingAudioPlayer : public AudioPlayer {
public:
    void Attach(std::unique_ptr<AudioPlayer> player);
    bool attached() const { return target_ != nullptr; }

    void Preload(const QUrl& clip) override;
    void Play(const QUrl& clip) override;
    void Stop() override;
    void SetLooping(bool looping) override;
    void SetVolume(float gain) override;

private:
    std::unique_ptr<AudioPlayer> target_;
    std::vector<QUrl> preloads_;
    QUrl playing_;  // a looping clip asked for before the player came
    bool looping_ = false;
    float gain_ = 1.0f;
};

}  // namespace hokm::client
