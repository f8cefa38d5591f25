#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Zandrel {

// Sums the playing clips into the output format: 44100 Hz, stereo, signed 16-bit. A voice plays
// its clip once or in a loop at its gain; a clip of another rate is stepped through at its own
// speed with linear interpolation, a mono one goes to both sides. A voice at gain 0 is not heard
// but goes on in time. A voice that has played out is gone once the Mix that ended it returns.
class AudioMixer {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    // gain is clamped to 0..1. An empty clip plays nothing. An id already playing is restarted.
    void Play(int id, std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void SetGain(int id, float gain);
    void Stop(int id);
    void StopAll();
    bool IsPlaying(int id) const;
    size_t VoiceCount() const { return m_voices.size(); }

    // Fills out, interleaved left and right (an odd last sample is left silent), with the sum
    // of the voices, clipped to 16 bits, and moves them on by that many frames.
    void Mix(std::span<int16_t> out);
    // Moves the voices on by that many frames as Mix would, without making a sample.
    void Skip(size_t frames);

private:
    struct Voice {
        int Id = 0;
        std::shared_ptr<const AudioClip> Clip;
        // In clip frames, with 32 bits of fraction.
        uint64_t Position = 0;
        uint64_t Step = 0;
        // 65536 is full loudness.
        int32_t Gain = 0;
        bool Loop = false;
    };

    // Adds the voice into the accumulator; false once it has played out.
    static bool MixVoice(Voice& voice, std::span<int32_t> accumulator);
    // Moves a silent voice on without touching samples; false once it has played out.
    static bool SkipVoice(Voice& voice, size_t frames);

    std::vector<Voice> m_voices;
    // Kept between calls so a steady game allocates nothing per frame.
    std::vector<int32_t> m_accumulator;
};

}  // namespace Zandrel
