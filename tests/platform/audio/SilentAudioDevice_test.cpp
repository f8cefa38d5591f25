/*
 * Checks how SilentAudioDevice turns elapsed seconds into whole frames at 44100 Hz and drives a
 * mixer with them. Pump adds the step to the time owed, carrying fractions of a frame over to the
 * next pump, and then mixes or skips that many frames. LastMix exposes the samples of the latest
 * mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SilentAudioDevice.h"

namespace Zandrel {
namespace {

struct PumpCase {
    std::string Name;
    std::vector<float> Steps;
    uint64_t Frames;
};

class SilentAudioDevicePumpTest : public ::testing::TestWithParam<PumpCase> {};

TEST_P(SilentAudioDevicePumpTest, MixesTheFramesTheTimeIsWorth) {
    AudioMixer mixer;
    SilentAudioDevice device;
    for (float step : GetParam().Steps) {
        device.Pump(mixer, step);
    }
    EXPECT_EQ(device.FramesMixed(), GetParam().Frames);
}

// At 44100 Hz, 1/60 s is 735 frames and 1/30 s is 1470, so two of those make 2940. Zero, negative
// and NaN steps add nothing to the count.
INSTANTIATE_TEST_SUITE_P(
    Steps, SilentAudioDevicePumpTest,
    ::testing::Values(PumpCase{"OneFrameAt60", {1.0f / 60}, 735},
                      PumpCase{"TwoFramesAt30", {1.0f / 30, 1.0f / 30}, 2940},
                      // 4.41 frames each: the parts of a frame add up over the pumps.
                      PumpCase{"TenTinySteps", std::vector<float>(10, 0.0001f), 44},
                      PumpCase{"ALongStallCountsAsOneSecond", {30}, 44100},
                      PumpCase{"NoTime", {0, -1, std::nanf("")}, 0}),
    [](const auto& info) { return info.param.Name; });

TEST(SilentAudioDeviceTest, KeepsTheLastMixForReading) {
    AudioMixer mixer;
    auto clip = std::make_shared<const AudioClip>(AudioClip{44100, 1, {300, 300, 300, 300}});
    mixer.Play(1, clip, 1, true);
    SilentAudioDevice device;
    // 44.1 frames' worth.
    device.Pump(mixer, 0.001f);
    // 44 whole frames of two samples each; the 0.1 frame left over is not mixed yet.
    ASSERT_EQ(device.LastMix().size(), 88u);
    for (int16_t sample : device.LastMix()) {
        EXPECT_EQ(sample, 300);
    }
}

TEST(SilentAudioDeviceTest, SkippingMakesNoSamplesButKeepsTime) {
    AudioMixer mixer;
    auto clip =
        std::make_shared<const AudioClip>(AudioClip{44100, 1, std::vector<int16_t>(80, 300)});
    mixer.Play(1, clip, 1, false);
    SilentAudioDevice device(SilentAudioDevice::Mix::Skipped);
    // 44.1 frames' worth each.
    device.Pump(mixer, 0.001f);
    EXPECT_TRUE(device.LastMix().empty());
    EXPECT_TRUE(mixer.IsPlaying(1));
    device.Pump(mixer, 0.001f);
    // This counts frames, not samples: 88.2 are owed after two pumps. After the first, 44 of the
    // clip's 80 frames were used, so it was still playing.
    EXPECT_EQ(device.FramesMixed(), 88u);
    EXPECT_FALSE(mixer.IsPlaying(1)) << "80 frames have played out";
}

}  // namespace
}  // namespace Zandrel
