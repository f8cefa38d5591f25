#include <gtest/gtest.h>

#include <string>

#include "flow/LevelChecker.h"
#include "flow/Utils.h"
#include "items/SceneFan.h"
#include "items/SceneSping.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/Format.h"
#include "platform/touch/TouchInput.h"
#include "player/PlayerSession.h"
#include "tools/LevelGenerator.h"

namespace Zandrel {
namespace {

constexpr float GapAt = 30;
// The longest gap a description may ask for.
constexpr float GapLength = LevelGenerator::MaxGapLength;

struct GapCase {
    const char* name;
    const char* launcher;
    bool holdFinger;
    bool crosses;
};

// The first level's opening straight with the ground, the launchers and the dead volume of a
// generated gap in place of its own ground and items, run by the shipped character.
class TrackGapTest : public TestSupport::PlayerSession,
                     public ::testing::WithParamInterface<GapCase> {
protected:
    void SetUp() override {
        PlayerSession::SetUp();
        std::string error;
        const std::optional<LevelDescription> description = LevelDescription::Read(
            Format(R"({{"name": "Gap", "theme": 1, "track": [["straight", 60]],
                       "gaps": [{{"at": {0}, "length": {1}, "launcher": "{2}"}}]}})",
                   GapAt, GapLength, GetParam().launcher),
            "gap.json", error);
        ASSERT_TRUE(description) << error;
        const SceneDocument level = LevelGenerator::Generate(*description);
        for (std::string_view name : LevelChecker::ItemGroups()) {
            if (GameObject* group = GetEngine().FindActiveObject(name)) {
                group->SetActive(false);
            }
        }
        GetEngine().FindActiveObject("Ground")->SetActive(false);
        for (const SceneObjectDesc& root : level.Objects) {
            if (root.Name == "Ground" || root.Name == "Boundaries" ||
                root.Name == GetParam().launcher) {
                SceneFile::InstantiateUnder(root, GetEngine(), nullptr);
            }
        }
        if (std::string_view(GetParam().launcher) == "Spring") {
            Utils::AddComponentToGrounpGoInScene<SceneSping>("Spring");
        } else {
            Utils::AddComponentToGrounpGoInScene<SceneFan>("Fan");
        }
    }
};

TEST_P(TrackGapTest, TheLauncherForTheFormThrowsTheCharacterOverAndTheOtherLetsItFall) {
    TouchInput& touch = GetEngine().Touch();
    touch.FingerDown(1, {360, 900});
    if (!GetParam().holdFinger) {
        touch.FingerUp(1, {360, 900});
    }
    const float beyond = GapAt + GapLength + 3;
    while (Player()->FSM()->CurrentStateKey() != MyPlayerFState::Dead &&
           Player()->transform()->Position().z < beyond && GetEngine().GetTime().TotalTime < 8) {
        RunFrames(1);
    }

    if (GetParam().crosses) {
        EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Move);
        EXPECT_GE(Player()->transform()->Position().z, beyond);
        RunSeconds(1);
        EXPECT_NEAR(Player()->transform()->Position().y, 0, 0.05f) << "landed on the far side";
    } else {
        EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Dead);
        EXPECT_LT(Player()->transform()->Position().y, 0) << "fell into the gap";
    }
}

INSTANTIATE_TEST_SUITE_P(Launchers, TrackGapTest,
                         ::testing::Values(GapCase{"SpringThrowsTheBody", "Spring", true, true},
                                           GapCase{"SpringLetsTheBubblesFall", "Spring", false,
                                                   false},
                                           GapCase{"FanThrowsTheBubbles", "Fan", false, true},
                                           GapCase{"FanLetsTheBodyFall", "Fan", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
