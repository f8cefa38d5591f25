/*
 * Checks which scene a game object belongs to, what unloading a scene destroys or keeps, and how
 * searches by name and by tag answer. The scene cases share one engine and a log into which
 * recorder components write the moments they receive. The two parameterised suites build their own
 * engine, search once, apply one change from a table and search again. Each change returns the
 * object that the second search must give, so the expectation sits beside the change that causes
 * it.
 */
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {
namespace {

using TestSupport::MomentRecorder;

using Moments = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so the log has to stay declared above
    // the engine.
    Moments m_log;  // outlives the engine, whose teardown still logs
    Engine m_engine;
};

TEST_F(SceneTest, NewRootsGoToTheActiveScene) {
    Scene* first = m_engine.ActiveScene();
    ASSERT_NE(first, nullptr);
    GameObject* early = m_engine.CreateGameObject("early");
    Scene* level = m_engine.CreateScene("Level");
    // From here on new roots go to Level; early was made before the switch and must keep its
    // scene.
    m_engine.SetActiveScene(level);
    GameObject* late = m_engine.CreateGameObject("late");
    // Made while Level is active but under a root of the first scene, so the parent has to win
    // over the active scene.
    GameObject* child = m_engine.CreateGameObject("child", early->transform());

    EXPECT_EQ(early->GetScene(), first);
    EXPECT_EQ(late->GetScene(), level);
    EXPECT_EQ(child->GetScene(), first) << "a child lives in its root's scene";
    // The whole list is compared, which also shows that child was not entered among Level's roots.
    EXPECT_EQ(level->RootObjects(), (std::vector<GameObject*>{late}));
    EXPECT_EQ(m_engine.GetSceneByName("Level"), level);
    EXPECT_EQ(m_engine.GetSceneByName("Nope"), nullptr);
}

TEST_F(SceneTest, UnloadDestroysItsObjectsButNotPersistentOnes) {
    Scene* level = m_engine.CreateScene("Level");
    Scene* menu = m_engine.ActiveScene();
    // Level becomes active so that enemy and music land in it, while menu stays loaded as the
    // scene to fall back on.
    m_engine.SetActiveScene(level);
    GameObject* enemy = m_engine.CreateGameObject("enemy");
    enemy->AddComponent<MomentRecorder>(m_log, "enemy");
    GameObject* music = m_engine.CreateGameObject("music");
    GameObject* note = m_engine.CreateGameObject("note", music->transform());
    // The call is made on a child, yet the checks below expect its root, music, to move to the
    // persistent scene with note still under it.
    m_engine.DontDestroyOnLoad(note);
    // The reference answers null once its object is destroyed, so the result can be checked
    // without reading through the enemy pointer.
    ObjectRef<GameObject> enemyRef = enemy;
    // Drops what was logged during setup, leaving only the moments caused by the unload to
    // compare.
    m_log.clear();

    m_engine.UnloadScene(level);
    // No frame has run since the unload, so both moments must arrive within that call, disabling
    // first.
    EXPECT_EQ(m_log, (Moments{"enemy.OnDisable", "enemy.OnDestroy"}));
    EXPECT_EQ(enemyRef.Get(), nullptr);
    // The Scene pointer can still be asked after the unload, although the search by name no longer
    // finds it.
    EXPECT_FALSE(level->IsLoaded());
    EXPECT_EQ(m_engine.GetSceneByName("Level"), nullptr);
    EXPECT_EQ(m_engine.ActiveScene(), menu);
    EXPECT_FALSE(music->IsDestroyed());
    EXPECT_EQ(music->GetScene(), m_engine.DontDestroyOnLoadScene());
    EXPECT_EQ(m_engine.FindActiveObject("note"), note);
    m_engine.RunFrames(1, 0.02f);

    // Level is already gone, so the engine has to provide an active scene other than the one being
    // unloaded, and the new root below must land there.
    m_engine.UnloadScene(menu);
    EXPECT_NE(m_engine.ActiveScene(), nullptr) << "there is always somewhere for new roots";
    EXPECT_NE(m_engine.ActiveScene(), menu);
    EXPECT_EQ(m_engine.CreateGameObject("fresh")->GetScene(), m_engine.ActiveScene());
}

// Creates an object from inside a destroy callback. The active scene is then the one being
// unloaded, and a root placed there would belong to a scene that is going away.
TEST_F(SceneTest, ObjectsMadeWhileUnloadingLandInALoadedScene) {
    Scene* level = m_engine.CreateScene("Level");
    m_engine.SetActiveScene(level);
    auto* dying = m_engine.CreateGameObject("dying")->AddComponent<MomentRecorder>(m_log, "d");
    GameObject* spawned = nullptr;
    // The hook receives the bare moment name, without the component's label that precedes it in
    // the log.
    dying->Hook = [&](const std::string& moment) {
        if (moment == "OnDestroy") {
            spawned = m_engine.CreateGameObject("debris");
        }
    };
    m_engine.UnloadScene(level);
    // Shows that the hook ran at all; the next check reads through the pointer.
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->GetScene()->IsLoaded());
}

