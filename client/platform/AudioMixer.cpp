/*
 * Keeps a decibel level per parameter and pushes it as linear gain to the bound players, at Bind
 * and at each SetFloat. Players are not owned and must outlive their use here.
 */
#include "client/platform/AudioMixer.h"

#include <cmath>

#include "client/platform/AudioPlayer.h"

namespace hokm::client {

void AudioMixer::Bind(const QString& parameter, AudioPlayer& player) {
    players_[parameter].push_back(&player);
    player.SetVolume(GainOf(GetFloat(parameter)));
}

void AudioMixer::SetFloat(const QString& parameter, float decibels) {
    levels_[parameter] = decibels;
    for (AudioPlayer* player : players_[parameter]) player->SetVolume(GainOf(decibels));
}

float AudioMixer::GetFloat(const QString& parameter) const {
    auto it = levels_.find(parameter);
    return it == levels_.end() ? 0.0f : it->second;
}

float AudioMixer::GainOf(float decibels) {
    if (decibels <= kSilentDb) return 0.0f;
    // -20 dB gives 0.1; levels above 0 dB are capped at 1.
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

}  // namespace hokm::client
