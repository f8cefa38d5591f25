/*
 * Checks the player entity in a running session: the two shop preview animations, and how a
 * "Gravity" preset in the entity asset changes the fall. The gravity cases work on a copy of the
 * assets that is edited before the session loads it, so each value passes through the real loading
 * code. A log capture that lives from before the session start shows whether a bad value was
 * reported.
 */
#include "player/PlayerEntity.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Animator.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using PlayerEntityTest = TestSupport::PlayerSession;

TEST_F(PlayerEntityTest, TheShopPreviewPlaysItsTwoCachedStatesFromTheirStart) {
    EXPECT_STREQ(PlayerEntity::_CachedAnimName[0], "Ani_Idle1");
    EXPECT_STREQ(PlayerEntity::_CachedAnimName[1], "Ani_idle3");
    Animator* animator = Player()->GetAnimator();
    ASSERT_NE(animator, nullptr);

    // Puts the animator into a run state first, so the fade that follows has a known state to come
    // from.
    Player()->PlayAni_Run(0);
    RunFrames(10);
    Player()->ShowTakeWeaponAnim();
    EXPECT_EQ(animator->CurrentStateName(), "Ani_idle3");
    EXPECT_EQ(animator->PreviousStateName(), "Ani_Run1");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    // The fade is 0.4 of the 1.2 s weapon-taking state: 0.48 s.
    RunSeconds(0.24f);
    // 0.24 s rounds to 14 frames, or 0.233 s, which gives a weight of about 0.49; the tolerance
    // covers that rounding.
    EXPECT_NEAR(animator->BlendWeight(), 0.5f, 0.05f);

    // Called while the first fade is only half done: the new state must still start from its
    // beginning.
    Player()->ShowIdleAnim();
    EXPECT_EQ(animator->CurrentStateName(), "Ani_Idle1");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
}

struct GravityCase {
    const char* title;
    const char* preset;  // the "Gravity" value written into the player's asset; nullptr: none
    float expected;
    bool warns;
};

void PrintTo(const GravityCase& c, std::ostream* out) {
    *out << c.title;
}

// The preset is pasted into the asset as raw JSON, which is why the text case carries its own
// quotes. Zero counts as a valid number, while a negative one is refused like a text.
const GravityCase GravityCases[] = {
    {"NoPresetKeepsTen", nullptr, 10, false},
    {"ANumberIsTaken", "4", 4, false},
    {"ZeroIsTaken", "0", 0, false},
    {"ATextIsReportedAndTenStays", "\"heavy\"", 10, true},
    {"ANegativeNumberIsReportedAndTenStays", "-3", 10, true},
};

// The shipped game whose player asset carries the case's "Gravity" preset.
class PlayerGravityTest : public TestSupport::PlayerSession,
                          public ::testing::WithParamInterface<GravityCase> {
protected:
    // The base set-up calls this before it creates the session, so the edit is on disk when the
    // player is loaded.
    std::filesystem::path SessionAssets() override {
        CopyShippedAssets();
        if (const char* preset = GetParam().preset) {
            const auto file = GameMainFile("Entities/Player.entity");
            std::string text = ReadFile(file);
            const std::string body = "\"name\": \"ScaleBody\",";
            const size_t at = text.find(body);
            EXPECT_NE(at, std::string::npos);
            // Goes right behind the name and ends in a comma, so the members after it stay valid
            // JSON. For "4" it adds "components": {"presets": {"Gravity": 4}}, to the object.
            text.insert(
                at + body.size(),
                std::string(" \"components\": {\"presets\": {\"Gravity\": ") + preset + "}},");
            WriteFile(file, text);
        }
        return AssetsDir();
    }

    // Made before the session starts, so it hears the player being made.
    TestSupport::LogCapture m_log;
};

TEST_P(PlayerGravityTest, TheEntityAssetMaySetTheFall) {
    const GravityCase& c = GetParam();
    EXPECT_FLOAT_EQ(Player()->Gravity, c.expected);
    // Compared with the flag in both directions, so a warning about a good value fails too.
    EXPECT_EQ(m_log.Contains(LogLevel::Warning, "Player.entity: \"Gravity\" must be a number"),
              c.warns);

    Player()->MoveDir = {0, PlayerEntity::JumpSpeed, 0};
    // One step of 0.02 s takes gravity times 0.02 off the upward speed: 0.2 for 10, 0.08 for 4,
    // nothing for 0.
    Player()->Move(0.02f, false);
    EXPECT_NEAR(Player()->MoveDir.y, PlayerEntity::JumpSpeed - c.expected * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Presets, PlayerGravityTest, ::testing::ValuesIn(GravityCases),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace Zandrel
