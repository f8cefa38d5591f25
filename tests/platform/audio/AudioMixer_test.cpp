/*
 * Pins down the exact samples AudioMixer produces for short hand-made clips. Play starts a voice
 * under an id, Mix writes interleaved stereo and moves the voices on by the frames it wrote, and
 * Skip moves them on without output. Most expectations are therefore short sample lists that can
 * be worked out by hand from rate, gain and position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace Zandrel {
namespace {

using ::testing::ElementsAreArray;

std::shared_ptr<const AudioClip> Clip(int rate, int channels, std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(AudioClip{rate, channels, std::move(samples)});
}

// frames stereo frames of the mixer's output.
std::vector<int16_t> Mixed(AudioMixer& mixer, size_t frames) {
    // Filled with -1 so that a silent result proves Mix wrote zeros, not that it left the buffer
    // alone.
    std::vector<int16_t> out(frames * AudioMixer::Channels, -1);
    mixer.Mix(out);
    return out;
}

TEST(AudioMixerTest, AClipAtTheOutputRateComesOutAsItIsScaledByItsGain) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 2, {10000, -10000, 20000, -20000}), 0.5f, false);
    EXPECT_THAT(Mixed(mixer, 3), ElementsAreArray<int16_t>({5000, -5000, 10000, -10000, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(1)) << "played out";
}

TEST(AudioMixerTest, AMonoClipAtHalfTheRateIsInterpolatedOntoBothSides) {
    AudioMixer mixer;
    mixer.Play(1, Clip(22050, 1, {0, 1000, 2000}), 1, false);
    // Each output frame moves half a source frame: positions 0, 0.5, 1, 1.5, 2, 2.5, 3. At 2.5
    // there is no next sample to blend with, so 2000 is held; at 3 the voice has ended.
    EXPECT_THAT(Mixed(mixer, 7), ElementsAreArray<int16_t>({0, 0, 500, 500, 1000, 1000, 1500, 1500,
                                                            2000, 2000, 2000, 2000, 0, 0}));
}

TEST(AudioMixerTest, ALoopWrapsRoundAndInterpolatesIntoItsStart) {
    AudioMixer mixer;
    mixer.Play(1, Clip(22050, 1, {0, 1000}), 1, true);
    // At position 1.5 the sample after 1000 is the loop's first, 0, which gives 500; position 2 is
    // the start again.
    EXPECT_THAT(Mixed(mixer, 6),
                ElementsAreArray<int16_t>({0, 0, 500, 500, 1000, 1000, 500, 500, 0, 0, 500, 500}));
    EXPECT_TRUE(mixer.IsPlaying(1));
}

TEST(AudioMixerTest, VoicesAddUpAndAreClippedTo16Bits) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 2, {20000, -20000, 1000, 0}), 1, false);
    mixer.Play(2, Clip(44100, 2, {20000, -20000, 2000, 0}), 1, false);
    // The sum 40000 is held at 32767 and -40000 at -32768, while 1000 + 2000 passes unchanged.
    EXPECT_THAT(Mixed(mixer, 2), ElementsAreArray<int16_t>({32767, -32768, 3000, 0}));
}

TEST(AudioMixerTest, AVoiceAtGainZeroIsSilentButMovesOnInTime) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 1, {100, 200, 300, 400}), 0, false);
    EXPECT_THAT(Mixed(mixer, 2), ElementsAreArray<int16_t>({0, 0, 0, 0}));
    mixer.SetGain(1, 1);
    // The two silent frames used up 100 and 200, so the voice is heard from 300 on.
    EXPECT_THAT(Mixed(mixer, 3), ElementsAreArray<int16_t>({300, 300, 400, 400, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST(AudioMixerTest, GainsOutsideZeroToOneAreClamped) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 1, {1000, 1000}), 3, true);
    mixer.Play(2, Clip(44100, 1, {5000, 5000}), -1, true);
    mixer.Play(3, Clip(44100, 1, {7000, 7000}), std::nanf(""), true);
    // Gain 3 counts as 1, while -1 and NaN count as 0, so just the first voice is heard.
    EXPECT_THAT(Mixed(mixer, 1), ElementsAreArray<int16_t>({1000, 1000}));
}

TEST(AudioMixerTest, StopAndStopAllSilenceTheirVoices) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 1, {1000}), 1, true);
    mixer.Play(2, Clip(44100, 1, {20}), 1, true);
    mixer.Stop(1);
    EXPECT_THAT(Mixed(mixer, 1), ElementsAreArray<int16_t>({20, 20}));
    mixer.StopAll();
    EXPECT_THAT(Mixed(mixer, 1), ElementsAreArray<int16_t>({0, 0}));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, PlayingAnIdAgainRestartsIt) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 1, {1, 2, 3}), 1, false);
    Mixed(mixer, 2);
    mixer.Play(1, Clip(44100, 1, {1, 2, 3}), 1, false);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_THAT(Mixed(mixer, 1), ElementsAreArray<int16_t>({1, 1}));
}

TEST(AudioMixerTest, AnEmptyClipPlaysNothing) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 1, {}), 1, true);
    // A null clip is treated like an empty one: no voice is created, even when looping is asked
    // for.
    mixer.Play(2, nullptr, 1, true);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, SkippingMovesTheVoicesOnAsMixingWould) {
    AudioMixer mixer;
    mixer.Play(1, Clip(44100, 1, {100, 200, 300, 400}), 1, false);
    // Three frames at half the rate last six output frames.
    mixer.Play(2, Clip(22050, 1, {0, 1000, 2000}), 0, false);
    mixer.Play(3, Clip(44100, 1, {7}), 0, true);
    mixer.Skip(2);
    EXPECT_THAT(Mixed(mixer, 2), ElementsAreArray<int16_t>({300, 300, 400, 400}));
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(2));
    // Voice 2 has used 2 skipped and 2 mixed frames, 4 of its 6; the next two skips bring it to 5
    // and then 6, where it ends.
    mixer.Skip(1);
    EXPECT_TRUE(mixer.IsPlaying(2));
    mixer.Skip(1);
    EXPECT_FALSE(mixer.IsPlaying(2));
    mixer.Skip(1000);
    EXPECT_TRUE(mixer.IsPlaying(3)) << "a loop goes on";
}

}  // namespace
}  // namespace Zandrel
