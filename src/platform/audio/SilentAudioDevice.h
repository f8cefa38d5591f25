#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Zandrel {

// For runs without sound: takes exactly the frames the elapsed time is worth and plays none of
// them, so sounds end when they would have. Kept, it mixes them so that the last mix can be
// read back; skipped, the voices only move on in time, which is all a run that nobody hears
// needs.
class SilentAudioDevice final : public AudioDevice {
public:
    enum class Mix { Kept, Skipped };

    // Usually a frame is 1/60 s. A longer step counts as this long: sounds fall behind by the
    // rest instead of the mix growing without bound.
    static constexpr float MaxPumpSeconds = 1;

    explicit SilentAudioDevice(Mix mix = Mix::Kept) : m_mix(mix) {}

    void Pump(AudioMixer& mixer, float elapsedSeconds) override;

    // The frames the last Pump mixed, left and right interleaved; none when mixes are skipped.
    std::span<const int16_t> LastMix() const { return m_lastMix; }
    // Frames taken so far, mixed or skipped.
    uint64_t FramesMixed() const { return m_framesMixed; }

private:
    Mix m_mix;
    // The part of a frame that the time so far is worth beyond the frames mixed.
    double m_owedFrames = 0;
    std::vector<int16_t> m_lastMix;
    uint64_t m_framesMixed = 0;
};

}  // namespace Zandrel
