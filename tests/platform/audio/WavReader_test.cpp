/*
 * Builds WAV files byte by byte and checks what WavReader makes of them. Small helpers nest like
 * the format does: U16 and U32 make the numbers, Chunk wraps a body, Fmt fills the format chunk
 * and Riff puts the outer header round the lot. Good input must yield a clip with its rate,
 * channels and samples; each bad file must yield no clip and an error that names the file and the
 * reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/WavReader.h"

namespace Zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Low byte first, as RIFF stores its numbers. The bytes are put in one by one, so the result
// doesn't depend on the byte order of the machine running the test.
std::string U16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string U32(uint32_t value) {
    return U16(static_cast<uint16_t>(value & 0xFFFF)) + U16(static_cast<uint16_t>(value >> 16));
}

// A body of odd length gets a padding byte that the size field doesn't count: "odd" is stored with
// size 3 but takes 4 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string chunk = id + U32(static_cast<uint32_t>(body.size())) + body;
    return body.size() % 2 ? chunk + '\0' : chunk;
}

// The defaults describe valid mono 16-bit PCM, where one frame is 1 channel * 2 bytes = 2 bytes. A
// test changing Channels or Bits has to change BlockAlign with it, unless the mismatch is what it
// tests.
struct FmtFields {
    uint16_t Tag = 1;
    uint16_t Channels = 1;
    uint32_t Rate = 22050;
    uint16_t BlockAlign = 2;
    uint16_t Bits = 16;
};

std::string Fmt(const FmtFields& fields) {
    return Chunk("fmt ", U16(fields.Tag) + U16(fields.Channels) + U32(fields.Rate) +
                             U32(fields.Rate * fields.BlockAlign) + U16(fields.BlockAlign) +
                             U16(fields.Bits));
}

// The size field counts what follows it, so the 4 bytes of "WAVE" are added to the chunks, while
// "RIFF" and the size itself are left out.
std::string Riff(const std::string& chunks) {
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Two mono samples: 1000 and -2.
const std::string TwoSamples = U16(1000) + U16(static_cast<uint16_t>(-2));

TEST(WavReaderTest, ReadsMonoPcm) {
    std::string error;
    auto clip = WavReader::Read(Riff(Fmt({}) + Chunk("data", TwoSamples)), "a.wav", error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->SampleRate, 22050);
    EXPECT_EQ(clip->Channels, 1);
    EXPECT_THAT(clip->Samples, ElementsAre(1000, -2));
}

TEST(WavReaderTest, ReadsStereoPastOtherChunksAndTheirPadding) {
    std::string error;
    // The three-byte LIST body puts a padding byte before the fmt chunk; a reader that trusted the
    // size alone would look for the next chunk one byte too early.
    std::string file = Riff(Chunk("LIST", "odd") + Fmt({1, 2, 44100, 4, 16}) +
                            Chunk("fact", U32(1)) + Chunk("data", TwoSamples + TwoSamples));
    auto clip = WavReader::Read(file, "b.wav", error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->SampleRate, 44100);
    EXPECT_EQ(clip->Channels, 2);
    EXPECT_EQ(clip->FrameCount(), 2u);
    // The order stays interleaved, left then right: two frames of 1000 and -2.
    EXPECT_THAT(clip->Samples, ElementsAre(1000, -2, 1000, -2));
}

struct BadFileCase {
    std::string Name;
    std::string Bytes;
    std::string Reason;
};

class WavReaderBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(WavReaderBadFileTest, FailsNamingTheFileAndTheReason) {
    std::string error;
    EXPECT_FALSE(WavReader::Read(GetParam().Bytes, "Sounds/Bad.wav", error).has_value());
    EXPECT_THAT(error, StartsWith("Sounds/Bad.wav: "));
    EXPECT_THAT(error, HasSubstr(GetParam().Reason));
}

// The bad files below are cut from this one. Bytes 0 to 3 hold "RIFF", 4 to 7 the size and 8 to 11
// "WAVE", which is why the cuts fall at 4, 8 and 12.
const std::string Good = Riff(Fmt({}) + Chunk("data", TwoSamples));

// Some reasons carry worked numbers. 0xFFFFFFFF plus the 8 bytes before the counted part is
// 4294967303, which no longer fits in 32 bits, so the reader must add in a wider type. 0xFFFFFFF0
// is 4294967280, with just the 4 bytes of TwoSamples behind it. Two 16-bit channels need a block
// align of 4, so 2 is refused, and 4 + 2 data bytes leave half a frame over.
INSTANTIATE_TEST_SUITE_P(
    Files, WavReaderBadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", "", "not a WAV file"},
        BadFileCase{"NotRiff", "RIFX" + Good.substr(4), "not a WAV file"},
        BadFileCase{"NotWave", Good.substr(0, 8) + "AVI " + Good.substr(12), "not a WAV file"},
        BadFileCase{"TruncatedFile", Good.substr(0, Good.size() - 1),
                    "truncated: the RIFF header counts"},
        BadFileCase{"HugeRiffSize", "RIFF" + U32(0xFFFFFFFF) + "WAVE" + Good.substr(12),
                    "truncated: the RIFF header counts 4294967303 bytes"},
        BadFileCase{"TruncatedChunkHeader", Riff(Fmt({}) + "data"), "truncated chunk header"},
        BadFileCase{"HugeChunkSize", Riff(Fmt({}) + "data" + U32(0xFFFFFFF0) + TwoSamples),
                    "counts 4294967280 bytes, 4 follow"},
        BadFileCase{"DataBeforeFmt", Riff(Chunk("data", TwoSamples) + Fmt({})),
                    "the data chunk comes before the fmt chunk"},
        BadFileCase{"NoFmt", Riff(Chunk("LIST", "info")), "no fmt chunk"},
        BadFileCase{"NoData", Riff(Fmt({})), "no data chunk"},
        BadFileCase{"ShortFmt", Riff(Chunk("fmt ", U16(1) + U16(1)) + Chunk("data", TwoSamples)),
                    "the fmt chunk holds 4 bytes"},
        BadFileCase{"FloatSamples", Riff(Fmt({3, 1, 22050, 4, 32}) + Chunk("data", TwoSamples)),
                    "not PCM (format tag 3)"},
        BadFileCase{"EightBit", Riff(Fmt({1, 1, 22050, 1, 8}) + Chunk("data", TwoSamples)),
                    "8 bits"},
        BadFileCase{"NoChannels", Riff(Fmt({1, 0, 22050, 0, 16}) + Chunk("data", TwoSamples)),
                    "0 channels"},
        BadFileCase{"SixChannels", Riff(Fmt({1, 6, 22050, 12, 16}) + Chunk("data", TwoSamples)),
                    "6 channels"},
        BadFileCase{"RateZero", Riff(Fmt({1, 1, 0, 2, 16}) + Chunk("data", TwoSamples)),
                    "sample rate 0 Hz"},
        BadFileCase{"RateHuge", Riff(Fmt({1, 1, 4000000000u, 2, 16}) + Chunk("data", TwoSamples)),
                    "sample rate 4000000000 Hz"},
        BadFileCase{"WrongBlockAlign", Riff(Fmt({1, 2, 22050, 2, 16}) + Chunk("data", TwoSamples)),
                    "block align 2"},
        BadFileCase{"EmptyData", Riff(Fmt({}) + Chunk("data", "")), "holds no samples"},
        BadFileCase{"HalfAFrame",
                    Riff(Fmt({1, 2, 22050, 4, 16}) + Chunk("data", TwoSamples + U16(5))),
                    "not a whole number of 4-byte frames"}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace Zandrel
