/*
 * Checks how SoundManager starts, mixes, mutes, scales, stops and caches sounds without real audio
 * output. The fixture gives the manager a loader that looks clips up in a map and counts its
 * calls, and a silent device whose last mix can be read. A test starts sounds, calls Update with
 * the time of a known number of frames, then compares the samples with the clip's steady value
 * times the volumes. The load counter tells a cached clip from one read again. The last test
 * builds a manager of its own and sets no device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/framework/SoundManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// Update takes seconds, so a length in frames is divided by the sample rate. The float literal
// keeps this from being an integer division, which would give zero.
constexpr float TenFrames = 10.0f / AudioMixer::SampleRate;

// A sound manager over made-up clips, mixing into a silent device the test reads back.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest()
        : sound([this](std::string_view assetName, std::string& error) {
              // Failed lookups count as well, so a test can see that a missing clip is not asked
              // for twice.
              ++loads;
              auto found = clips.find(std::string(assetName));
              if (found == clips.end()) {
                  error = "no such file";
                  return std::shared_ptr<const AudioClip>();
              }
              return found->second;
          }) {
        auto silent = std::make_unique<SilentAudioDevice>();
        // Keep the plain pointer before the move, which leaves the unique_ptr empty; the manager
        // owns the device from then on.
        device = silent.get();
        sound.SetDevice(std::move(silent));
        sound.AddSoundGroup("Music");
        sound.AddSoundGroup("Sound");
        // A stereo loop of one steady value on each side.
        clips["Steady"] = std::make_shared<const AudioClip>(
            AudioClip{AudioMixer::SampleRate, 2, {10000, -10000, 10000, -10000}});
        // 100 frames played once.
        clips["Short"] = std::make_shared<const AudioClip>(
            AudioClip{AudioMixer::SampleRate, 1, std::vector<int16_t>(100, 2000)});
    }

    // Every sample of the last mix, when they are all the same; else a value no mix makes.
    int LastSampleOnEachSide(int side) const {
        // The samples alternate left and right, so side 0 reads indices 0, 2, 4 and side 1 reads
        // 1, 3, 5. An empty mix also gives -99999, so a test that expects silence fails when
        // nothing was mixed.
        std::span<const int16_t> mix = device->LastMix();
        if (mix.empty()) {
            return -99999;
        }
        int first = mix[side];
        for (size_t i = side; i < mix.size(); i += 2) {
            if (mix[i] != first) {
                return -99999;
            }
        }
        return first;
    }

    // The loader reaches clips and loads through this, so both come before the manager: they are
    // built first and destroyed after it.
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    int loads = 0;
    SoundManager sound;
    SilentAudioDevice* device = nullptr;
};

TEST_F(SoundManagerTest, AMutedGroupIsSilentButItsSoundsPlayOnAndStayListed) {
    int id = sound.PlaySound("Steady", "Sound", 1, true);
    sound.SetSoundGroupMute("Sound", true);
    sound.Update(TenFrames);
    EXPECT_EQ(LastSampleOnEachSide(0), 0);
    EXPECT_EQ(LastSampleOnEachSide(1), 0);
    ASSERT_EQ(sound.Playing().size(), 1u);
    EXPECT_EQ(sound.Playing()[0].SerialId, id);
    EXPECT_TRUE(sound.IsPlaying("Steady"));

    // The sound went on while muted, and the next mix has it at full level from its first sample.
    sound.SetSoundGroupMute("Sound", false);
    sound.Update(TenFrames);
    EXPECT_EQ(LastSampleOnEachSide(0), 10000);
    EXPECT_EQ(LastSampleOnEachSide(1), -10000);
}

TEST_F(SoundManagerTest, MutingOneGroupLeavesTheOthersHeard) {
    sound.PlaySound("Steady", "Music", 1, true);
    sound.SetSoundGroupMute("Sound", true);
    sound.Update(TenFrames);
    EXPECT_EQ(LastSampleOnEachSide(0), 10000);
}

// Muting takes away the sound but not its time: 50 of the clip's 100 frames leave it playing, and
// 60 more make 110, past its end.
TEST_F(SoundManagerTest, AOneShotSoundStartedInAMutedGroupStillEndsOnTime) {
    sound.SetSoundGroupMute("Sound", true);
    sound.PlaySound("Short", "Sound", 1, false);
    sound.Update(50.0f / AudioMixer::SampleRate);
    EXPECT_TRUE(sound.IsPlaying("Short"));
    sound.Update(60.0f / AudioMixer::SampleRate);
    EXPECT_FALSE(sound.IsPlaying("Short"));
    EXPECT_TRUE(sound.Playing().empty());
}

// One row of volumes with the left sample expected from them; the right one is its negative. Name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct VolumeCase {
    std::string Name;
    float SoundVolume;
    float GroupVolume;
    int Left;
};

class SoundManagerVolumeTest : public SoundManagerTest,
                               public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundManagerVolumeTest, TheMixIsScaledByTheSoundsAndTheGroupsVolume) {
    const VolumeCase& volume = GetParam();
    sound.SetSoundGroupVolume("Sound", volume.GroupVolume);
    sound.PlaySound("Steady", "Sound", volume.SoundVolume, true);
    sound.Update(TenFrames);
    EXPECT_EQ(LastSampleOnEachSide(0), volume.Left);
    EXPECT_EQ(LastSampleOnEachSide(1), -volume.Left);
}

TEST_P(SoundManagerVolumeTest, AGroupVolumeSetLaterReachesTheSoundsPlaying) {
    const VolumeCase& volume = GetParam();
    sound.PlaySound("Steady", "Sound", volume.SoundVolume, true);
    // This mix runs at the volume the group starts with. The next one is compared, as LastMix
    // holds the latest.
    sound.Update(TenFrames);
    sound.SetSoundGroupVolume("Sound", volume.GroupVolume);
    sound.Update(TenFrames);
    EXPECT_EQ(LastSampleOnEachSide(0), volume.Left);
}

// HalfOfHalf shows both factors at work: 10000 * 0.5 * 0.5 = 2500. A group volume of 4 still gives
// 10000, so the volume itself is clamped; a mere cap on the samples would give 32767. A sound
// volume of -1 gives 0 and not the wave turned over.
INSTANTIATE_TEST_SUITE_P(Volumes, SoundManagerVolumeTest,
                         ::testing::Values(VolumeCase{"Full", 1, 1, 10000},
                                           VolumeCase{"HalfSound", 0.5f, 1, 5000},
                                           VolumeCase{"HalfGroup", 1, 0.5f, 5000},
                                           VolumeCase{"HalfOfHalf", 0.5f, 0.5f, 2500},
                                           VolumeCase{"GroupAtZero", 1, 0, 0},
                                           VolumeCase{"GroupAboveOne", 1, 4, 10000},
                                           VolumeCase{"SoundBelowZero", -1, 1, 0}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(SoundManagerTest, GroupsKeepTheirMuteAndClampedVolume) {
    sound.SetSoundGroupMute("Music", true);
    sound.SetSoundGroupVolume("Music", 1.5f);
    const SoundManager::SoundGroup* music = sound.GetSoundGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Mute);
    EXPECT_FLOAT_EQ(music->Volume, 1);
    EXPECT_FALSE(sound.GetSoundGroup("Sound")->Mute);
    EXPECT_EQ(sound.GetSoundGroup("Ambience"), nullptr);
}

// Serial id 0 means nothing was started. The two warnings come from PlaySound and
// SetSoundGroupMute, one each.
TEST_F(SoundManagerTest, AnUnknownGroupIsAWarningAndPlaysNothing) {
    TestSupport::LogCapture log;
    EXPECT_EQ(sound.PlaySound("Steady", "Ambience", 1, true), 0);
    sound.SetSoundGroupMute("Ambience", true);
    EXPECT_TRUE(sound.Playing().empty());
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Ambience'"));
}

// The failed read is remembered: the second call returns 0 with no new read and no second warning.
TEST_F(SoundManagerTest, AClipThatCannotBeReadIsToldOnceAndPlaysNothing) {
    TestSupport::LogCapture log;
    EXPECT_EQ(sound.PlaySound("Missing", "Sound", 1, false), 0);
    EXPECT_EQ(sound.PlaySound("Missing", "Sound", 1, false), 0);
    EXPECT_TRUE(sound.Playing().empty());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Can not play sound 'Missing': no such file"});
    EXPECT_EQ(loads, 1);
}

TEST_F(SoundManagerTest, APreloadedClipPlaysWithoutBeingReadAgain) {
    sound.Preload("Steady");
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(sound.Playing().empty());
    // Preloading used no serial id, so the first sound still gets 1.
    EXPECT_EQ(sound.PlaySound("Steady", "Music", 1, true), 1);
    EXPECT_EQ(loads, 1);
}

// The warning comes from the call that meets the failure first, so it says load here, and
// PlaySound then stays quiet.
TEST_F(SoundManagerTest, AClipThatCannotBePreloadedIsToldThenAndPlaysNothing) {
    TestSupport::LogCapture log;
    sound.Preload("Missing");
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Can not load sound 'Missing': no such file"});
    EXPECT_EQ(sound.PlaySound("Missing", "Sound", 1, false), 0);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(loads, 1);
}

TEST_F(SoundManagerTest, ClipsAreReadOnceAndSerialIdsCountUp) {
    EXPECT_EQ(sound.PlaySound("Short", "Sound", 1, false), 1);
    EXPECT_EQ(sound.PlaySound("Short", "Sound", 1, false), 2);
    EXPECT_EQ(sound.PlaySound("Steady", "Music", 1, true), 3);
    EXPECT_EQ(loads, 2);
    ASSERT_EQ(sound.Playing().size(), 3u);
    const SoundManager::PlayingSound& music = sound.Playing()[2];
    EXPECT_EQ(music.AssetName, "Steady");
    EXPECT_EQ(music.GroupName, "Music");
    EXPECT_TRUE(music.Loop);
}

TEST_F(SoundManagerTest, OneShotsEndAfterTheirClipWhileLoopsGoOn) {
    sound.PlaySound("Short", "Sound", 1, false);
    sound.PlaySound("Steady", "Music", 1, true);
    sound.Update(50.0f / AudioMixer::SampleRate);
    EXPECT_TRUE(sound.IsPlaying("Short"));
    sound.Update(60.0f / AudioMixer::SampleRate);
    EXPECT_FALSE(sound.IsPlaying("Short"));
    EXPECT_TRUE(sound.IsPlaying("Steady"));
}

TEST_F(SoundManagerTest, StoppedSoundsAreSilentAndGone) {
    int steady = sound.PlaySound("Steady", "Music", 1, true);
    sound.PlaySound("Short", "Sound", 0.5f, true);
    EXPECT_TRUE(sound.StopSound(steady));
    EXPECT_FALSE(sound.StopSound(steady));
    sound.Update(TenFrames);
    // The stopped loop adds nothing, which leaves the mono clip at 2000 * 0.5 = 1000.
    EXPECT_EQ(LastSampleOnEachSide(0), 1000);
    sound.StopAllLoadedSounds();
    sound.Update(TenFrames);
    EXPECT_EQ(LastSampleOnEachSide(0), 0);
    EXPECT_TRUE(sound.Playing().empty());
}

TEST(SoundManagerDeviceTest, LeftWithoutADeviceItMixesNothingButEndsSoundsOnTime) {
    SoundManager sound([](std::string_view, std::string&) {
        return std::make_shared<const AudioClip>(
            AudioClip{AudioMixer::SampleRate, 1, std::vector<int16_t>(100, 2000)});
    });
    sound.AddSoundGroup("Sound");
    sound.PlaySound("Short", "Sound", 1, false);
    sound.Update(50.0f / AudioMixer::SampleRate);
    EXPECT_TRUE(sound.IsPlaying("Short"));
    sound.Update(60.0f / AudioMixer::SampleRate);
    EXPECT_FALSE(sound.IsPlaying("Short"));
    // The cast to a reference throws std::bad_cast, and so fails the test, unless the manager's
    // default is a silent device. The empty mix shows that no samples were made, though the sound
    // still ran out after 110 frames.
    EXPECT_TRUE(dynamic_cast<SilentAudioDevice&>(sound.Device()).LastMix().empty());
}

}  // namespace
}  // namespace Zandrel
