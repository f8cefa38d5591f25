/*
 * Puts a spring, a fan or a water pipe on the track and checks what it does to a body and to a
 * bubble. Builder functions assemble each mechanism, and tables pair a builder with a form and the
 * expected result, so one test serves several of them. The check-point and fan-blade tests call
 * the behaviour directly, with no run. The others build the mechanism first and then call
 * StartRunAs, which already lets 0.2 s of the run pass, and read the player, the root and the
 * parts as frames go by.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/ItemSession.h"
#include "items/SceneFan.h"
#include "items/SceneSping.h"
#include "items/SceneWaterpipe.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"
#include "platform/spline/SplineFollower.h"
#include "support/PlayerForms.h"

namespace Zandrel {
namespace {

using TestSupport::ItemSession;

using TestSupport::Body;
using TestSupport::Bubble;
// The mechanisms stand in the middle of the track, 3 m from the start.
constexpr Vector3 At{0, 1, 3};
// Where the test pipe lets the character out, along the track.
constexpr float PipeExit = 20;

// Each mechanism as the level generator builds it, with the parts its behaviour looks up.
Behaviour* AddSpring(ItemSession& session) {
    GameObject* spring = session.AddTrigger(At);
    // The 0.3 is also the height SpringButtonTest expects to find unchanged after a bubble has
    // passed, so the two must be changed together.
    session.AddPart(spring, "SpringBtn", {0, 0.3f, 0});
    return spring->AddComponent<SceneSping>();
}

Behaviour* AddFan(ItemSession& session) {
    GameObject* fan = session.AddTrigger(At);
    session.AddPart(fan, "FanBlade", {0, 0.3f, 0});
    return fan->AddComponent<SceneFan>();
}

Behaviour* AddWaterpipe(ItemSession& session) {
    GameObject* pipe = session.AddTrigger(At);
    // With the pipe at height 1 this places the sphere at world height 2.2. The ride test compares
    // the bubble with the sphere's current position, not with this number.
    session.AddPart(pipe, "Sphere2", {0, 1.2f, 0});
    // The offset is local: with the pipe at z 3 this part stands at world z 23, while the ride
    // test expects the root near track position 20, the local figure.
    session.AddPart(pipe, "TargetZ", {0, 0, PipeExit});
    // The ride tests read an Animator from this same object, though only its description is added
    // here, ahead of the behaviour.
    pipe->AddComponent<AnimatorDescription>()->AssetName = "Waterpipe";
    return pipe->AddComponent<SceneWaterpipe>();
}

using AddMechanism = Behaviour* (*)(ItemSession&);

class MechanismsTest : public ItemSession {};

// A mechanism, a form and the check point it should then report. None is the expected answer for
// the form that the mechanism does not act on.
struct CheckPointCase {
    const char* name;
    AddMechanism add;
    MyPlayerState form;
    CheckPointType answer;
};

class MechanismCheckPointTest : public MechanismsTest,
                                public ::testing::WithParamInterface<CheckPointCase> {};

TEST_P(MechanismCheckPointTest, AnswersByThePlayersForm) {
    const CheckPointCase& c = GetParam();
    // The builders return the Behaviour base, so this cast both tests that the mechanism is a
    // check point and gives the interface to ask. A failed cast is null and ends the test before
    // the call.
    auto* point = dynamic_cast<ICheckPoint*>(c.add(*this));
    ASSERT_NE(point, nullptr);
    // The form is written straight to the player, so the answer is taken without any contact being
    // played out.
    Player()->MyPlayerState = c.form;
    EXPECT_EQ(point->IGetCheckPointTye(), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MechanismCheckPointTest,
    ::testing::Values(CheckPointCase{"SpringBody", &AddSpring, Body, CheckPointType::SpringPoint},
                      CheckPointCase{"SpringBubble", &AddSpring, Bubble, CheckPointType::None},
                      CheckPointCase{"FanBody", &AddFan, Body, CheckPointType::None},
                      CheckPointCase{"FanBubble", &AddFan, Bubble, CheckPointType::FanPoint},
                      CheckPointCase{"WaterpipeBody", &AddWaterpipe, Body, CheckPointType::None},
                      CheckPointCase{"WaterpipeBubble", &AddWaterpipe, Bubble,
                                     CheckPointType::WaterpipePoint}),
    [](const auto& info) { return std::string(info.param.name); });

// A mechanism and a form, with whether the contact should send the player up.
struct ThrowCase {
    const char* name;
    AddMechanism add;
    MyPlayerState form;
    bool thrown;
};

class MechanismThrowTest : public MechanismsTest,
                           public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(MechanismThrowTest, ThrowsThePlayerUpOnlyInItsForm) {
    const ThrowCase& c = GetParam();
    c.add(*this);
    StartRunAs(c.form);

    // 8 up against a gravity of 10 peaks about 3.2 up.
    float highest = RunWatchingHeight(1.2f);
    // Speed squared over twice the gravity gives 64 / 20 = 3.2. The tolerance leaves room for
    // stepwise movement and for a peak that falls between two sampled frames.
    if (c.thrown) {
        EXPECT_NEAR(highest, 3.2f, 0.25f);
    } else {
        // RunWatchingHeight returns a world height, not a gain, so this bound also relies on the
        // player running at a height of about 0.
        EXPECT_LT(highest, 0.1f);
    }
    // Being thrown costs no energy: 6 is the amount the player starts with.
    EXPECT_EQ(Player()->CurrentWaterCount, 6);
}

INSTANTIATE_TEST_SUITE_P(Items, MechanismThrowTest,
                         ::testing::Values(ThrowCase{"SpringBody", &AddSpring, Body, true},
                                           ThrowCase{"SpringBubble", &AddSpring, Bubble, false},
                                           ThrowCase{"FanBody", &AddFan, Body, false},
                                           ThrowCase{"FanBubble", &AddFan, Bubble, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpringButtonCase {
    const char* name;
    MyPlayerState form;
    float buttonY;
};

class SpringButtonTest : public MechanismsTest,
                         public ::testing::WithParamInterface<SpringButtonCase> {};

TEST_P(SpringButtonTest, PopsUpWhenTheSpringThrowsTheBody) {
    AddSpring(*this);
    GameObject* button = Engine::Current()->FindActiveObject("SpringBtn");
    StartRunAs(GetParam().form);

    RunSeconds(1);
    // The height is local, so the spring's own y of 1 plays no part. The body must leave the
    // button at PressedY, the bubble at the 0.3 it was built with.
    EXPECT_FLOAT_EQ(button->transform()->LocalPosition().y, GetParam().buttonY);
    EXPECT_FLOAT_EQ(button->transform()->LocalPosition().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Items, SpringButtonTest,
                         ::testing::Values(SpringButtonCase{"Body", Body, SceneSping::PressedY},
                                           SpringButtonCase{"Bubble", Bubble, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MechanismsTest, TheFanBladeTurnsAboutTheFansOwnUpAxis) {
    // The downcast holds because AddFan returns the SceneFan it has just added. The concrete type
    // is needed to step FixedUpdate by hand, which makes the angle depend on the number of calls
    // alone.
    auto* fan = static_cast<SceneFan*>(AddFan(*this));
    // Tipped on its side, the fan's up is world -x.
    fan->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    Transform* blade = Engine::Current()->FindActiveObject("FanBlade")->transform();

    // 18 physics steps of 5 degrees: a quarter turn, which takes the blade's forward from
    // world +z to world +y.
    for (int step = 0; step < 18; ++step) {
        fan->FixedUpdate();
    }
    // A turn about the world's up axis would leave y at 0 and move the forward onto the x axis, so
    // these three checks tell the two axes apart.
    Vector3 forward = blade->Forward();
    EXPECT_NEAR(forward.x, 0, 1e-4f);
    EXPECT_NEAR(forward.y, 1, 1e-4f);
    EXPECT_NEAR(forward.z, 0, 1e-4f);
}

TEST_F(MechanismsTest, AWaterpipeCarriesABubbleToItsExit) {
    AddWaterpipe(*this);
    GameObject* sphere = Engine::Current()->FindActiveObject("Sphere2");
    StartRunAs(Bubble);
    // Steps single frames so that the start of the ride is caught on its own frame. The 2 s limit
    // turns a missed contact into a failed assertion instead of an endless loop.
    while (!Player()->IsWaterpipe && GetEngine().GetTime().TotalTime < 2) {
        RunFrames(1);
    }
    ASSERT_TRUE(Player()->IsWaterpipe);
    double entered = GetEngine().GetTime().TotalTime;
    // During the ride the root stands still and the player follows the sphere. Both must be undone
    // at the exit, where the root's empty node is followed again.
    EXPECT_TRUE(Root()->stop);
    EXPECT_EQ(Player()->FollowerPos.Get(), sphere);
    auto* animator = sphere->transform()->Parent()->gameObject()->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), SceneWaterpipe::RideState);

    // Inside, the bubble rises to the sphere, with no gravity pulling it down.
    RunSeconds(0.5f);
    EXPECT_NEAR(Player()->transform()->Position().y, sphere->transform()->Position().y, 0.1f);

    // A second after the contact the ride ends at the pipe's exit, and the run goes on.
    while (Player()->IsWaterpipe && GetEngine().GetTime().TotalTime < entered + 2) {
        RunFrames(1);
    }
    // The end is seen only at frame boundaries, hence a tolerance of one frame.
    EXPECT_NEAR(GetEngine().GetTime().TotalTime, entered + MyPlayerEntity::WaterpipeSeconds,
                FrameSeconds);
    EXPECT_FALSE(Player()->IsWaterpipe);
    EXPECT_FALSE(Root()->stop);
    EXPECT_NEAR(Root()->SplineController()->Position, PipeExit, 0.15f);
    EXPECT_EQ(Player()->FollowerPos.Get(), Root()->EmptyNode()->gameObject());
    EXPECT_EQ(Player()->CurrentWaterCount, 6);
}

TEST_F(MechanismsTest, AWaterpipeLetsTheBodyRunPast) {
    auto* pipe = AddWaterpipe(*this);
    StartRunAs(Body);

    // Collected frame by frame, since a ride that began and ended inside the loop would leave
    // IsWaterpipe false at its end.
    bool carried = false;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        carried = carried || Player()->IsWaterpipe;
    }
    EXPECT_FALSE(carried);
    // The trigger box reaches from z 2.5 to 3.5, so beyond 4 the body has really gone through it.
    EXPECT_GT(Player()->transform()->Position().z, 4);
    EXPECT_EQ(pipe->gameObject()->GetComponent<Animator>()->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace Zandrel
