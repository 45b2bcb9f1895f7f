#pragma once
// The audio mixer: named volume parameters in decibels ("MusicVolume",
// "SFXVolume"), each applied to the players bound to it.

#include <QString>
#include <map>
#include <vector>

namespace hokm::client {

class AudioPlayer;

class AudioMixer {
public:
    // At or below this level a channel is silent.
    static constexpr float kSilentDb = -80.0f;

    void Bind(const QString& parameter, AudioPlayer& player);
    void SetFloat(const QString& parameter, float decibels);
    // The parameter's level; 0 dB when never set.
    float GetFloat(const QString& parameter) const;

    static float GainOf(float decibels);

private:
    std::map<QString, float> levels_;
    std::map<QString, std::vector<AudioPlayer*>> players_;
};

}  // namespace hokm::client
