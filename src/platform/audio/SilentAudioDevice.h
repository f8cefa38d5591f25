#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Zandrel {

// For runs without sound: mixes exactly the frames the elapsed time is worth and plays none of
// them, so sounds end when they would have and the last mix can be read back.
class SilentAudioDevice final : public AudioDevice {
public:
    // Usually a frame is 1/60 s. A longer step counts as this long: sounds fall behind by the
    // rest instead of the mix growing without bound.
    static constexpr float MaxPumpSeconds = 1;

    void Pump(AudioMixer& mixer, float elapsedSeconds) override;

    // The frames the last Pump mixed, left and right interleaved.
    std::span<const int16_t> LastMix() const { return m_lastMix; }
    uint64_t FramesMixed() const { return m_framesMixed; }

private:
    // The part of a frame that the time so far is worth beyond the frames mixed.
    double m_owedFrames = 0;
    std::vector<int16_t> m_lastMix;
    uint64_t m_framesMixed = 0;
};

}  // namespace Zandrel