TEST_F(SceneTest, FindActiveObjectSkipsInactiveOnes) {
    GameObject* hud = m_engine.CreateGameObject("hud");
    GameObject* panel = m_engine.CreateGameObject("panel", hud->transform());
    GameObject* button = m_engine.CreateGameObject("button", panel->transform());
    GameObject* hiddenParent = m_engine.CreateGameObject("hiddenParent");
    // The label is not switched off itself. Only its parent is, so the search must respect the
    // state inherited from above.
    m_engine.CreateGameObject("label", hiddenParent->transform());
    hiddenParent->SetActive(false);
    GameObject* off = m_engine.CreateGameObject("off");
    off->SetActive(false);
    // Gives the next root another scene, so two objects called "off" exist: an inactive one in the
    // first scene and an active one here.
    m_engine.SetActiveScene(m_engine.CreateScene("Second"));
    GameObject* secondOff = m_engine.CreateGameObject("off");

    struct Case {
        const char* name;
        GameObject* expected;
    };
    // For "off" the search must pass over the inactive match and go on into the second scene,
    // while "button" lies two levels below its root.
    const std::vector<Case> cases = {
        {"button", button}, {"label", nullptr},   {"hiddenParent", nullptr},
        {"off", secondOff}, {"missing", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_engine.FindActiveObject(c.name), c.expected) << c.name;
    }
}

// "target" is found once, then the tree changes: the next search answers for the new tree.
struct ChangeCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and free of
    // spaces and punctuation.
    const char* name;
    // Makes the change and returns what the repeated search must find, or null when no match is
    // left.
    std::function<GameObject*(Engine& engine, GameObject& holder, GameObject& target)> change;
};

class FindAfterChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FindAfterChangeTest, AnswersForTheTreeAsItIsNow) {
    Engine engine;
    GameObject* holder = engine.CreateGameObject("holder");
    GameObject* target = engine.CreateGameObject("target", holder->transform());
    // This first search gives the engine an answer it could remember, which would be wrong after
    // most of the changes.
    ASSERT_EQ(engine.FindActiveObject("target"), target);
    ASSERT_EQ(engine.FindActiveObject("missing"), nullptr);
    GameObject* expected = GetParam().change(engine, *holder, *target);
    EXPECT_EQ(engine.FindActiveObject("target"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FindAfterChangeTest,
    ::testing::Values(
        ChangeCase{"SwitchedOff",
                   [](Engine&, GameObject&, GameObject& target) -> GameObject* {
                       target.SetActive(false);
                       return nullptr;
                   }},
        ChangeCase{"ParentSwitchedOff",
                   [](Engine&, GameObject& holder, GameObject&) -> GameObject* {
                       // The target's own switch is left alone, so the search has to notice a
                       // change made one level up.
                       holder.SetActive(false);
                       return nullptr;
                   }},
        ChangeCase{"Renamed",
                   [](Engine&, GameObject&, GameObject& target) -> GameObject* {
                       target.SetName("other");
                       return nullptr;
                   }},
        ChangeCase{"Destroyed",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       // No frame runs before the next search, so a destroyed object must drop out
                       // of the answers at once.
                       engine.Destroy(&target);
                       return nullptr;
                   }},
        ChangeCase{"MovedUnderAnOffParent",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       GameObject* off = engine.CreateGameObject("off");
                       // Switched off before the move, so the new parent alone has to hide the
                       // target.
                       off->SetActive(false);
                       target.transform()->SetParent(off->transform());
                       return nullptr;
                   }},
        ChangeCase{"MovedToAnEarlierRoot",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       // Two objects are called "target" for a while. The second one's root is
                       // moved under holder and the first is destroyed, leaving holder, later,
                       // second as the chain to search.
                       GameObject* later = engine.CreateGameObject("later");
                       GameObject* second = engine.CreateGameObject("target", later->transform());
                       // Has to precede the Destroy, because the new parent is read through the
                       // target.
                       later->transform()->SetParent(target.transform()->Parent());
                       engine.Destroy(&target);
                       return second;
                   }},
        ChangeCase{"MadeAfterAMiss",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       // Hides the only match, so the latest answer for this name is null when a
                       // new object takes it.
                       target.SetActive(false);
                       EXPECT_EQ(engine.FindActiveObject("target"), nullptr);
                       return engine.CreateGameObject("target");
                   }},
        ChangeCase{"AnotherRenamedToIt",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       // Made before the miss, so the renaming alone, and not a creation, must
                       // bring the name back.
                       GameObject* other = engine.CreateGameObject("elsewhere");
                       target.SetActive(false);
                       EXPECT_EQ(engine.FindActiveObject("target"), nullptr);
                       other->SetName("target");
                       return other;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same for a search by tag: "target" carries the tag "Sought".
class FindByTagAfterChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FindByTagAfterChangeTest, AnswersForTheTreeAsItIsNow) {
    Engine engine;
    GameObject* holder = engine.CreateGameObject("holder");
    GameObject* target = engine.CreateGameObject("target", holder->transform());
    target->SetTag("Sought");
    ASSERT_EQ(engine.FindActiveObjectWithTag("Sought"), target);
    ASSERT_EQ(engine.FindActiveObjectWithTag("Missing"), nullptr);
    GameObject* expected = GetParam().change(engine, *holder, *target);
    EXPECT_EQ(engine.FindActiveObjectWithTag("Sought"), expected);
}

// The prefix can be the same as above because the full test name also contains the fixture's name.
INSTANTIATE_TEST_SUITE_P(
    Changes, FindByTagAfterChangeTest,
    ::testing::Values(
        ChangeCase{"SwitchedOff",
                   [](Engine&, GameObject&, GameObject& target) -> GameObject* {
                       target.SetActive(false);
                       return nullptr;
                   }},
        ChangeCase{"Retagged",
                   [](Engine&, GameObject&, GameObject& target) -> GameObject* {
                       // The name stays as it was, so only the change of tag can end the match.
                       target.SetTag("Other");
                       return nullptr;
                   }},
        ChangeCase{"Destroyed",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       engine.Destroy(&target);
                       return nullptr;
                   }},
        ChangeCase{"AnotherTaggedAfterAMiss",
                   [](Engine& engine, GameObject&, GameObject& target) -> GameObject* {
                       // Exists untagged before the miss, so tagging it later is the only thing
                       // that can turn the null answer into a hit.
                       GameObject* other = engine.CreateGameObject("elsewhere");
                       target.SetActive(false);
                       EXPECT_EQ(engine.FindActiveObjectWithTag("Sought"), nullptr);
                       other->SetTag("Sought");
                       return other;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
