#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {
namespace {

using TestSupport::MomentRecorder;

using Moments = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    Moments m_log;  // outlives the engine, whose teardown still logs
    Engine m_engine;
};

TEST_F(SceneTest, NewRootsGoToTheActiveScene) {
    Scene* first = m_engine.ActiveScene();
    ASSERT_NE(first, nullptr);
    GameObject* early = m_engine.CreateGameObject("early");
    Scene* level = m_engine.CreateScene("Level");
    m_engine.SetActiveScene(level);
    GameObject* late = m_engine.CreateGameObject("late");
    GameObject* child = m_engine.CreateGameObject("child", early->transform());

    EXPECT_EQ(early->GetScene(), first);
    EXPECT_EQ(late->GetScene(), level);
    EXPECT_EQ(child->GetScene(), first) << "a child lives in its root's scene";
    EXPECT_EQ(level->RootObjects(), (std::vector<GameObject*>{late}));
    EXPECT_EQ(m_engine.GetSceneByName("Level"), level);
    EXPECT_EQ(m_engine.GetSceneByName("Nope"), nullptr);
}

TEST_F(SceneTest, UnloadDestroysItsObjectsButNotPersistentOnes) {
    Scene* level = m_engine.CreateScene("Level");
    Scene* menu = m_engine.ActiveScene();
    m_engine.SetActiveScene(level);
    GameObject* enemy = m_engine.CreateGameObject("enemy");
    enemy->AddComponent<MomentRecorder>(m_log, "enemy");
    GameObject* music = m_engine.CreateGameObject("music");
    GameObject* note = m_engine.CreateGameObject("note", music->transform());
    m_engine.DontDestroyOnLoad(note);
    ObjectRef<GameObject> enemyRef = enemy;
    m_log.clear();

    m_engine.UnloadScene(level);
    EXPECT_EQ(m_log, (Moments{"enemy.OnDisable", "enemy.OnDestroy"}));
    EXPECT_EQ(enemyRef.Get(), nullptr);
    EXPECT_FALSE(level->IsLoaded());
    EXPECT_EQ(m_engine.GetSceneByName("Level"), nullptr);
    EXPECT_EQ(m_engine.ActiveScene(), menu);
    EXPECT_FALSE(music->IsDestroyed());
    EXPECT_EQ(music->GetScene(), m_engine.DontDestroyOnLoadScene());
    EXPECT_EQ(m_engine.FindActiveObject("note"), note);
    m_engine.RunFrames(1, 0.02f);

    m_engine.UnloadScene(menu);
    EXPECT_NE(m_engine.ActiveScene(), nullptr) << "there is always somewhere for new roots";
    EXPECT_NE(m_engine.ActiveScene(), menu);
    EXPECT_EQ(m_engine.CreateGameObject("fresh")->GetScene(), m_engine.ActiveScene());
}

TEST_F(SceneTest, ObjectsMadeWhileUnloadingLandInALoadedScene) {
    Scene* level = m_engine.CreateScene("Level");
    m_engine.SetActiveScene(level);
    auto* dying = m_engine.CreateGameObject("dying")->AddComponent<MomentRecorder>(m_log, "d");
    GameObject* spawned = nullptr;
    dying->Hook = [&](const std::string& moment) {
        if (moment == "OnDestroy") {
            spawned = m_engine.CreateGameObject("debris");
        }
    };
    m_engine.UnloadScene(level);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->GetScene()->IsLoaded());
}

TEST_F(SceneTest, FindActiveObjectSkipsInactiveOnes) {
    GameObject* hud = m_engine.CreateGameObject("hud");
    GameObject* panel = m_engine.CreateGameObject("panel", hud->transform());
    GameObject* button = m_engine.CreateGameObject("button", panel->transform());
    GameObject* hiddenParent = m_engine.CreateGameObject("hiddenParent");
    m_engine.CreateGameObject("label", hiddenParent->transform());
    hiddenParent->SetActive(false);
    GameObject* off = m_engine.CreateGameObject("off");
    off->SetActive(false);
    m_engine.SetActiveScene(m_engine.CreateScene("Second"));
    GameObject* secondOff = m_engine.CreateGameObject("off");

    struct Case {
        const char* name;
        GameObject* expected;
    };
    const std::vector<Case> cases = {
        {"button", button}, {"label", nullptr},   {"hiddenParent", nullptr},
        {"off", secondOff}, {"missing", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_engine.FindActiveObject(c.name), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Zandrel
