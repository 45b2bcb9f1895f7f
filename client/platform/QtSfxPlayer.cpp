#include "client/platform/QtSfxPlayer.h"

namespace hokm::client {

QtSfxPlayer::QtSfxPlayer(QObject* parent) : QObject(parent) {}

QtSfxPlayer::~QtSfxPlayer() = default;

void QtSfxPlayer::Play(const QUrl& clip) {
    if (clip.isEmpty()) return;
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
    auto& slot = effects_[clip.toString()];
    if (!slot) {
        slot = std::make_unique<QSoundEffect>();
        slot->setSource(clip);
        slot->setVolume(gain_);
    }
    return *slot;
}

}  // namespace hokm::client
