/*
 * Keeps the latest looping flag and gain whether or not a target exists, and forwards each call
 * once Attach has set one. Until then preload requests queue up and a looping clip waits in
 * playing_.
 */
#include "client/platform/PendingAudioPlayer.h"

namespace hokm::client {

void PendingAudioPlayer::Attach(std::unique_ptr<AudioPlayer> player) {
    if (!player) return;
    target_ = std::move(player);
    // Looping and volume go in before Play, so the waiting clip starts with the right settings.
    target_->SetLooping(looping_);
    target_->SetVolume(gain_);
    for (const QUrl& clip : preloads_) target_->Preload(clip);
    preloads_.clear();
    if (!playing_.isEmpty()) target_->Play(playing_);
    playing_.clear();
}

void PendingAudioPlayer::Preload(const QUrl& clip) {
    if (target_) {
        target_->Preload(clip);
    } else {
        preloads_.push_back(clip);
    }
}

void PendingAudioPlayer::Play(const QUrl& clip) {
    if (target_) {
        target_->Play(clip);
    } else if (looping_) {
        // A later looping clip overwrites an earlier one, so at most one waits.
        playing_ = clip;
    }
}

void PendingAudioPlayer::Stop() {
    if (target_) target_->Stop();
    playing_.clear();
}

void PendingAudioPlayer::SetLooping(bool looping) {
    looping_ = looping;
    if (target_) target_->SetLooping(looping);
}

void PendingAudioPlayer::SetVolume(float gain) {
    gain_ = gain;
    if (target_) target_->SetVolume(gain);
}

}  // namespace hokm::client
