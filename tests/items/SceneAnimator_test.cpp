/*
 * Checks that SceneAnimator builds an Animator from the asset named by an object's
 * AnimatorDescription and returns that same component when asked again. Without a description, or
 * with an asset that does not exist, it must give null and log an error. The tests put a trigger
 * into the session and call the function on it directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/ItemSession.h"
#include "items/SceneAnimator.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class SceneAnimatorTest : public TestSupport::ItemSession {};

TEST_F(SceneAnimatorTest, BuildsTheAnimatorFromTheNamedDescriptionOnce) {
    GameObject* pipe = AddTrigger({0, 1, 30});
    pipe->AddComponent<AnimatorDescription>()->AssetName = "Waterpipe";

    Animator* animator = SceneAnimator(*pipe);
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("Waterpipe1"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The second call has to find the component the first one added; building again would leave
    // two animators on the object.
    EXPECT_EQ(SceneAnimator(*pipe), animator);
    EXPECT_EQ(pipe->GetComponents<Animator>().size(), 1u);
}

struct MissingCase {
    const char* name;
    const char* description;  // nullptr: the object names none
    const char* logged;
};

class SceneAnimatorMissingTest : public SceneAnimatorTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SceneAnimatorMissingTest, LogsAndGivesNone) {
    const MissingCase& c = GetParam();
    GameObject* item = AddTrigger({0, 1, 30});
    if (c.description) {
        item->AddComponent<AnimatorDescription>()->AssetName = c.description;
    }
    // Capturing starts after the object is set up, so the error has to come from the call below.
    TestSupport::LogCapture log;

    EXPECT_EQ(SceneAnimator(*item), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << log.Messages(LogLevel::Error).size();
    EXPECT_EQ(item->GetComponent<Animator>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SceneAnimatorMissingTest,
    ::testing::Values(MissingCase{"NoDescription", nullptr, "'TestItem' names no animation"},
                      MissingCase{"NoSuchAsset", "Nowhere", "NowhereAnim.anim"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
