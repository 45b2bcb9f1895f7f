/*
 * Builds sounds as buffers of float samples at kRate, with times given in seconds and converted by
 * Samples. The generators fill a buffer from noise or sines shaped by an envelope; the mixing
 * functions layer such buffers, and Reverb and Finish complete them. Noise and the filters carry
 * state from one sample to the next, so each voice needs its own instance, fed in order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace hokm::sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A delay line that feeds its output back in, giving evenly spaced echoes. The feedback must stay
// below 1 for them to die away.
class Comb {
public:
    Comb(int length, float feedback) : buf_(length, 0.0f), feedback_(feedback) {}
    float Process(float x) {
        float y = buf_[pos_];
        // Smooths the signal on its way back, so high frequencies fade sooner with every pass.
        filtered_ = y * 0.7f + filtered_ * 0.3f;
        buf_[pos_] = x + filtered_ * feedback_;
        pos_ = (pos_ + 1) % buf_.size();
        return y;
    }

private:
    std::vector<float> buf_;
    float feedback_;
    float filtered_ = 0;
    std::size_t pos_ = 0;
};

// Blurs the distinct echoes of the combs into a denser tail by mixing the input with its delayed,
// partly fed back copy.
class AllPass {
public:
    explicit AllPass(int length) : buf_(length, 0.0f) {}
    float Process(float x) {
        float b = buf_[pos_];
        float y = -x + b;
        buf_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buf_.size();
        return y;
    }

private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
};

}  // namespace

float Noise::Next() {
    // Xorshift on 32 bits: a state of 0 would stay 0, so it must start from something else.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the state range of 0 to 2^32 onto -1 to 1.
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

float BandPass::Process(float x, float centreHz, float q) {
    // The coefficients are worked out afresh for each sample, so callers can sweep the centre. It
    // passes at full level; a larger q narrows the band and must not be 0.
    double w = 2 * kPi * centreHz / kRate;
    double alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    double b0 = alpha / a0, b2 = -alpha / a0;
    double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    float y = static_cast<float>(b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_);
    // The older value moves first, or it would be overwritten before it is copied.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

LowPass::LowPass(float cutoffHz) : a_(static_cast<float>(1 - std::exp(-2 * kPi * cutoffHz / kRate))) {}

float LowPass::Process(float x) {
    // Moves a fixed share of the way towards the input; a higher cutoff brings a_ closer to 1 and
    // follows faster.
    y_ += a_ * (x - y_);
    return y_;
}

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }

// Extends dst when src reaches past its end, so mixing can begin with an empty buffer. The time
// must not be negative, as it becomes an unsigned index.
void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    std::size_t start = Samples(atSeconds);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

// Keeps the length of dst and wraps instead: 4 samples placed at 8 in a buffer of 10 go to 8, 9, 0
// and 1. An empty dst would make the modulo divide by zero.
void MixLooped(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    std::size_t start = Samples(atSeconds);
    for (std::size_t i = 0; i < src.size(); ++i) dst[(start + i) % dst.size()] += src[i] * gain;
}

void Normalize(Buffer& b, float peak) {
    float max = 0;
    for (float s : b) max = std::max(max, std::fabs(s));
    // Silence has no peak to scale by and stays as it is.
    if (max <= 0) return;
    for (float& s : b) s *= peak / max;
}

void BlockDc(Buffer& b) {
    float x1 = 0, y1 = 0;
    for (float& s : b) {
        // A high-pass: a constant input leaves only a remainder that shrinks by 0.995 at each
        // sample.
        float y = s - x1 + 0.995f * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

// Shifts all samples equally, so unlike BlockDc it has no settling phase at the start that would
// break a loop.
void RemoveMean(Buffer& b) {
    double sum = 0;
    for (float s : b) sum += s;
    float mean = b.empty() ? 0.0f : static_cast<float>(sum / b.size());
    for (float& s : b) s -= mean;
}

void Finish(Buffer& b, float peak) {
    // The fades come after the offset is gone, so that the ends really reach zero. The peak is set
    // last because both steps change it.
    BlockDc(b);
    FadeEdges(b, 0.001, 0.012);
    Normalize(b, peak);
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    int in = std::min<int>(Samples(inSeconds), b.size());
    int out = std::min<int>(Samples(outSeconds), b.size());
    // Four samples get the factors 0, 0.25, 0.5 and 0.75. A length of 0 skips the loop and so the
    // division.
    for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

float Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    // Continues from 1 at the end of the attack and has dropped to about 0.37 one decay time
    // later.
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

Buffer NoiseBurst(std::uint32_t seed, double seconds, float centreHz, float q, double decay) {
    Noise noise(seed);
    BandPass filter;
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = filter.Process(noise.Next(), centreHz, q) * Envelope(t, 0.0008, decay);
    }
    return out;
}

Buffer Glide(float f0, float f1, double seconds, double decay, double attack) {
    Buffer out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Moves by equal musical steps: from 840 to 420 Hz the midpoint is about 594, not 630.
        // Both ends must be above 0.
        double f = f0 * std::pow(f1 / f0, t / seconds);
        // Summing the phase keeps the wave continuous while its frequency changes.
        phase += 2 * kPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase)) * Envelope(t, attack, decay);
    }
    FadeEdges(out, 0, 0.01);
    return out;
}

// Karplus-Strong string: a loop one period long, filled with noise, is read over and over and
// smoothed on each pass, so the noise settles into a decaying tone.
Buffer Pluck(float hz, double seconds, float brightness, float damping, std::uint32_t seed) {
    Noise noise(seed);
    double period = static_cast<double>(kRate) / hz;
    int length = std::max(2, static_cast<int>(period));
    double frac = period - length;  // tuned by a first-order all-pass
    // The loop can only hold whole samples, and the all-pass delays by the rest: a period of
    // 100.25 gives length 100, frac 0.25 and c = 0.75 / 1.25 = 0.6.
    double c = (1 - frac) / (1 + frac);
    std::vector<float> line(length);
    LowPass soften(200 + brightness * 8000);
    for (float& s : line) s = soften.Process(noise.Next());
    Buffer out = Silence(seconds);
    std::size_t pos = 0;
    float apX = 0, apY = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float current = line[pos];
        float next = line[(pos + 1) % length];
        // Averaging neighbours wears down the high overtones first; a damping below 1 makes the
        // whole string fade.
        float averaged = damping * 0.5f * (current + next);
        float tuned = static_cast<float>(c * averaged + apX - c * apY);
        apX = averaged;
        apY = tuned;
        out[i] = current;
        line[pos] = tuned;
        pos = (pos + 1) % length;
    }
    FadeEdges(out, 0.001, 0.05);
    return out;
}

Buffer Bell(float hz, double seconds, double decay) {
    // Each row holds the frequency ratio, the level and the share of the decay time. Higher
    // partials die sooner, and the ratios off whole numbers give the metallic colour.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.01, 0.2, 0.4}, {4.2, 0.1, 0.25}};
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * hz * p[0] * t) * Envelope(t, 0.003, decay * p[2]);
        out[i] = static_cast<float>(v * 0.5);
    }
    FadeEdges(out, 0, 0.03);
    return out;
}

Buffer Pad(float hz, double seconds, double attack, double release) {
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Rises over the attack, holds at 1 and falls to 0 over the release; where the two
        // overlap, the lower value wins.
        double env = std::min({1.0, t / attack, std::max(0.0, (seconds - t) / release)});
        // The second sine is 0.3 % sharp and drifts against the first, a slow beating of 0.66 Hz
        // for a 220 Hz note.
        double v = std::sin(2 * kPi * hz * t) + 0.6 * std::sin(2 * kPi * hz * 1.003 * t) +
                   0.15 * std::sin(2 * kPi * hz * 2 * t);
        out[i] = static_cast<float>(v * env * 0.4);
    }
    return out;
}

Buffer Reverb(const Buffer& dry, float wet, double tailSeconds) {
    // The four combs run side by side with different delays, so that their echoes do not coincide.
    std::vector<Comb> combs{{1557, 0.8f}, {1617, 0.79f}, {1491, 0.78f}, {1422, 0.77f}};
    std::vector<AllPass> allPasses{AllPass(556), AllPass(441)};
    Buffer out(dry.size() + Samples(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Past the end of the dry sound silence goes in, and the filters ring on into the added
        // tail.
        float x = i < dry.size() ? dry[i] : 0.0f;
        float r = 0;
        for (auto& comb : combs) r += comb.Process(x * 0.25f);
        for (auto& ap : allPasses) r = ap.Process(r);
        out[i] = x * (1 - wet) + r * wet;
    }
    // The echoes have not fully died when the buffer ends, so the last half of the tail is faded
    // to zero.
    FadeEdges(out, 0, tailSeconds * 0.5);
    return out;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
float MidiHz(int note) { return static_cast<float>(440.0 * std::pow(2.0, (note - 69) / 12.0)); }

}  // namespace hokm::sounds
