/*
 * Checks that a sequence plays several tweens, pauses and callbacks on one shared timeline. Each
 * test builds a sequence, steps the engine by fixed frame times, then compares the box's transform
 * with the place the timeline should have reached. Callbacks write to m_log, which shows the order
 * in which items finish. Once a tween is appended, the sequence drives it and ends it, and the
 * engine counts only the sequence.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

class SequenceTest : public ::testing::Test {
protected:
    // Linear easing lets the expected positions be worked out as plain fractions of the duration.
    // The destructor sets OutQuad again, so the change does not leak into later tests.
    SequenceTest() { Tweens::DefaultEase() = Ease::Linear; }
    ~SequenceTest() override { Tweens::DefaultEase() = Ease::OutQuad; }

    // Logs "<name> done" when the tween completes.
    TweenPtr Logged(TweenPtr tween, const std::string& name) {
        tween->OnComplete([this, name] { m_log.push_back(name + " done"); });
        return tween;
    }

    Engine m_engine;
    Transform* m_box = m_engine.CreateGameObject("Box")->transform();
    std::vector<std::string> m_log;
};

// The move fills 0..1 s and the joined scale starts with it, ending at 0.5 s. The interval moves
// the end to 1.5 s, where the callback sits, and the rise takes 1.5..2.5 s. The inserted tween
// runs at 0.25..0.75 s without making the sequence longer.
TEST_F(SequenceTest, PlacesItemsOnOneTimelineAndAddsUpTheDuration) {
    auto sequence = Tweens::CreateSequence();
    sequence->Append(Logged(Tweens::LocalMove(m_box, {1, 0, 0}, 1), "move"))
        .Join(Logged(Tweens::Scale(m_box, {2, 2, 2}, 0.5f), "scale"))
        .AppendInterval(0.5f)
        .AppendCallback([this] { m_log.push_back("callback"); })
        .Append(Logged(Tweens::LocalMove(m_box, {1, 3, 0}, 1), "rise"))
        .Insert(0.25f, Logged(Tweens::Value(0, 1, 0.5f, [](float) {}), "inserted"));
    sequence->OnComplete([this] { m_log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);

    m_engine.RunFrames(2, 0.5f);  // 1.0 s: the move is done, the rise has not begun
    EXPECT_TRUE(Near(m_box->LocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(m_box->LocalScale(), {2, 2, 2}));
    m_engine.RunFrames(2, 0.5f);  // 2.0 s: half way up
    EXPECT_TRUE(Near(m_box->LocalPosition(), {1, 1.5f, 0}));
    m_engine.RunFrames(2, 0.5f);
    EXPECT_TRUE(Near(m_box->LocalPosition(), {1, 3, 0}));
    EXPECT_FALSE(sequence->IsActive());
    // The inserted tween (0.75 s) and the move (1.0 s) both end in the second frame, yet they are
    // logged by their time on the timeline.
    EXPECT_EQ(m_log, (std::vector<std::string>{"scale done", "inserted done", "move done",
                                               "callback", "rise done", "sequence done"}));
}

TEST_F(SequenceTest, OwnsItsTweensAndKillsThemWithIt) {
    TweenPtr move = Tweens::Move(m_box, {4, 0, 0}, 1);
    auto sequence = Tweens::CreateSequence();
    sequence->Append(move);
    move->OnKill([this] { m_log.push_back("move killed"); });
    m_engine.Tick(0.25f);
    EXPECT_TRUE(Near(m_box->Position(), {1, 0, 0}));  // moved once per frame, not twice
    EXPECT_EQ(Tweens::Kill(m_box), 0);                // the sequence runs it, not the engine
    EXPECT_EQ(m_engine.Tweens().ActiveCount(), 1u);

    // Killing with completion takes the box from x 1 to the end at x 4 first, and the child's kill
    // callback runs once.
    sequence->Kill(true);
    EXPECT_TRUE(Near(m_box->Position(), {4, 0, 0}));
    EXPECT_EQ(m_log, std::vector<std::string>{"move killed"});
    EXPECT_FALSE(move->IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildren) {
    auto sequence = Tweens::CreateSequence();
    sequence->Append(Tweens::LocalMove(m_box, {2, 0, 0}, 1))
        .Append(Tweens::LocalMove(m_box, {2, 2, 0}, 1))
        .AppendCallback([this] { m_log.push_back("end of loop"); });
    sequence->SetLoops(2);
    // One loop lasts 2 s, so this is 0.5 s into the second. The box stands at x 1 and y 0, which
    // shows that the rise of the first loop was undone as well.
    m_engine.RunFrames(5, 0.5f);  // 2.5 s: half way through the first move again
    EXPECT_TRUE(Near(m_box->LocalPosition(), {1, 0, 0}));
    m_engine.RunFrames(3, 0.5f);
    EXPECT_TRUE(Near(m_box->LocalPosition(), {2, 2, 0}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"end of loop", "end of loop"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, AChildOnADestroyedObjectIsDroppedAndTheRestPlaysOn) {
    Transform* doomed = m_engine.CreateGameObject("Doomed")->transform();
    auto sequence = Tweens::CreateSequence();
    sequence->Append(Tweens::Move(doomed, {1, 0, 0}, 1)).Join(Tweens::Move(m_box, {1, 0, 0}, 1));
    m_engine.Tick(0.25f);
    // Destroyed after one frame, when its tween is already running. The joined tween still ends at
    // 1 s, and the sequence finishes without the lost child.
    m_engine.Destroy(doomed->gameObject());
    m_engine.RunFrames(4, 0.25f);
    EXPECT_TRUE(Near(m_box->Position(), {1, 0, 0}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, RefusesTweensItCannotTakeAndChangesFromItsOwnCallbacks) {
    TestSupport::LogCapture log;
    auto sequence = Tweens::CreateSequence();
    TweenPtr shared = Tweens::Value(0, 1, 1, [](float) {});
    // Only the first Append is accepted. The repeated tween and the null one each give a warning
    // and add no time, so the duration stays 1.
    sequence->Append(shared).Append(shared).Append(nullptr);
    sequence->AppendCallback([&] { sequence->AppendInterval(5); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 1);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
    // The callback at 1 s tries to lengthen the running sequence, which gives the third warning.
    // Had the 5 s been added, the sequence would still be active after these 1.25 s.
    m_engine.RunFrames(5, 0.25f);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 3u);
    EXPECT_FALSE(sequence->IsActive());
}

}  // namespace
}  // namespace Zandrel
