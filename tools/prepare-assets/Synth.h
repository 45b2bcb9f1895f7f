#pragma once
// Small synthesis toolkit for the sound set: noise, filters, envelopes,
// plucked strings, bells and a light reverb, all on float buffers.

#include <cstdint>
#include <vector>

namespace hokm::sounds {

using Buffer = std::vector<float>;

constexpr int kRate = 44100;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();  // uniform in [-1, 1)

private:
    std::uint32_t state_;
};

// A two-pole band-pass (constant peak gain) whose centre may move per sample.
class BandPass {
public:
    float Process(float x, float centreHz, float q);

private:
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
public:
    explicit LowPass(float cutoffHz);
    float Process(float x);

private:
    float a_;
    float y_ = 0;
};

Buffer Silence(double seconds);
int Samples(double seconds);
// Adds src into dst starting at the given time, growing dst when needed.
void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
// Adds the part of src that runs past dst's end back to its start, so the
// buffer loops without a click.
void MixLooped(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
void Normalize(Buffer& b, float peak);
// Removes the constant offset plucked strings leave behind.
void BlockDc(Buffer& b);
void RemoveMean(Buffer& b);
// An effect ready to write: no offset, no click at either end, at the peak level.
void Finish(Buffer& b, float peak);
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Exponential decay envelope with a short linear attack.
float Envelope(double t, double attack, double decay);

// A burst of filtered noise: the snap of a card.
Buffer NoiseBurst(std::uint32_t seed, double seconds, float centreHz, float q, double decay);
// A sine whose pitch glides from f0 to f1, with an exponential decay.
Buffer Glide(float f0, float f1, double seconds, double decay, double attack = 0.002);
// A plucked string (Karplus-Strong) of the given pitch.
Buffer Pluck(float hz, double seconds, float brightness, float damping, std::uint32_t seed);
// A bell-like tone of a few decaying partials.
Buffer Bell(float hz, double seconds, double decay);
// A soft sustained pad tone.
Buffer Pad(float hz, double seconds, double attack, double release);

// A small room: a few combs and all-passes; wet is the reverb's share.
Buffer Reverb(const Buffer& dry, float wet, double tailSeconds = 0.6);

float MidiHz(int note);

}  // namespace hokm::sounds
