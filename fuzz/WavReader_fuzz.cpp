// Any bytes: WavReader::Read never throws. A file that reads is 16-bit PCM in one or two
// channels at a rate in range, holds whole frames no larger than the file, and mixes (once and
// looped) without reading outside its samples; one that does not read names the file.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavReader.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.wav";
// More than the frames of most inputs, so both voices run past the end.
constexpr size_t MixFrames = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string error;
    std::optional<AudioClip> clip = WavReader::Read(Fuzz::AsText(data, size), FileName, error);
    if (!clip) {
        FUZZ_CHECK(error.starts_with(std::string(FileName) + ": "));
        return 0;
    }
    FUZZ_CHECK(clip->Channels == 1 || clip->Channels == 2);
    FUZZ_CHECK(clip->SampleRate >= WavReader::MinSampleRate);
    FUZZ_CHECK(clip->SampleRate <= WavReader::MaxSampleRate);
    FUZZ_CHECK(clip->FrameCount() > 0);
    FUZZ_CHECK(clip->Samples.size() % clip->Channels == 0);
    FUZZ_CHECK(clip->Samples.size() * 2 <= size);

    auto shared = std::make_shared<const AudioClip>(std::move(*clip));
    AudioMixer mixer;
    mixer.Play(1, shared, 1, false);
    mixer.Play(2, shared, 0.5f, true);
    std::vector<int16_t> out(MixFrames * AudioMixer::Channels);
    mixer.Mix(out);
    FUZZ_CHECK(mixer.IsPlaying(2));
    return 0;
}
