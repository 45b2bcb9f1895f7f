#pragma once
// One audio channel (the music or the effects player): plays one clip at a
// time, a new clip cutting the one still playing.

#include <QUrl>

namespace hokm::client {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Readies a clip so its first play starts at once.
    virtual void Preload(const QUrl& /*clip*/) {}
    virtual void Play(const QUrl& clip) = 0;
    virtual void Stop() = 0;
    virtual void SetLooping(bool looping) = 0;
    // Linear gain, 0 (silent) to 1.
    virtual void SetVolume(float gain) = 0;
};

}  // namespace hokm::client
