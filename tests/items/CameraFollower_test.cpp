/*
 * Drives CameraFollower through an Engine and checks two stages of its work. A view request or a
 * direct operation first changes target values, and later ticks ease the rig, its arm and the
 * camera point towards them. The fixture creates the presets and the three-level rig before the
 * follower, then ticks once so that CPI is the remembered port. The parameterised suites start
 * from that state, one for the views and one for changes made after the rig has settled.
 */
#include "items/CameraFollower.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "items/CameraViewPortSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::Near;
using TestSupport::SameRotation;

constexpr float Step = 0.02f;

CameraViewPortSettingSo Preset(float rotate, float evel, Vector3 offset, float share) {
    CameraViewPortSettingSo preset;
    preset.rotate = rotate;
    preset.evel = evel;
    preset.offset = offset;
    preset.rotateT = share;
    // The three shares of a preset differ, so a follower that mixed them up would fail: a share of
    // 0.06 gives 0.06 for the yaw, 0.07 for the pitch and 0.08 for the offset.
    preset.evelT = share + 0.01f;
    preset.offsetT = share + 0.02f;
    return preset;
}

// The yaw, pitch and offset the rig eases to, and their shares.
struct Targets {
    float yaw;
    float pitch;
    Vector3 offset;
    float rotateT;
    float evelT;
    float offsetT;
};

// A preset as the rig's targets: its distance behind negated.
Targets Of(const CameraViewPortSettingSo& p) {
    // CPI's offset (0, 4, 8) becomes (0, 4, -8), because the camera point sits on the negative z
    // side of the arm.
    return {p.rotate, p.evel, {p.offset.x, p.offset.y, -p.offset.z}, p.rotateT, p.evelT, p.offsetT};
}

// Targets no view gives, so a view that applies nothing leaves them as they are.
constexpr Targets Scrambled{99, 98, {9, 8, 7}, 0.91f, 0.92f, 0.93f};

// A rig of three levels with every preset different, the follower started (so it has asked for
// CPI) and nothing to follow yet.
class CameraFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The presets must exist before the first tick, because a view requested without them only
        // warns and changes nothing.
        auto* setting =
            m_engine.CreateGameObject("ViewPorts")->AddComponent<CameraViewPortSetting>();
        setting->Move = Preset(5, 15, {0, 3, 8}, 0.2f);
        setting->Stage = Preset(0, 10, {0, 2, 6}, 0.3f);
        setting->Dance = Preset(-150, 12, {0, 2, 5}, 0.4f);
        setting->Shop = Preset(-160, 5, {0.5f, 1.5f, 4.5f}, 0.5f);
        setting->CPI = Preset(0, 25, {0, 4, 8}, 0.06f);
        setting->Battle = Preset(-30, 15, {1, 2.5f, 9}, 0.07f);
        m_setting = setting;
        m_rig = m_engine.CreateGameObject("CameraFollower");
        // Yaw turns the rig, pitch turns the arm within the rig, and the offset moves the point
        // within the arm. Both children are made before the follower is added, because a missing
        // arm is already noticed at that moment.
        m_arm = m_engine.CreateGameObject("Arm", m_rig->transform());
        m_point = m_engine.CreateGameObject("CameraPoint", m_arm->transform());
        m_follower = m_rig->AddComponent<CameraFollower>();
        // A frame of zero length starts the follower, which requests CPI and so makes it the
        // remembered port.
        m_engine.Tick(0);
    }

    void SetTargets(const Targets& t) {
        // The fields are written directly, so no port is requested and the remembered one stays as
        // it was.
        m_follower->targetHRotateEuler.y = t.yaw;
        m_follower->targetVRotateEuler.x = t.pitch;
        m_follower->scaleTargetPointPos = t.offset;
        m_follower->rotateLerpT = t.rotateT;
        m_follower->evelLerpT = t.evelT;
        m_follower->offsetLerpT = t.offsetT;
    }

    void ExpectTargets(const Targets& expected) const {
        EXPECT_FLOAT_EQ(m_follower->targetHRotateEuler.y, expected.yaw);
        EXPECT_FLOAT_EQ(m_follower->targetVRotateEuler.x, expected.pitch);
        EXPECT_TRUE(Near(m_follower->scaleTargetPointPos, expected.offset));
        EXPECT_FLOAT_EQ(m_follower->rotateLerpT, expected.rotateT);
        EXPECT_FLOAT_EQ(m_follower->evelLerpT, expected.evelT);
        EXPECT_FLOAT_EQ(m_follower->offsetLerpT, expected.offsetT);
    }

    GameObject* AddTarget(Vector3 position, float yaw = 0) {
        GameObject* target = m_engine.CreateGameObject("Target");
        target->transform()->SetPosition(position);
        target->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        // The rig stays where it is until the test ticks the engine.
        m_follower->Target = target;
        return target;
    }

    // The pointers below refer to objects made through this engine. The fixture never deletes
    // them, and a test that destroys one must not read it afterwards.
    Engine m_engine;
    CameraViewPortSetting* m_setting = nullptr;
    GameObject* m_rig = nullptr;
    GameObject* m_arm = nullptr;
    GameObject* m_point = nullptr;
    CameraFollower* m_follower = nullptr;
};

