#include "tools/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace Zandrel {

namespace {

using Samples = std::vector<double>;

constexpr double Rate = SoundSynth::SampleRate;
// Every tone fades out over its last few milliseconds, so none ends in a click.
constexpr double ReleaseSeconds = 0.005;
// Headroom below full scale.
constexpr double Peak = 0.9;

enum class Wave { Sine, Triangle, SoftSquare };

struct Tone {
    Wave Shape = Wave::Sine;
    double FromHz = 440;
    // Reached at the tone's end along an exponential sweep.
    double ToHz = 440;
    double Gain = 1;
    double Attack = 0.002;
    // Time constant of the exponential decay after the attack; 0 holds the level.
    double Decay = 0;
    double VibratoHz = 0;
    // A fraction of the pitch.
    double VibratoDepth = 0;
};

struct Noise {
    double Gain = 1;
    double Attack = 0.001;
    double Decay = 0;
    // One-pole low-pass factor: 1 lets all through, small values keep only the rumble.
    double LowPass = 1;
    // Keeps only what the low-pass takes away: a hiss.
    bool HighPass = false;
    uint32_t Seed = 1;
};

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(std::lround(seconds * Rate)), 0.0);
}

double Envelope(double t, double length, double attack, double decay) {
    double level = t < attack ? t / attack : 1;
    if (decay > 0 && t > attack) {
        level *= std::exp(-(t - attack) / decay);
    }
    double left = length - t;
    return left < ReleaseSeconds ? level * std::max(left, 0.0) / ReleaseSeconds : level;
}

double Oscillator(Wave shape, double phase) {
    double sine = std::sin(2 * std::numbers::pi * phase);
    switch (shape) {
        case Wave::Sine:
            return sine;
        case Wave::Triangle:
            return 2 / std::numbers::pi * std::asin(sine);
        case Wave::SoftSquare:
            return std::tanh(3 * sine) / std::tanh(3.0);
    }
    return 0;
}

// Adds the tone from start for length seconds (cut at the end of the buffer).
void AddTone(Samples& out, double start, double length, const Tone& tone) {
    size_t first = static_cast<size_t>(std::lround(start * Rate));
    size_t count = static_cast<size_t>(std::lround(length * Rate));
    double phase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = i / Rate;
        double hz = tone.FromHz * std::pow(tone.ToHz / tone.FromHz, t / length);
        hz *= 1 + tone.VibratoDepth * std::sin(2 * std::numbers::pi * tone.VibratoHz * t);
        out[first + i] += tone.Gain * Envelope(t, length, tone.Attack, tone.Decay) *
                          Oscillator(tone.Shape, phase);
        phase += hz / Rate;
        phase -= std::floor(phase);
    }
}

void AddNoise(Samples& out, double start, double length, const Noise& noise) {
    size_t first = static_cast<size_t>(std::lround(start * Rate));
    size_t count = static_cast<size_t>(std::lround(length * Rate));
    uint32_t state = noise.Seed;
    double low = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        // xorshift32: the same noise on every machine.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double white = state / 2147483648.0 - 1;
        low += noise.LowPass * (white - low);
        double sample = noise.HighPass ? white - low : low;
        out[first + i] +=
            noise.Gain * Envelope(i / Rate, length, noise.Attack, noise.Decay) * sample;
    }
}

double Note(int midi) {
    return 440 * std::pow(2.0, (midi - 69) / 12.0);
}

Tone Pitched(Wave shape, double hz, double gain, double decay) {
    return {shape, hz, hz, gain, 0.003, decay};
}

