#pragma once
// An audio player that records what it was asked to do.

#include <QUrl>
#include <vector>

#include "client/platform/AudioPlayer.h"

namespace hokm::client {

class RecordingPlayer : public AudioPlayer {
public:
    void Preload(const QUrl& clip) override { preloaded.push_back(clip); }
    void Play(const QUrl& clip) override { played.push_back(clip); }
    void Stop() override { ++stops; }
    void SetLooping(bool on) override { looping = on; }
    void SetVolume(float gain) override { volume = gain; }

    // How often the clip was played.
    int Times(const QUrl& clip) const {
        int n = 0;
        for (const QUrl& heard : played) n += heard == clip;
        return n;
    }

    std::vector<QUrl> preloaded;
    std::vector<QUrl> played;
    int stops = 0;
    bool looping = false;
    float volume = -1;
};

}  // namespace hokm::client
