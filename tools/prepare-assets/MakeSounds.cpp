// Writes the game's sound set into a folder: hokm-make-sounds <folder>.
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>

#include "Synth.h"
#include "WavWriter.h"

namespace hokm::sounds {
namespace {

// A card snapping onto the table: a bright noise snap over a short body.
Buffer CardSnap(std::uint32_t seed, float centreHz, double decay) {
    Buffer out = NoiseBurst(seed, 0.09, centreHz, 1.2f, decay);
    // The body is a second burst at about a third of the pitch, 980 Hz under a snap of 2800. Its
    // shifted seed keeps it from repeating the same noise.
    MixAt(out, NoiseBurst(seed + 7, 0.06, centreHz * 0.35f, 0.9f, decay * 0.8), 0.0, 0.6f);
    MixAt(out, Glide(210, 150, 0.06, 0.018), 0.0, 0.25f);
    LowPass soften(7000);  // no hiss above the snap
    for (float& s : out) s = soften.Process(s);
    // Comes last, since mixing and filtering both change the level that it sets.
    Finish(out, 0.8f);
    return out;
}

Buffer Shuffle() {
    Buffer out = Silence(1.15);
    // A riffle: clicks that speed up and slow down, over a soft rustle.
    double t = 0.05;
    for (int i = 0; i < 34; ++i) {
        double x = i / 33.0;
        // The gap is 34 ms at both ends and 14 ms in the middle, which makes the riffle speed up
        // and slow down again.
        double gap = 0.034 - 0.02 * std::sin(x * 3.14159);
        // Each click has its own seed and a centre between 2300 and 4100 Hz, so no two are copies;
        // the gain climbs from 0.5 to 0.8.
        MixAt(out, NoiseBurst(100 + i, 0.03, 3200 + 900 * std::sin(i * 1.7), 1.5f, 0.006), t, 0.5f + 0.3f * float(x));
        t += gap;
    }
    Buffer rustle = NoiseBurst(11, 0.85, 2400, 0.5f, 0.5);
    // Fades the rustle in over 0.2 s; min holds the factor at 1 after that.
    for (std::size_t i = 0; i < rustle.size(); ++i) rustle[i] *= std::min(1.0f, i / float(Samples(0.2)));
    MixAt(out, rustle, 0.05, 0.18f);
    // t now lies one gap after the last click, near 0.79 s, so these two snaps close the riffle.
    MixAt(out, CardSnap(5, 2600, 0.02), t + 0.03, 0.9f);
    MixAt(out, CardSnap(6, 2300, 0.025), t + 0.1, 0.7f);
    Finish(out, 0.8f);
    return out;
}

Buffer TrickEnd() {
    Buffer out = Silence(0.5);
    Noise noise(21);
    BandPass filter;
    // Writes straight into out, so the 0.38 s here must stay within the 0.5 s reserved above.
    for (int i = 0; i < Samples(0.38); ++i) {
        double t = double(i) / kRate;
        // The band sweeps from 700 up to 2900 Hz while the squared half sine swells from silence
        // and back.
        float centre = float(700 + 2200 * t / 0.38);
        float env = float(std::sin(3.14159 * t / 0.38));
        out[i] = filter.Process(noise.Next(), centre, 0.9f) * env * env;
    }
    // Lands while the sweep is dying away, like the trick being put down.
    MixAt(out, CardSnap(22, 2000, 0.018), 0.33, 0.5f);
    out = Reverb(out, 0.15f, 0.3);
    Finish(out, 0.7f);
    return out;
}

Buffer Break() {
    Buffer out = Glide(130, 42, 0.7, 0.22, 0.003);
    MixAt(out, NoiseBurst(31, 0.12, 500, 0.7f, 0.03), 0.0, 0.8f);
    MixAt(out, CardSnap(32, 3000, 0.02), 0.0, 0.6f);
    // Bends the summed peaks back within -1 to 1 and thickens the hit. Done before the reverb, so
    // the tail itself is not distorted.
    for (float& s : out) s = std::tanh(s * 1.8f);
    out = Reverb(out, 0.12f, 0.4);
    Finish(out, 0.85f);
    return out;
}

// Starts empty and lets MixAt lengthen it, so each note rings on under the next: four notes 0.11 s
// apart with a ring of 1.3 s last 1.63 s. Level and reverb are left to the caller.
Buffer Arpeggio(std::initializer_list<int> notes, double step, double ring, double decay) {
    Buffer out;
    double t = 0;
    for (int note : notes) {
        MixAt(out, Bell(MidiHz(note), ring, decay), t, 0.5f);
        t += step;
    }
    return out;
}

Buffer Win() {
    Buffer out = Arpeggio({72, 76, 79, 84}, 0.11, 1.3, 0.5);
    // The last single note starts at 0.33 s; at 0.5 s the whole chord is struck again over a low
    // plucked note.
    for (int note : {72, 76, 79, 84}) MixAt(out, Bell(MidiHz(note), 1.4, 0.7), 0.5, 0.22f);
    MixAt(out, Pluck(MidiHz(48), 1.5, 0.4f, 0.996f, 41), 0.5, 0.5f);
    out = Reverb(out, 0.25f, 0.8);
    Finish(out, 0.8f);
    return out;
}

Buffer Lose() {
    Buffer out;
    double t = 0;
    for (int note : {67, 63, 60}) {
        MixAt(out, Pluck(MidiHz(note), 1.0, 0.35f, 0.997f, 50 + note), t, 0.6f);
        // The pad doubles each plucked note an octave lower.
        MixAt(out, Pad(MidiHz(note - 12), 0.5, 0.05, 0.3), t, 0.25f);
        t += 0.3;
    }
    // t has already moved past the last note, so t - 0.3 is where that note began, 0.6 s.
    MixAt(out, Pad(MidiHz(48), 1.0, 0.1, 0.7), t - 0.3, 0.3f);
    out = Reverb(out, 0.25f, 0.8);
    Finish(out, 0.75f);
    return out;
}

Buffer Click() {
    Buffer out = Glide(1900, 1500, 0.035, 0.006, 0.0005);
    MixAt(out, NoiseBurst(61, 0.02, 5000, 1.5f, 0.003), 0.0, 0.3f);
    Finish(out, 0.6f);
    return out;
}

Buffer Pop(float from, float to) {
    Buffer out = Glide(from, to, 0.09, 0.035, 0.001);
    // A fainter copy an octave higher brightens the pop and dies away sooner.
    MixAt(out, Glide(from * 2, to * 2, 0.05, 0.015, 0.001), 0.0, 0.25f);
    Finish(out, 0.65f);
    return out;
}

Buffer Whoosh(bool opening) {
    Buffer out = Silence(0.28);
    Noise noise(opening ? 71 : 72);
    BandPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double x = double(i) / out.size();
        // Opening sweeps from 600 up to 3200 Hz and closing runs the same way down, with the tone
        // below following by an octave up or down.
        float centre = float(opening ? 600 + 2600 * x : 3200 - 2600 * x);
        float env = float(std::sin(3.14159 * x));
        out[i] = filter.Process(noise.Next(), centre, 1.4f) * env;
    }
    MixAt(out, Glide(opening ? 420.0f : 840.0f, opening ? 840.0f : 420.0f, 0.2, 0.09, 0.01), 0.03, 0.12f);
    Finish(out, 0.5f);
    return out;
}

Buffer Refuse() {
    Buffer out;
    // Two falling tones of 0.13 s, the second starting at 0.14 s, so a short silence separates
    // them.
    for (auto [hz, at] : {std::pair{233.0f, 0.0}, std::pair{185.0f, 0.14}}) {
        Buffer tone = Silence(0.13);
        LowPass soften(1200);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            double t = double(i) / kRate;
            // The sign of the sine gives a square wave, whose harsh edges the low-pass rounds off.
            float square = std::sin(2 * 3.14159 * hz * t) > 0 ? 1.0f : -1.0f;
            tone[i] = soften.Process(square) * Envelope(t, 0.004, 0.06);
        }
        MixAt(out, tone, at);
    }
    Finish(out, 0.6f);
    return out;
}