AudioClip ToClip(const Samples& samples, double peak) {
    double loudest = 0;
    for (double sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    double scale = loudest > 0 ? peak / loudest : 0;
    AudioClip clip{SoundSynth::SampleRate, 1, {}};
    clip.Samples.reserve(samples.size());
    for (double sample : samples) {
        clip.Samples.push_back(static_cast<int16_t>(std::lround(sample * scale * 32767)));
    }
    return clip;
}

Samples BubblePop() {
    Samples out = Silence(0.14);
    AddTone(out, 0, 0.1, {Wave::Sine, 350, 1400, 1, 0.002, 0.035});
    AddTone(out, 0.05, 0.09, {Wave::Sine, 600, 1800, 0.4, 0.002, 0.025});
    return out;
}

Samples Hit() {
    Samples out = Silence(0.25);
    AddNoise(out, 0, 0.2, {0.8, 0.001, 0.05, 0.3, false, 7});
    AddTone(out, 0, 0.25, {Wave::Sine, 160, 50, 0.9, 0.002, 0.08});
    return out;
}

Samples Coin() {
    Samples out = Silence(0.36);
    AddTone(out, 0, 0.08, Pitched(Wave::SoftSquare, Note(83), 0.5, 0));
    AddTone(out, 0.08, 0.28, Pitched(Wave::SoftSquare, Note(88), 0.5, 0.1));
    return out;
}

Samples SpringBounce() {
    Samples out = Silence(0.45);
    AddTone(out, 0, 0.45, {Wave::Sine, 180, 520, 1, 0.004, 0.2, 14, 0.08});
    return out;
}

Samples FanWhoosh() {
    Samples out = Silence(0.7);
    AddNoise(out, 0, 0.7, {1, 0.25, 0.2, 0.12, false, 11});
    AddNoise(out, 0, 0.7, {0.25, 0.3, 0.15, 0.5, true, 13});
    return out;
}

Samples Fail() {
    Samples out = Silence(1.15);
    AddTone(out, 0, 0.3, Pitched(Wave::Triangle, Note(67), 0.8, 0.3));
    AddTone(out, 0.3, 0.3, Pitched(Wave::Triangle, Note(66), 0.8, 0.3));
    AddTone(out, 0.6, 0.55, {Wave::Triangle, Note(65), Note(64), 0.8, 0.003, 0.35, 6, 0.012});
    return out;
}

Samples SuccessFanfare() {
    Samples out = Silence(1.4);
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        AddTone(out, i * 0.12, 0.12, Pitched(Wave::SoftSquare, Note(arpeggio[i]), 0.45, 0.2));
    }
    AddTone(out, 0.36, 1.04, {Wave::SoftSquare, Note(84), Note(84), 0.45, 0.01, 0.5, 5, 0.008});
    AddTone(out, 0.36, 1.04, Pitched(Wave::Sine, Note(76), 0.35, 0.5));
    AddTone(out, 0.36, 1.04, Pitched(Wave::Triangle, Note(60), 0.4, 0.5));
    return out;
}

Samples BossHit() {
    Samples out = Silence(0.45);
    AddNoise(out, 0, 0.3, {1, 0.001, 0.08, 0.5, false, 17});
    AddTone(out, 0, 0.45, {Wave::Sine, 110, 40, 1.2, 0.002, 0.15});
    // Driven into soft clipping: a crunch the other hits do not have.
    for (double& sample : out) {
        sample = std::tanh(2 * sample);
    }
    return out;
}

Samples EffectGroup() {
    Samples out = Silence(0.4);
    const int sparkle[] = {91, 96, 100, 103};
    for (int i = 0; i < 4; ++i) {
        AddTone(out, i * 0.05, 0.4 - i * 0.05, Pitched(Wave::Sine, Note(sparkle[i]), 0.5, 0.08));
    }
    return out;
}

Samples ButtonClick() {
    Samples out = Silence(0.06);
    AddTone(out, 0, 0.06, {Wave::Sine, 1800, 1500, 0.8, 0.001, 0.012});
    AddNoise(out, 0, 0.02, {0.4, 0.0005, 0.004, 1, false, 19});
    return out;
}

