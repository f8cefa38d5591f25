#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zandrel {

// A sound held in memory as signed 16-bit PCM, its channels interleaved.
struct AudioClip {
    // Usually 22050 or 44100.
    int SampleRate = 0;
    // 1 (mono) or 2 (stereo, left first).
    int Channels = 0;
    std::vector<int16_t> Samples;

    size_t FrameCount() const { return Channels > 0 ? Samples.size() / Channels : 0; }
};

}  // namespace Zandrel