TEST_F(CameraFollowerTest, StartsByApplyingTheRunningView) {
    ExpectTargets(Of(m_setting->CPI));
    // The fixture hands the follower neither transform, so it must have found both in the
    // hierarchy below the rig.
    EXPECT_EQ(m_follower->Arm(), m_arm->transform());
    EXPECT_EQ(m_follower->CameraPoint(), m_point->transform());
}

// What a request or a direct operation makes of scrambled targets, CPI being the port last
// requested.
struct ViewCase {
    const char* name;
    std::function<void(CameraFollower&)> act;
    // A function and not a value, because the cases are built when the suite is registered, before
    // a fixture has created the presets.
    std::function<Targets(const CameraViewPortSetting&)> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewCase. Without it a failure would show the case as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraViewTest : public CameraFollowerTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViewTest, SetsTheTargetsOfItsView) {
    // The start has already applied CPI, so without this step a CPI view that did nothing would
    // look the same as one that was applied.
    SetTargets(Scrambled);
    GetParam().act(*m_follower);
    ExpectTargets(GetParam().expected(*m_setting));
}

auto Request(ViewPort port) {
    // The port is captured by value because the returned function outlives this call.
    return [port](CameraFollower& follower) { follower.SetViewPort(port); };
}

// Takes a pointer to member so that the preset is read from the fixture's component when the test
// runs. For Move the expected yaw is then 5 and the offset (0, 3, -8).
auto TargetsOf(CameraViewPortSettingSo CameraViewPortSetting::*preset) {
    return [preset](const CameraViewPortSetting& setting) { return Of(setting.*preset); };
}

