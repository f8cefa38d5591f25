/*
 * Builds a whole WAV file in memory: the header sizes are worked out from the clip first, then the
 * samples follow in their stored order. Put32 goes through Put16, so numbers come out low byte
 * first, as RIFF demands, whatever the machine's own byte order.
 */
#include "tools/WavWriter.h"

#include <cstdint>

namespace Zandrel {

namespace {

void Put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, static_cast<uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::string WavWriter::Encode(const AudioClip& clip) {
    constexpr uint32_t FormatBytes = 16;
    const auto channels = static_cast<uint16_t>(clip.Channels);
    const auto rate = static_cast<uint32_t>(clip.SampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.Samples.size() * 2);
    std::string out = "RIFF";
    // Counts the bytes after this field: 100 samples give 4 + 24 + 208 = 236.
    Put32(out, 4 + (8 + FormatBytes) + (8 + dataBytes));
    out += "WAVEfmt ";
    Put32(out, FormatBytes);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t sample : clip.Samples) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

}  // namespace Zandrel
