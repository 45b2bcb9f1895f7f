/*
 * Keeps one QSoundEffect per clip address, created by Preload or by the first Play. current_
 * points at the effect started last, so Play and Stop know which one to silence; entries are not
 * removed, so the pointer stays valid. A new gain reaches every loaded effect at once, while
 * looping is read at the next Play.
 */
#include "client/platform/QtSfxPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include "platform/Log.h"

namespace hokm::client {

QtSfxPlayer::QtSfxPlayer(QObject* parent) : QObject(parent), hasOutput_(!QMediaDevices::audioOutputs().isEmpty()) {
    if (!hasOutput_) hokm::Log::Warning("no audio output found: the game plays without sound");
}

void QtSfxPlayer::Preload(const QUrl& clip) {
    if (hasOutput_ && !clip.isEmpty()) EffectFor(clip);
}

QtSfxPlayer::~QtSfxPlayer() = default;

void QtSfxPlayer::Play(const QUrl& clip) {
    if (!hasOutput_ || clip.isEmpty()) return;
    QSoundEffect& effect = EffectFor(clip);
    if (current_ && current_ != &effect) current_->stop();
    current_ = &effect;
    effect.setVolume(gain_);
    effect.setLoopCount(looping_ ? QSoundEffect::Infinite : 1);
    effect.play();
}

void QtSfxPlayer::Stop() {
    if (current_) current_->stop();
}

void QtSfxPlayer::SetLooping(bool looping) { looping_ = looping; }

void QtSfxPlayer::SetVolume(float gain) {
    gain_ = gain;
    for (auto& [url, effect] : effects_) effect->setVolume(gain);
}

QSoundEffect& QtSfxPlayer::EffectFor(const QUrl& clip) {
    // Indexing the map adds a null slot for a new clip, which marks the effect as still to be
    // created.
    auto& slot = effects_[clip.toString()];
    if (!slot) {
        slot = std::make_unique<QSoundEffect>();
        slot->setSource(clip);
        slot->setVolume(gain_);
    }
    return *slot;
}

}  // namespace hokm::client
