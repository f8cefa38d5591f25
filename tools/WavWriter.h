#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace Zandrel {

// Writes a clip as the smallest WAV file the game reads: RIFF, a 16-byte fmt chunk of 16-bit
// PCM and the data chunk.
class WavWriter {
public:
    static std::string Encode(const AudioClip& clip);
};

}  // namespace Zandrel
