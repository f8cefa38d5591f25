#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Zandrel {

// One made sound: its file below GameMain/ ("Sounds/Hit.wav") and its samples.
struct SynthesisedSound {
    std::string Path;
    AudioClip Clip;
};

// Makes the game's sounds and music from tones and noise, the same samples on every run, as
// mono 16-bit clips at 22050 Hz.
class SoundSynth {
public:
    static constexpr int SampleRate = 22050;

    static std::vector<SynthesisedSound> RenderAll();
};

}  // namespace Zandrel