Buffer YourTurn() {
    Buffer out = Arpeggio({79, 84}, 0.13, 0.8, 0.35);
    out = Reverb(out, 0.2f, 0.5);
    Finish(out, 0.65f);
    return out;
}

Buffer StartGame() {
    Buffer out;
    double t = 0;
    for (int note : {60, 64, 67, 72, 76}) {
        MixAt(out, Pluck(MidiHz(note), 0.9, 0.6f, 0.996f, 80 + note), t, 0.5f);
        t += 0.07;
    }
    // After five steps t is 0.35 s, so the bell answers just behind the last plucked note.
    MixAt(out, Bell(MidiHz(84), 1.0, 0.4), t, 0.3f);
    out = Reverb(out, 0.2f, 0.6);
    Finish(out, 0.75f);
    return out;
}

// A gentle loop in A harmonic minor: plucked melody, plucked bass, soft pads
// and a light frame-drum pulse; 8 bars at 80 beats a minute.
Buffer MusicLoop() {
    // A beat is 0.75 s, an eighth 0.375 s and a bar 3 s, so the loop lasts 24 s.
    const double beat = 60.0 / 80.0, eighth = beat / 2, bar = beat * 4;
    // One row for each bar and one MIDI note for each eighth; -1 starts no new note, while earlier
    // ones ring on.
    const int melody[8][8] = {
        {76, 74, 72, 71, 72, -1, 69, -1}, {69, 71, 72, 74, 76, -1, 76, 77},
        {77, 76, 74, 76, 77, -1, 74, -1}, {76, 77, 76, 74, 71, -1, 68, -1},
        {69, 72, 76, 81, 80, 81, 76, -1}, {77, 76, 74, 72, 74, -1, 69, -1},
        {71, 72, 74, 76, 77, 76, 74, 71}, {72, 71, 69, -1, 69, -1, -1, -1}};
    const int roots[8] = {45, 45, 50, 40, 45, 41, 40, 45};
    const int chords[8][3] = {{57, 60, 64}, {57, 60, 64}, {50, 57, 62}, {52, 56, 59},
                              {57, 60, 64}, {53, 57, 60}, {52, 56, 59}, {57, 60, 64}};
    // Must have its full length from the start: MixLooped wraps at the end of the buffer and never
    // extends it.
    Buffer out = Silence(bar * 8);
    for (int b = 0; b < 8; ++b) {
        double start = b * bar;
        for (int e = 0; e < 8; ++e) {
            int note = melody[b][e];
            if (note < 0) continue;
            // Bar and eighth together give every melody note its own noise.
            std::uint32_t seed = 1000 + b * 8 + e;
            MixLooped(out, Pluck(MidiHz(note), 1.6, 0.4f, 0.995f, seed), start + e * eighth, 0.42f);
            // A faint copy an octave up, slightly sharp and 12 ms late, adds shimmer to the
            // melody.
            MixLooped(out, Pluck(MidiHz(note + 12) * 1.002f, 0.8, 0.3f, 0.993f, seed + 500), start + e * eighth + 0.012,
                      0.08f);
        }
        MixLooped(out, Pluck(MidiHz(roots[b]), 2.2, 0.3f, 0.998f, 2000 + b), start, 0.45f);
        // The bass plays the root on the first beat and the fifth, seven semitones up, on the
        // third.
        MixLooped(out, Pluck(MidiHz(roots[b] + 7), 1.5, 0.3f, 0.997f, 2100 + b), start + 2 * beat, 0.3f);
        // Each pad outlasts its bar by 0.3 s to blend into the next chord; the last one wraps
        // round to the first bar.
        for (int note : chords[b]) MixLooped(out, Pad(MidiHz(note), bar + 0.3, 0.4, 0.6), start, 0.07f);
        for (int q = 0; q < 4; ++q) {
            MixLooped(out, Glide(95, 60, 0.3, 0.09, 0.002), start + q * beat, q == 0 ? 0.35f : 0.18f);
            MixLooped(out, NoiseBurst(3000 + b * 4 + q, 0.05, 2600, 1.2f, 0.012), start + q * beat + eighth, 0.04f);
        }
    }
    // The reverb makes the buffer 1.2 s longer. Folding that tail back onto the opening keeps the
    // loop at 24 s and lets it repeat without a seam.
    Buffer wet = Reverb(out, 0.22f, 1.2);
    Buffer looped(out.size(), 0.0f);
    MixLooped(looped, wet, 0.0);
    // Finish would fade both ends and leave a gap at every repeat, so only the mean is removed and
    // the level set.
    RemoveMean(looped);
    Normalize(looped, 0.55f);
    return looped;
}

}  // namespace
}  // namespace hokm::sounds