Samples FormOpen() {
    Samples out = Silence(0.18);
    AddTone(out, 0, 0.18, {Wave::Sine, 500, 900, 1, 0.01, 0.06});
    return out;
}

Samples Toast() {
    Samples out = Silence(0.36);
    AddTone(out, 0, 0.12, Pitched(Wave::Sine, Note(81), 0.7, 0.08));
    AddTone(out, 0.1, 0.26, Pitched(Wave::Sine, Note(88), 0.7, 0.1));
    return out;
}

// Four bars at 140 beats a minute (a beat is 9450 samples, so the loop is whole samples long):
// A minor, F, C and G, with a kick on every beat, a clap on two and four, hiss on the
// off-beats, an eighth-note bass and a lead. Every note ends inside the loop, so it wraps round
// without a seam.
Samples RunTheme() {
    constexpr double Beat = 60.0 / 140;
    constexpr double Eighth = Beat / 2;
    constexpr int Bars = 4;
    Samples out = Silence(Bars * 4 * Beat);
    const int bass[Bars] = {45, 41, 48, 43};
    // Eighth notes per bar; 0 holds the note before, -1 is a rest.
    const int lead[Bars][8] = {{76, 0, 81, 0, 84, 83, 81, 76},
                               {77, 0, 81, 0, 84, 81, 77, -1},
                               {76, 79, 84, 0, 79, 76, 79, -1},
                               {74, 79, 83, 0, 86, 83, 79, 74}};
    for (int bar = 0; bar < Bars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            double at = (bar * 8 + step) * Eighth;
            if (step % 2 == 0) {
                AddTone(out, at, Beat, {Wave::Sine, 120, 45, 0.9, 0.002, 0.09});
            } else {
                AddNoise(out, at, Eighth, {0.12, 0.001, 0.02, 0.6, true, 23u + step});
            }
            if (step == 2 || step == 6) {
                AddNoise(out, at, Beat, {0.35, 0.001, 0.06, 0.6, false, 29u + bar});
            }
            int bassNote = bass[bar] + (step % 4 == 2 ? 12 : 0);
            AddTone(out, at, Eighth, Pitched(Wave::Triangle, Note(bassNote), 0.45, 0.15));
            int note = lead[bar][step];
            if (note > 0) {
                int held = 1;
                while (step + held < 8 && lead[bar][step + held] == 0) {
                    ++held;
                }
                AddTone(out, at, held * Eighth, Pitched(Wave::SoftSquare, Note(note), 0.22, 0.25));
            }
        }
    }
    return out;
}

struct Recipe {
    const char* Path;
    std::function<Samples()> Render;
    double Loudest;
};

}  // namespace

std::vector<SynthesisedSound> SoundSynth::RenderAll() {
    // Music sits lower: it plays under everything else.
    const Recipe recipes[] = {
        {"Sounds/BubblePop.wav", BubblePop, Peak},
        {"Sounds/Hit.wav", Hit, Peak},
        {"Sounds/Coin.wav", Coin, Peak},
        {"Sounds/Spring.wav", SpringBounce, Peak},
        {"Sounds/FanWhoosh.wav", FanWhoosh, Peak},
        {"Sounds/Fail.wav", Fail, Peak},
        {"Sounds/SuccessFanfare.wav", SuccessFanfare, Peak},
        {"Sounds/BossHit.wav", BossHit, Peak},
        {"Sounds/EffectGroup.wav", EffectGroup, Peak},
        {"Sounds/ButtonClick.wav", ButtonClick, Peak},
        {"UISounds/FormOpen.wav", FormOpen, Peak},
        {"UISounds/Toast.wav", Toast, Peak},
        {"Music/RunTheme.wav", RunTheme, 0.7},
    };
    std::vector<SynthesisedSound> sounds;
    for (const Recipe& recipe : recipes) {
        sounds.push_back({recipe.Path, ToClip(recipe.Render(), recipe.Loudest)});
    }
    return sounds;
}

}  // namespace Zandrel
