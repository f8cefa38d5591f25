/*
 * Walks the chunks of a RIFF file held in memory and copies the first data chunk into a clip. Read
 * checks each stated size before it cuts out a chunk's body; ReadFormat and ReadSamples then judge
 * the body and return a reason, empty on success, which Failed joins to the file name. The fmt
 * chunk must come before the data chunk, since the frame size from the one is needed to check the
 * other.
 */
#include "platform/audio/WavReader.h"

#include <cstdint>

#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

constexpr size_t RiffHeaderBytes = 12;
constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t FormatBytes = 16;
constexpr uint16_t PcmFormatTag = 1;
constexpr uint16_t BitsPerSample = 16;

uint16_t U16(std::string_view bytes, size_t at) {
    // Little-endian: bytes 0x44 0xAC give 0xAC44, 44100. The casts to uint8_t matter where char is
    // signed, as a byte from 0x80 up would otherwise spread its sign over the upper bits. Bounds
    // are the caller's to check, here and in U32.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t U32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(U16(bytes, at)) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

struct WavFormat {
    int Channels = 0;
    int SampleRate = 0;
    size_t FrameBytes = 0;
};

// Empty when the fmt chunk describes 16-bit PCM we can play, else why not.
std::string ReadFormat(std::string_view body, WavFormat& format) {
    // A longer chunk is accepted, and what follows the first 16 bytes is ignored.
    if (body.size() < FormatBytes) {
        return Format("the fmt chunk holds {0} bytes, fewer than {1}", body.size(), FormatBytes);
    }
    uint16_t tag = U16(body, 0);
    uint16_t channels = U16(body, 2);
    uint32_t rate = U32(body, 4);
    uint16_t blockAlign = U16(body, 12);
    uint16_t bits = U16(body, 14);
    if (tag != PcmFormatTag) {
        return Format("the samples are not PCM (format tag {0}); only 16-bit PCM is read", tag);
    }
    if (bits != BitsPerSample) {
        return Format("the samples have {0} bits; only 16-bit PCM is read", bits);
    }
    if (channels != 1 && channels != 2) {
        return Format("the sound has {0} channels; 1 or 2 are read", channels);
    }
    // Checked while still unsigned, so the later cast to int cannot overflow.
    if (rate < WavReader::MinSampleRate || rate > WavReader::MaxSampleRate) {
        return Format("the sample rate {0} Hz is outside {1} to {2}", rate,
                      WavReader::MinSampleRate, WavReader::MaxSampleRate);
    }
    // Leaves FrameBytes at 2 or 4, so ReadSamples never divides by zero.
    if (blockAlign != channels * 2) {
        return Format("the block align {0} does not match {1} channels of 16 bits", blockAlign,
                      channels);
    }
    format = {channels, static_cast<int>(rate), blockAlign};
    return {};
}

// Empty when the data chunk holds whole frames, else why not.
std::string ReadSamples(std::string_view body, const WavFormat& format, AudioClip& clip) {
    if (body.empty()) {
        return "the data chunk holds no samples";
    }
    // With 4-byte frames, 10 bytes are refused, while 12 make three frames of two samples each.
    if (body.size() % format.FrameBytes != 0) {
        return Format("the data chunk holds {0} bytes, not a whole number of {1}-byte frames",
                      body.size(), format.FrameBytes);
    }
    clip.SampleRate = format.SampleRate;
    clip.Channels = format.Channels;
    clip.Samples.resize(body.size() / 2);
    for (size_t i = 0; i < clip.Samples.size(); ++i) {
        clip.Samples[i] = static_cast<int16_t>(U16(body, i * 2));
    }
    return {};
}

// Returns the empty result itself, so a caller can set the error and leave in one statement.
std::optional<AudioClip> Failed(std::string_view fileName, const std::string& reason,
                                std::string& error) {
    error = Format("{0}: {1}", fileName, reason);
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> WavReader::Read(std::string_view bytes, std::string_view fileName,
                                         std::string& error) {
    if (bytes.size() < RiffHeaderBytes || bytes.substr(0, 4) != "RIFF" ||
        bytes.substr(8, 4) != "WAVE") {
        return Failed(fileName, "not a WAV file (it does not begin with RIFF and WAVE)", error);
    }
    // 64-bit, so no stated size can wrap around.
    uint64_t riffEnd = ChunkHeaderBytes + static_cast<uint64_t>(U32(bytes, 4));
    // The stated size leaves out the first 8 bytes, hence the addition above. A file longer than
    // riffEnd is accepted and its tail never looked at.
    if (riffEnd > bytes.size()) {
        return Failed(fileName,
                      Format("truncated: the RIFF header counts {0} bytes, the file has {1}",
                             riffEnd, bytes.size()),
                      error);
    }
    std::optional<WavFormat> format;
    uint64_t at = RiffHeaderBytes;
    // A last chunk of odd size without its padding byte carries at one past riffEnd; the
    // comparison ends the walk there as well.
    while (at < riffEnd) {
        if (riffEnd - at < ChunkHeaderBytes) {
            return Failed(fileName, Format("truncated chunk header at byte {0}", at), error);
        }
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = U32(bytes, at + 4);
        uint64_t bodyAt = at + ChunkHeaderBytes;
        // bodyAt is at most riffEnd after the header check, so the subtraction cannot wrap.
        if (size > riffEnd - bodyAt) {
            return Failed(fileName,
                          Format("truncated: the chunk at byte {0} counts {1} bytes, {2} follow",
                                 at, size, riffEnd - bodyAt),
                          error);
        }
        std::string_view body = bytes.substr(bodyAt, size);
        std::string reason;
        if (id == "fmt ") {
            // A later fmt chunk replaces an earlier one. A half-filled format is never used, since
            // a failure leaves Read below.
            format.emplace();
            reason = ReadFormat(body, *format);
        } else if (id == "data") {
            if (!format) {
                return Failed(fileName, "the data chunk comes before the fmt chunk", error);
            }
            AudioClip clip;
            reason = ReadSamples(body, *format, clip);
            if (reason.empty()) {
                // Nothing after the first good data chunk is examined.
                return clip;
            }
        }
        // Chunks of other kinds leave the reason empty and are stepped over.
        if (!reason.empty()) {
            return Failed(fileName, reason, error);
        }
        // Chunks are padded to an even length.
        at = bodyAt + size + (size & 1);
    }
    // Reached only when no data chunk was met; the message names whichever chunk was missing
    // first.
    return Failed(fileName, format ? "no data chunk" : "no fmt chunk", error);
}

}  // namespace Zandrel