// Expected where a port has no view to apply or is already the remembered one: the scrambled
// values must all still stand.
Targets Unchanged(const CameraViewPortSetting&) {
    return Scrambled;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraViewTest,
    ::testing::Values(ViewCase{"HomeViewAppliesMove", Request(ViewPort::HomeView),
                               TargetsOf(&CameraViewPortSetting::Move)},
                      ViewCase{"BattleAppliesBattle", Request(ViewPort::Battle),
                               TargetsOf(&CameraViewPortSetting::Battle)},
                      // Turned round, at the battle view's height and distance, with its shares.
                      ViewCase{"BossFlyFacesTheTargetFromTheFront", Request(ViewPort::BossFly),
                               [](const CameraViewPortSetting&) {
                                   // Battle's offset (1, 2.5, 9) gives the height 2.5 and the
                                   // distance -9, but its sideways 1 is dropped. The pitch is 27.5
                                   // and not the preset's 15.
                                   return Targets{-180, 27.5f, {0, 2.5f, -9}, 0.07f, 0.08f, 0.09f};
                               }},
                      ViewCase{"CPIAgainAppliesNothing", Request(ViewPort::CPI), &Unchanged},
                      ViewCase{"GameViewAppliesNothing", Request(ViewPort::GameView), &Unchanged},
                      ViewCase{"EndView1AppliesNothing", Request(ViewPort::EndView1), &Unchanged},
                      ViewCase{"KissView2AppliesNothing", Request(ViewPort::KissView2), &Unchanged},
                      ViewCase{"NoneAppliesNothing", Request(ViewPort::None), &Unchanged},
                      ViewCase{"CPIDirectlyAppliesCPI", [](CameraFollower& f) { f.CPIViewPort(); },
                               TargetsOf(&CameraViewPortSetting::CPI)},
                      ViewCase{"StageAppliesStage", [](CameraFollower& f) { f.StageViewPort(); },
                               TargetsOf(&CameraViewPortSetting::Stage)},
                      ViewCase{"FlashAppliesDance", [](CameraFollower& f) { f.FlashViewPort(3); },
                               TargetsOf(&CameraViewPortSetting::Dance)},
                      ViewCase{"ShopAppliesShop", [](CameraFollower& f) { f.ShopViewPort(3); },
                               TargetsOf(&CameraViewPortSetting::Shop)},
                      ViewCase{"TShowHasItsOwnView", [](CameraFollower& f) { f.TShowViewPort(3); },
                               [](const CameraViewPortSetting&) {
                                   // The presets play no part here. The offset is written as
                                   // applied, with its distance already negative.
                                   return Targets{-50, 20, {0, 1.8f, -4.7f}, 0.05f, 0.05f, 0.05f};
                               }},
                      // Only the yaw and the pitch go back.
                      ViewCase{"FlashLastLevelsTheView", [](CameraFollower& f) { f.FlashLast(3); },
                               [](const CameraViewPortSetting&) {
                                   // Starting from the scrambled values means that the offset and
                                   // the three shares must survive the call.
                                   Targets level = Scrambled;
                                   level.yaw = 0;
                                   level.pitch = 0;
                                   return level;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowerTest, APresetsDistanceBehindIsAppliedNegated) {
    m_follower->StageViewPort();
    // Written out as numbers, so that this check does not depend on Of, which does the same
    // negation for the other tests.
    EXPECT_TRUE(Near(m_follower->scaleTargetPointPos, {0, 2, -6}));
}

TEST_F(CameraFollowerTest, RequestingTheSamePortTwiceAppliesItOnce) {
    // CPI's own yaw is 0, so a yaw of 12 tells a dropped request from an applied one.
    m_follower->AddRotateEulerY(12);
    m_follower->SetViewPort(ViewPort::CPI);
    EXPECT_FLOAT_EQ(m_follower->targetHRotateEuler.y, 12);

    // A port that applies nothing is still remembered, so CPI applies again after it.
    m_follower->SetViewPort(ViewPort::GameView);
    EXPECT_FLOAT_EQ(m_follower->targetHRotateEuler.y, 12);
    m_follower->SetViewPort(ViewPort::CPI);
    EXPECT_FLOAT_EQ(m_follower->targetHRotateEuler.y, 0);
}

TEST_F(CameraFollowerTest, DirectOperationsLeaveTheRememberedPortAlone) {
    m_follower->SetViewPort(ViewPort::Battle);
    m_follower->ShopViewPort(1);
    // Battle is still the remembered port although Shop was applied in between, so this request is
    // dropped and Shop's targets stay.
    m_follower->SetViewPort(ViewPort::Battle);
    ExpectTargets(Of(m_setting->Shop));
    m_follower->CPIViewPort();
    ExpectTargets(Of(m_setting->CPI));
}

TEST_F(CameraFollowerTest, SmallOperationsMoveTheirOwnTargets) {
    m_follower->setRotateEulerY(40, 0.5f);
    EXPECT_FLOAT_EQ(m_follower->RotateEuler().y, 40);
    // Set to another value first, so that the 0.1 found below can only come from AddRotateEulerY,
    // which changes the share along with the yaw: 40 - 15 = 25.
    m_follower->rotateLerpT = 0.5f;
    m_follower->AddRotateEulerY(-15);
    EXPECT_FLOAT_EQ(m_follower->RotateEuler().y, 25);
    EXPECT_FLOAT_EQ(m_follower->rotateLerpT, 0.1f);

    m_follower->SetDistance(7);
    // The distance is the offset's z as it stands, without the change of sign a preset gets: 7 - 2
    // leaves 5. The height keeps CPI's 4.
    m_follower->AddDistance(-2);
    EXPECT_FLOAT_EQ(m_follower->Distance(), 5);
    EXPECT_FLOAT_EQ(m_follower->scaleTargetPointPos.z, 5);
    EXPECT_FLOAT_EQ(m_follower->scaleTargetPointPos.y, 4);

    m_follower->ChangeColorToSpec();
    EXPECT_EQ(m_follower->targetColor, m_follower->specColor);
    m_follower->ChangeColorToStart();
    EXPECT_EQ(m_follower->targetColor, (Color{0.4f, 0.76f, 1, 1}));
    m_follower->SetCameraColor({0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(m_follower->targetColor, (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(CameraFollowerTest, WithoutATargetTheRigStaysButTheColourEases) {
    // None of these poses matches CPI's targets, so easing that went on without a target would
    // show.
    m_rig->transform()->SetPosition({1, 2, 3});
    m_arm->transform()->SetLocalRotation(Quaternion::Euler(5, 0, 0));
    m_point->transform()->SetLocalPosition({0, 1, -1});
    RenderSettings& render = m_engine.RenderSettings();
    render.BackgroundColor = {0, 0, 0, 1};
    m_follower->SetCameraColor({1, 0.5f, 0, 1});

    m_engine.Tick(Step);
    // One step covers the rotation share (CPI's 0.06) of the way.
    EXPECT_FLOAT_EQ(render.BackgroundColor.r, 0.06f);
    EXPECT_FLOAT_EQ(render.BackgroundColor.g, 0.03f);
    // After 201 steps 0.94^201 of the way is left, about 0.000004, well inside the tolerance.
    m_engine.RunFrames(200, Step);
    EXPECT_NEAR(render.BackgroundColor.r, 1, 1e-3f);
    EXPECT_TRUE(Near(m_rig->transform()->Position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(m_arm->transform()->LocalRotation(), Quaternion::Euler(5, 0, 0)));
    EXPECT_TRUE(Near(m_point->transform()->LocalPosition(), {0, 1, -1}));
}

TEST_F(CameraFollowerTest, EachStepCoversItsShareOfTheWay) {
    AddTarget({0, 0, 10});
    m_engine.Tick(Step);
    // followLerpT 0.05 of 10 m; offsetLerpT (CPI's 0.08) of the way to (0, 4, -8).
    EXPECT_TRUE(Near(m_rig->transform()->Position(), {0, 0, 0.5f}));
    EXPECT_TRUE(Near(m_point->transform()->LocalPosition(), {0, 0.32f, -0.64f}));
    // The arm turns by evelLerpT (CPI's 0.07) of 25 degrees, which is 1.75. The tolerance leaves
    // room for reading the angle back from a quaternion.
    EXPECT_NEAR(m_arm->transform()->LocalRotation().EulerAngles().x, 25 * 0.07f, 0.05f);
}

TEST_F(CameraFollowerTest, TheRigSettlesOnTheTargetTurnedByTheViewsYaw) {
    GameObject* target = AddTarget({3, 0, 10}, 90);
    // The target's yaw of 90 and the battle view's -30 add up to the rig's 60, while the arm takes
    // only the pitch of 15.
    m_follower->BattleViewPort();
    // The smallest share at work is followLerpT's 0.05, and 0.95^600 of the way is far below the
    // tolerance.
    m_engine.RunFrames(600, Step);
    EXPECT_TRUE(Near(m_rig->transform()->Position(), {3, 0, 10}, 1e-3f));
    EXPECT_TRUE(SameRotation(m_rig->transform()->Rotation(), Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(m_arm->transform()->LocalRotation(), Quaternion::Euler(15, 0, 0)));
    EXPECT_TRUE(Near(m_point->transform()->LocalPosition(), {1, 2.5f, -9}, 1e-3f));

    // Cleared, the rig stays where it got to.
    m_follower->Target = nullptr;
    // If the rig still followed, ten steps would take it about 40 percent of the way here, far
    // outside the tolerance.
    target->transform()->SetPosition({50, 0, 50});
    m_engine.RunFrames(10, Step);
    EXPECT_TRUE(Near(m_rig->transform()->Position(), {3, 0, 10}, 1e-3f));
}

// The rig and the arm settle first, then what their turn is made from changes, and they settle
// on the new turn.
struct TurnChangeCase {
    const char* name;
    // Receives the target's transform as well as the follower, because the rig's turn is made from
    // both.
    std::function<void(CameraFollower&, Transform& target)> change;
    Quaternion expectedRig;
    Quaternion expectedArm;
};

void PrintTo(const TurnChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraTurnChangeTest : public CameraFollowerTest,
                             public ::testing::WithParamInterface<TurnChangeCase> {};

TEST_P(CameraTurnChangeTest, SettlesOnTheNewTurn) {
    const TurnChangeCase& c = GetParam();
    GameObject* target = AddTarget({0, 0, 0}, 90);
    m_follower->BattleViewPort();
    m_engine.RunFrames(600, Step);
    // An assertion that ends the test, because a rig that has not settled yet would prove nothing
    // about the change.
    ASSERT_TRUE(SameRotation(m_rig->transform()->Rotation(), Quaternion::Euler(0, 60, 0)));
    c.change(*m_follower, *target->transform());
    m_engine.RunFrames(600, Step);
    EXPECT_TRUE(SameRotation(m_rig->transform()->Rotation(), c.expectedRig));
    // The arm is checked in each case, so a change of yaw that disturbed the pitch would be caught
    // too.
    EXPECT_TRUE(SameRotation(m_arm->transform()->LocalRotation(), c.expectedArm));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraTurnChangeTest,
    ::testing::Values(TurnChangeCase{"TargetTurns",
                                     [](CameraFollower&, Transform& target) {
                                         // The view's yaw of -30 still applies on top of the
                                         // target's new one: 150 - 30 = 120.
                                         target.SetRotation(Quaternion::Euler(0, 150, 0));
                                     },
                                     Quaternion::Euler(0, 120, 0), Quaternion::Euler(15, 0, 0)},
                      TurnChangeCase{"YawChanges",
                                     [](CameraFollower& follower, Transform&) {
                                         // This replaces the view's -30, so the rig goes to 90 +
                                         // 10 = 100.
                                         follower.targetHRotateEuler.y = 10;
                                     },
                                     Quaternion::Euler(0, 100, 0), Quaternion::Euler(15, 0, 0)},
                      TurnChangeCase{"PitchChanges",
                                     [](CameraFollower& follower, Transform&) {
                                         // Pitch belongs to the arm alone, so the rig keeps its
                                         // 60.
                                         follower.targetVRotateEuler.x = 40;
                                     },
                                     Quaternion::Euler(0, 60, 0), Quaternion::Euler(40, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowerTest, DeveloperKeysAskForTheHomeAndRunningViews) {
    // The home view comes first, because V pressed at this point would repeat the remembered CPI
    // and change nothing.
    m_engine.GetKeyboard().Press(KeyCode::C);
    m_engine.Tick(0);
    m_engine.GetKeyboard().Release(KeyCode::C);
    ExpectTargets(Of(m_setting->Move));
    m_engine.GetKeyboard().Press(KeyCode::V);
    m_engine.Tick(0);
    ExpectTargets(Of(m_setting->CPI));
}

TEST_F(CameraFollowerTest, WithoutPresetsAViewWarnsAndChangesNothing) {
    // Copied before the presets' object is destroyed, since m_setting must not be read after that.
    const Targets running = Of(m_setting->CPI);
    m_engine.Destroy(m_setting->gameObject());
    m_engine.Tick(0);
    TestSupport::LogCapture log;
    m_follower->SetViewPort(ViewPort::Battle);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no camera view port setting"));
    ExpectTargets(running);
}

TEST(CameraFollowerRigTest, ARigWithoutAnArmWarnsAndStillFollows) {
    Engine engine;
    GameObject* rig = engine.CreateGameObject("CameraFollower");
    // Capturing starts before the component is added, because the warning comes from adding it and
    // not from the first tick.
    TestSupport::LogCapture log;
    auto* follower = rig->AddComponent<CameraFollower>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "arm"));
    EXPECT_EQ(follower->CameraPoint(), nullptr);
    GameObject* target = engine.CreateGameObject("Target");
    target->transform()->SetPosition({0, 0, 20});
    follower->Target = target;
    // Started in the first frame, it follows from the next.
    engine.Tick(0);
    engine.Tick(Step);
    // One step covers 0.05 of the 20 m to the target, which is 1 m. The missing arm and camera
    // point do not stop the rig itself from moving.
    EXPECT_TRUE(Near(rig->transform()->Position(), {0, 0, 1}));
}

}  // namespace
}  // namespace Zandrel
