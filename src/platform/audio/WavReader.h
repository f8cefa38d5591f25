#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace Zandrel {

// Reads WAV files of uncompressed 16-bit PCM, mono or stereo. Every size the file states is
// checked against the bytes it holds, so a short or lying file fails cleanly.
class WavReader {
public:
    static constexpr int MinSampleRate = 8000;
    static constexpr int MaxSampleRate = 192000;

    // The clip, or none with error "<fileName>: reason".
    static std::optional<AudioClip> Read(std::string_view bytes, std::string_view fileName,
                                         std::string& error);
};

}  // namespace Zandrel
