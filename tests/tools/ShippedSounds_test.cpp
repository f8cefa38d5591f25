/*
 * Renders every sound anew and holds it against the WAV files in the repository, then sends each
 * clip through the writer and the reader. The first test guards the stored files and their total
 * size, the second the format itself, in memory and without touching those files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/WavReader.h"
#include "platform/framework/FileUtility.h"
#include "support/ShippedAssets.h"
#include "tools/SoundSynth.h"
#include "tools/WavWriter.h"

namespace Zandrel {
namespace {

using TestSupport::ShippedGameMain;

// Small enough to ship in the repository and to copy into every test's assets.
constexpr size_t MaxTotalBytes = 1536 * 1024;

std::string Committed(const SynthesisedSound& sound) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(ShippedGameMain / sound.Path, bytes, error)) << error;
    return bytes;
}

TEST(ShippedSoundsTest, EveryCommittedFileIsWhatTheSynthesiserMakes) {
    size_t total = 0;
    for (const SynthesisedSound& sound : SoundSynth::RenderAll()) {
        std::string committed = Committed(sound);
        // A plain boolean comparison keeps a failure from printing the binary contents of both
        // files.
        EXPECT_TRUE(committed == WavWriter::Encode(sound.Clip))
            << sound.Path << " differs from what it is made from; run scripts/generate_sounds.sh";
        total += committed.size();
    }
    // The limit is for all files together: 1536 * 1024 = 1572864 bytes.
    EXPECT_LE(total, MaxTotalBytes);
}

TEST(ShippedSoundsTest, EveryFileReadsBackAsTheClipItWasWrittenFrom) {
    for (const SynthesisedSound& sound : SoundSynth::RenderAll()) {
        SCOPED_TRACE(sound.Path);
        std::string error;
        std::optional<AudioClip> clip =
            WavReader::Read(WavWriter::Encode(sound.Clip), sound.Path, error);
        ASSERT_TRUE(clip.has_value()) << error;
        EXPECT_EQ(clip->SampleRate, SoundSynth::SampleRate);
        EXPECT_EQ(clip->Channels, 1);
        // The samples must match exactly, so rendered clips may hold only values that survive
        // being written to WAV.
        EXPECT_EQ(clip->Samples, sound.Clip.Samples);
        EXPECT_GT(clip->FrameCount(), 0u);
    }
}

}  // namespace
}  // namespace Zandrel
