#pragma once
// A player that plays nothing (tools and tests that need no sound).

#include "client/platform/AudioPlayer.h"

namespace hokm::client {

class SilentPlayer : public AudioPlayer {
public:
    void Play(const QUrl&) override {}
    void Stop() override {}
    void SetLooping(bool) override {}
    void SetVolume(float) override {}
};

}  // namespace hokm::client
