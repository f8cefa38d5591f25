#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Zandrel {

// The page's sound through Web Audio. Browsers let a page make sound only after a touch or a
// key; until then (and while the tab is away) the mixer is kept in time and heard nowhere.
// Once it can play, each pump queues mixed frames to QueueSeconds ahead of what is heard.
class WebAudioDevice final : public AudioDevice {
public:
    // Usually a frame takes 1/60 s; one as slow as the loop's cap of 0.1 s must not leave a gap.
    static constexpr float QueueSeconds = 0.12f;

    WebAudioDevice();
    void Pump(AudioMixer& mixer, float elapsedSeconds) override;

private:
    std::vector<int16_t> m_buffer;
    double m_owedFrames = 0;
};

}  // namespace Zandrel
