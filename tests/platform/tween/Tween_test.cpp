/*
 * Checks single tweens: when they start, how they loop, which callbacks run, how they are killed
 * and what they write. Tests create tweens through Tweens, step the engine with Frames() and
 * compare the target or m_value with a value worked out by hand. m_log records callbacks in the
 * order they run, so it also shows those that must not run. Several tests kill tweens or destroy
 * their target midway, since a TweenPtr held by a test stays usable after the tween has ended.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

// Frame deltas are powers of two, so progress lands exactly on the times the tests name.
class TweenTest : public ::testing::Test {
protected:
    // With linear easing, a value is simply the elapsed share of the way. The destructor sets
    // OutQuad again for the tests that follow.
    TweenTest() { Tweens::DefaultEase() = Ease::Linear; }
    ~TweenTest() override { Tweens::DefaultEase() = Ease::OutQuad; }

    void Frames(int count, float delta = 0.25f) { m_engine.RunFrames(count, delta); }
    // A 0..10 tween whose latest value lands in m_value.
    TweenPtr ValueTween(float duration = 1) {
        return Tweens::Value(0, 10, duration, [this](float value) { m_value = value; });
    }

    // Has to stay above m_box, whose initialiser creates an object in this engine.
    Engine m_engine;
    Transform* m_box = m_engine.CreateGameObject("Box")->transform();
    // Lies outside the 0..10 of ValueTween, so a value that was never written cannot pass for the
    // tween's start.
    float m_value = -1;
    std::vector<std::string> m_log;
};

TEST_F(TweenTest, MovesInScaledTimeOrUnscaledWhenAsked) {
    Tweens::Move(m_box, {4, 0, 0}, 1);
    Transform* other = m_engine.CreateGameObject("Other")->transform();
    Tweens::LocalMove(other, {0, 8, 0}, 1)->SetUpdate(true);
    m_engine.SetTimeScale(0.5f);
    // Two frames are 0.25 s of game time and 0.5 s of real time, so the box is at 4 * 0.25 = 1 and
    // the unscaled tween at 8 * 0.5 = 4.
    Frames(2);
    EXPECT_TRUE(Near(m_box->Position(), {1, 0, 0}));
    EXPECT_TRUE(Near(other->LocalPosition(), {0, 4, 0}));

    m_engine.SetTimeScale(0);
    Frames(2);
    EXPECT_TRUE(Near(m_box->Position(), {1, 0, 0}));
    EXPECT_TRUE(Near(other->LocalPosition(), {0, 8, 0}));
}

TEST_F(TweenTest, StartsFromTheValueAtItsStartAfterTheDelay) {
    TweenPtr tween = Tweens::Scale(m_box, {3, 3, 3}, 1);
    tween->SetDelay(0.5f);
    Frames(1);
    m_box->SetLocalScale({2, 2, 2});  // still waiting: this is where it will start from
    // The delay runs out exactly at the end of this frame, with Elapsed still 0. The next two
    // frames cover half the way from 2 to 3, which gives 2.5; neither Elapsed nor Duration
    // includes the delay.
    Frames(1);
    EXPECT_TRUE(Near(m_box->LocalScale(), {2, 2, 2}));
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0);
    Frames(2);
    EXPECT_TRUE(Near(m_box->LocalScale(), {2.5f, 2.5f, 2.5f}));
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(tween->Duration(), 1);
}

TEST_F(TweenTest, UsesTheDefaultEaseOfTheGame) {
    Tweens::DefaultEase() = Ease::OutQuad;
    ValueTween()->SetLoops(1);
    Frames(2);
    EXPECT_FLOAT_EQ(m_value, 7.5f);
    // The first tween is still running and also writes m_value, reaching 10 in the second of these
    // frames. The 2.5 (0.5 * 0.5 * 10) is read because the newer tween runs after the older one.
    ValueTween()->SetEase(Ease::InQuad);
    Frames(2);
    EXPECT_FLOAT_EQ(m_value, 2.5f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<float> values;  // after each 0.25 s frame of a 0..10 tween over 1 s, 2 loops
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Eight frames cover both loops. At the 1 s boundary Restart already shows the start of the second
// loop, 0, while the very last frame shows the end value 10 and does not wrap round again.
TEST_P(TweenLoopTest, PlaysEachLoopAsItsTypeSays) {
    TweenPtr tween = ValueTween();
    tween->SetLoops(2, GetParam().type);
    std::vector<float> values;
    for (size_t i = 0; i < GetParam().values.size(); ++i) {
        Frames(1);
        values.push_back(m_value);
    }
    // Comparing floats exactly works here because the quarter steps of 0..10 have exact binary
    // values.
    EXPECT_EQ(values, GetParam().values);
    EXPECT_FALSE(tween->IsActive());
}

// Yoyo plays its second loop backwards and so ends at 0. Incremental starts the second loop where
// the first ended, which makes its first frame 10 + 2.5 = 12.5.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        LoopCase{"Yoyo", LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
        LoopCase{"Incremental", LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    TweenPtr tween = ValueTween();
    tween->SetLoops(-1);
    // 42 frames of 0.25 s make 10.5 s: ten whole loops and half of another, hence the value 5.
    // Elapsed counts across loops instead of starting again with each.
    Frames(42);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FLOAT_EQ(m_value, 5);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 10.5f);
}

TEST_F(TweenTest, CallbacksRunEachFrameThenCompleteThenKillOnce) {
    ValueTween()
        ->OnUpdate([this] { m_log.push_back("update " + std::to_string(m_value)); })
        .OnComplete([this] { m_log.push_back("complete"); })
        .OnKill([this] { m_log.push_back("kill"); });
    Frames(2, 0.5f);
    // The tween ended with the frames above, so these three must add nothing to the log.
    Frames(3, 0.5f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"update 5.000000", "update 10.000000", "complete",
                                               "kill"}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    TweenPtr completed = Tweens::Move(m_box, {4, 0, 0}, 1);
    completed
        ->OnComplete([this] { m_log.push_back("complete " + std::to_string(m_box->Position().x)); })
        .OnKill([this] { m_log.push_back("kill"); });
    Frames(1);
    completed->Kill(true);
    // The end value is written before the complete callback runs, which therefore reads x 4 and
    // not the 1 reached after one frame.
    EXPECT_EQ(m_log, (std::vector<std::string>{"complete 4.000000", "kill"}));

    m_log.clear();
    TweenPtr stopped = ValueTween();
    stopped->OnComplete([this] { m_log.push_back("complete"); }).OnKill([this] {
        m_log.push_back("kill");
    });
    Frames(1);
    stopped->Kill();
    // A second Kill has no effect, so there is one "kill" line. Without completion the value stays
    // at the 2.5 of the first frame, and no "complete" is logged.
    stopped->Kill();
    Frames(2);
    EXPECT_FLOAT_EQ(m_value, 2.5f);
    EXPECT_EQ(m_log, std::vector<std::string>{"kill"});
    EXPECT_FALSE(stopped->IsActive());
}

// No frame runs here, so the tween is still within its delay when it is killed and has not moved
// the box yet.
TEST_F(TweenTest, KillWithCompleteBeforeTheStartStillEndsAtTheEndValue) {
    Tweens::Move(m_box, {0, 0, 6}, 1)->SetDelay(5).Kill(true);
    EXPECT_TRUE(Near(m_box->Position(), {0, 0, 6}));
}

TEST_F(TweenTest, KillsByTargetAndAll) {
    Transform* other = m_engine.CreateGameObject("Other")->transform();
    Tweens::Move(m_box, {1, 0, 0}, 1);
    Tweens::Scale(m_box, {2, 2, 2}, 1);
    TweenPtr onOther = Tweens::Move(other, {1, 0, 0}, 1);
    // Its address serves as the target, which puts the tween in a group of its own that can be
    // killed apart from the box's tweens.
    const int tag = 0;
    TweenPtr tagged = ValueTween();
    tagged->SetTarget(&tag);

    // Kill returns the number of tweens it ended, here the move and the scale of the box.
    EXPECT_EQ(Tweens::Kill(m_box, true), 2);
    EXPECT_TRUE(Near(m_box->LocalScale(), {2, 2, 2}));
    EXPECT_EQ(Tweens::Kill(&tag), 1);
    EXPECT_FALSE(tagged->IsActive());
    EXPECT_TRUE(onOther->IsActive());
    EXPECT_EQ(m_engine.Tweens().ActiveCount(), 1u);

    ValueTween();
    // Counts the tween on the other object and the one just created.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::Kill(m_box), 0);
    Frames(1);
    EXPECT_EQ(m_engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensOnADestroyedObjectStopSilently) {
    TweenPtr tween = Tweens::Move(m_box, {1, 0, 0}, 1);
    tween->OnUpdate([this] { m_log.push_back("update"); })
        .OnComplete([this] { m_log.push_back("complete"); })
        .OnKill([this] { m_log.push_back("kill"); });
    Frames(1);
    // Opened before the object is destroyed, so that a message logged while the tween is being
    // dropped would be caught too.
    TestSupport::LogCapture log;
    m_engine.Destroy(m_box->gameObject());
    Frames(3);  // the object's memory is gone after the first of these
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(m_log, (std::vector<std::string>{"update", "kill"}));
    EXPECT_TRUE(log.Lines().empty());
    // The handle outlives the object, and killing through it adds no second "kill" and no
    // "complete".
    tween->Kill(true);
    EXPECT_EQ(m_log.size(), 2u);
}

TEST_F(TweenTest, PunchesSwingAndReturnToTheStart) {
    m_box->SetLocalScale({2, 2, 2});
    m_box->SetLocalPosition({0, 1, 0});
    Tweens::PunchScale(m_box, {1, 1, 1}, 1, 4, 0.5f);
    Tweens::PunchPosition(m_box, {0, 2, 0}, 1);
    float highest = 0;
    float lowest = 2;
    // 64 steps of 1/64 s add up to exactly 1 s, the length of both punches, so the last frame
    // lands on their end.
    for (int i = 0; i < 64; ++i) {
        m_engine.Tick(1.0f / 64);
        highest = std::max(highest, m_box->LocalScale().x);
        lowest = std::min(lowest, m_box->LocalScale().x);
    }
    // A scale of 2 with a punch of 1 makes 3 at full swing, and the first swing has to come close
    // to that.
    EXPECT_GT(highest, 2.8f);
    EXPECT_LT(lowest, 2);
    EXPECT_GT(lowest, 1.5f);  // elasticity 0.5: the swing back is at most half the punch
    EXPECT_TRUE(Near(m_box->LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(m_box->LocalPosition(), {0, 1, 0}));
}

TEST_F(TweenTest, PathRunsThroughEachPointAtAnEvenSpeed) {
    m_box->SetPosition({0, 0, 0});
    const std::array<Vector3, 3> path = {{{0, 0, 2}, {2, 0, 2}, {2, 0, 0}}};
    Tweens::Path(m_box, path, 3);  // 6 units at 2 per second
    std::vector<Vector3> seen;
    for (int i = 0; i < 6; ++i) {
        Frames(1, 0.5f);
        seen.push_back(m_box->Position());
    }
    // Each frame covers 1 unit and each leg is 2 units long, so every second entry is a point of
    // the path. The first leg starts at the box's own position, which is not part of the path.
    const std::vector<Vector3> expected = {{0, 0, 1}, {0, 0, 2}, {1, 0, 2},
                                           {2, 0, 2}, {2, 0, 1}, {2, 0, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Near(seen[i], expected[i])) << "frame " << i;
    }
}

TEST_F(TweenTest, RotationTakesTheShorterWayRound) {
    m_box->SetRotation(Quaternion::Euler(0, 350, 0));
    Tweens::Rotate(m_box, {0, 30, 0}, 1);
    // From 350 to 30 degrees is 40 forwards, so a quarter of the way is 360, the same as 0. The
    // long way back would be at 270 by now.
    Frames(1);
    EXPECT_TRUE(TestSupport::SameRotation(m_box->Rotation(), Quaternion::Euler(0, 0, 0)));
    Frames(3);
    EXPECT_TRUE(TestSupport::SameRotation(m_box->Rotation(), Quaternion::Euler(0, 30, 0)));
}

TEST_F(TweenTest, ColourAndFadeUseTheirGetterAndSetter) {
    Color color{1, 1, 1, 1};
    float alpha = 1;
    Tweens::Color([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 1);
    Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.5f, 1);
    Frames(2);
    // Half way, red and green have gone from 1 to 0.5 and alpha likewise, while blue starts and
    // ends at 1. The separate fade to 0.5 is at 0.75.
    EXPECT_EQ(color, (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(alpha, 0.75f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
    // Declared ahead of the callback that captures it by reference, and assigned before the first
    // frame runs.
    TweenPtr later;
    TweenPtr first = Tweens::Value(0, 1, 0.5f, [](float) {});
    // Runs in the second frame, at 0.5 s, while the engine is still going through its tweens. The
    // later tween has therefore run once, in the first frame, and must not run again.
    first->OnComplete([&] {
        later->Kill();  // not run yet this frame
        Tweens::KillAll();
        ValueTween()->OnKill([this] { m_log.push_back("new killed"); });
    });
    later = Tweens::Value(0, 1, 1, [this](float) { m_log.push_back("later ran"); });
    TweenPtr self = Tweens::Value(0, 1, 1, [](float) {});
    // The tween ends itself from its own update, in the first frame, while the engine is still
    // running it.
    self->OnUpdate([&] { self->Kill(true); });
    Frames(2);
    EXPECT_EQ(m_log, std::vector<std::string>{"later ran"});
    EXPECT_FALSE(self->IsActive());
    Frames(2);  // the tween started from the callback runs from the next frame
    EXPECT_FLOAT_EQ(m_value, 5);
    Tweens::KillAll();
    EXPECT_EQ(m_log, (std::vector<std::string>{"later ran", "new killed"}));
}

TEST_F(TweenTest, WithoutATransformTheTweenIsRefused) {
    TestSupport::LogCapture log;
    // The refused call still returns a tween, one that is not active, so a call on the result
    // remains valid.
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 0, 0}, 1)->IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Move"));
}

}  // namespace
}  // namespace Zandrel