int main(int argc, char** argv) {
    using namespace hokm::sounds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: hokm-make-sounds <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The keys become the file names. The noise seeds in the recipes are fixed, so another run
    // makes the same sounds.
    const std::map<std::string, std::function<Buffer()>> recipes = {
        {"card_1", [] { return CardSnap(1, 2800, 0.022); }},
        {"card_2", [] { return CardSnap(2, 3300, 0.018); }},
        {"card_3", [] { return CardSnap(3, 2500, 0.026); }},
        {"card_4", [] { return CardSnap(4, 3700, 0.016); }},
        {"shuffle", Shuffle},
        {"trick_end", TrickEnd},
        {"break", Break},
        {"win", Win},
        {"lose", Lose},
        {"click", Click},
        {"button", [] { return Pop(620, 940); }},
        {"footer_button", [] { return Pop(460, 680); }},
        {"panel_open", [] { return Whoosh(true); }},
        {"panel_close", [] { return Whoosh(false); }},
        {"refuse", Refuse},
        {"your_turn", YourTurn},
        {"start_game", StartGame},
        {"music_loop", MusicLoop},
    };
    try {
        // An exception from any recipe or write ends the run with 1; files already written remain.
        for (const auto& [name, make] : recipes) WriteWav(folder + "/" + name + ".wav", make(), kRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hokm-make-sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
