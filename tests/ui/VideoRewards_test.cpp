/*
 * Follows a rewarded video from the request to the gold or growth it gives. A test queues the
 * plug-in's answer, calls Play with a callback that pays through VideoRewards, and runs frames
 * until the answer arrives. The checks cover the amount, the stored balance, answers that earn
 * nothing, and requests that were doubled, cancelled or destroyed while waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/framework/SettingStore.h"
#include "platform/json/Json.h"
#include "player/PlayerSession.h"
#include "ui/RewardedVideo.h"
#include "ui/VideoRewards.h"

namespace Zandrel {
namespace {

// The shipped game waiting at its first level, its plug-ins a scripted stand-in; as a form
// does, each test taps a video button (a RewardedVideo) and pays what the video gives.
class VideoRewardsTest : public TestSupport::PlayerSession {
protected:
    void SetUp() override {
        PlayerSession::SetUp();
        plugins.AddClass("com.pexasdk.PexaSDKPlug");
        GetEngine().Plugins().SetBackend(&plugins);
    }

    // The answer is queued for the next showVideo call, so this has to run before Play. A larger
    // frames value keeps the video waiting longer, which the tests of late answers depend on.
    void AnswerNextVideo(const std::string& text, int frames = 0) {
        plugins.AnswerNextCall("com.pexasdk.PexaSDKPlug", "showVideo",
                               {{{"PexaSDKManager", "onVideoRewardedCallback", text}, frames}});
    }

    int VideoCalls() const {
        int count = 0;
        for (const PluginCall& call : plugins.Calls()) {
            count += call.MethodName == "showVideo";
        }
        return count;
    }

    // The balance the settings store holds: what a kill of the game now would keep.
    static int StoredGold() {
        std::string text = GameEntry::Setting().GetString("Setting.User", "");
        std::optional<Json> record = ParseJson(text);
        // Starts at -1 so that a record that cannot be read is not mistaken for a balance of 0.
        int gold = -1;
        EXPECT_TRUE(record && ReadInt(*record, "Diamond", gold)) << text;
        return gold;
    }

    static int Gold() { return GameEntry::User().GetDiamond(); }

    ScriptedPlugins plugins;
};

struct SuccessVideoCase {
    const char* name;
    std::string answer;
    int multiplier;
    int paid;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const SuccessVideoCase& c, std::ostream* out) {
    *out << c.name;
}

class SuccessVideoTest : public VideoRewardsTest,
                         public ::testing::WithParamInterface<SuccessVideoCase> {};

// The shipped award is 50 gold.
TEST_P(SuccessVideoTest, PaysTheAwardTimesTheMultiplierOnlyForAWatchedVideo) {
    const SuccessVideoCase& c = GetParam();
    AnswerNextVideo(c.answer);
    // Must stay alive while the frames run, because destroying it drops the answer it waits for.
    RewardedVideo video;
    int before = Gold();
    // Stays 0 unless the video was watched, which is the amount the unpaid cases expect.
    int paid = 0;
    ASSERT_TRUE(video.Play([&](bool watched) {
        if (watched) {
            paid = VideoRewards::PaySuccessVideo(VideoRewards::LevelGold(), c.multiplier);
        }
    }));
    RunFrames(1);

    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(Gold(), before + c.paid);
    EXPECT_EQ(StoredGold(), Gold());
    EXPECT_FALSE(video.Waiting()) << "the button works again";
}

// With an award of 50, five times gives 250 and twice gives 100. The code counts as watched both
// as the number 0 and as the text "0", while "0k" must not pass for a 0 and pays nothing, like
// code 3.
INSTANTIATE_TEST_SUITE_P(
    Answers, SuccessVideoTest,
    ::testing::Values(SuccessVideoCase{"WatchedAtFive", R"({"code":0})", 5, 250},
                      SuccessVideoCase{"WatchedAtTwo", R"({"code":"0"})", 2, 100},
                      SuccessVideoCase{"NotWatched", R"({"code":3})", 5, 0},
                      SuccessVideoCase{"Unreadable", R"({"code":"0k"})", 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoRewardsTest, TheShopVideoGoldIsSavedAtOnce) {
    int before = StoredGold();
    VideoRewards::PayShopVideo(300);
    EXPECT_EQ(Gold(), before + 300);
    // No frame runs after the payment, so the stored balance is right only if paying also saves.
    EXPECT_EQ(StoredGold(), before + 300);
}

TEST_F(VideoRewardsTest, TheGrowthVideoGrowsTheWaitingCharacter) {
    AnswerNextVideo(R"({"code":0})");
    int energy = Player()->CurrentWaterCount;
    RewardedVideo video;
    video.Play([](bool watched) {
        if (watched) {
            EXPECT_TRUE(VideoRewards::GrantGrowthVideo());
        }
    });
    RunFrames(1);
    // Fails too if the callback was not called, which the check inside the callback could not
    // show.
    EXPECT_GT(Player()->CurrentWaterCount, energy);
}

TEST_F(VideoRewardsTest, AGrowthVideoGrowsNobodyOnceTheLevelIsOver) {
    Game::GetInstance()->SuccessGame(nullptr);
    EXPECT_FALSE(VideoRewards::GrantGrowthVideo());
}

TEST_F(VideoRewardsTest, AGrowthVideoNotWatchedLeavesTheCharacterAsItWas) {
    AnswerNextVideo(R"({"code":1})");
    int energy = Player()->CurrentWaterCount;
    RewardedVideo video;
    // Shows that the answer did arrive; without it, an unchanged character would prove nothing.
    bool answered = false;
    video.Play([&](bool watched) {
        answered = true;
        if (watched) {
            VideoRewards::GrantGrowthVideo();
        }
    });
    RunFrames(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Player()->CurrentWaterCount, energy);
}

TEST_F(VideoRewardsTest, TwoQuickTapsAskForOneVideo) {
    RewardedVideo video;
    int answers = 0;
    // The delay of two frames keeps the first request waiting while the second Play is tried. That
    // one returns false, and its callback must not add to answers.
    AnswerNextVideo(R"({"code":0})", 2);
    EXPECT_TRUE(video.Play([&](bool) { ++answers; }));
    EXPECT_FALSE(video.Play([&](bool) { ++answers; }));
    EXPECT_TRUE(video.Waiting());
    RunFrames(4);
    EXPECT_EQ(VideoCalls(), 1);
    EXPECT_EQ(answers, 1);
}

TEST_F(VideoRewardsTest, AnAnswerAfterItsFormClosedPaysNothing) {
    AnswerNextVideo(R"({"code":0})", 3);
    int before = Gold();
    RewardedVideo video;
    video.Play([](bool watched) {
        if (watched) {
            VideoRewards::PayShopVideo(300);
        }
    });
    RunFrames(1);
    video.Cancel();  // the form closes
    EXPECT_FALSE(video.Waiting());
    // The answer was due after three frames and one had passed before the cancel, so five more go
    // well past it.
    RunFrames(5);
    EXPECT_EQ(Gold(), before);
}

TEST_F(VideoRewardsTest, AnAnswerAfterItsButtonWentPaysNothing) {
    AnswerNextVideo(R"({"code":0})", 3);
    int before = Gold();
    auto video = std::make_unique<RewardedVideo>();
    // Pays without looking at watched, so any answer that got through would change the balance.
    video->Play([](bool) { VideoRewards::PayShopVideo(300); });
    video.reset();
    RunFrames(5);
    EXPECT_EQ(Gold(), before);
}

}  // namespace
}  // namespace Zandrel
