#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::LogCapture;

class Damageable {
public:
    virtual ~Damageable() = default;
    virtual int Health() const = 0;
};

class Crate : public Behaviour, public Damageable {
public:
    explicit Crate(int health) : m_health(health) {}
    int Health() const override { return m_health; }

private:
    int m_health;
};

class Lamp : public Behaviour {};

class GameObjectTest : public ::testing::Test {
protected:
    Engine m_engine;
};

TEST_F(GameObjectTest, StartsUntaggedOnLayerZeroAndActive) {
    GameObject* object = m_engine.CreateGameObject("thing");
    EXPECT_EQ(object->Name(), "thing");
    EXPECT_EQ(object->Tag(), "Untagged");
    EXPECT_EQ(object->Layer(), 0);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(object->transform()->gameObject(), object);
    EXPECT_EQ(object->GetScene(), m_engine.ActiveScene());
}

TEST_F(GameObjectTest, GetComponentFindsClassesAndInterfaces) {
    GameObject* object = m_engine.CreateGameObject("thing");
    Lamp* lamp = object->AddComponent<Lamp>();
    Crate* first = object->AddComponent<Crate>(3);
    Crate* second = object->AddComponent<Crate>(7);

    EXPECT_EQ(lamp->gameObject(), object);
    EXPECT_EQ(first->transform(), object->transform());
    EXPECT_EQ(object->GetComponent<Lamp>(), lamp);
    EXPECT_EQ(object->GetComponent<Crate>(), first);
    ASSERT_NE(object->GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(object->GetComponent<Damageable>()->Health(), 3);
    EXPECT_EQ(object->GetComponents<Damageable>(), (std::vector<Damageable*>{first, second}));
    EXPECT_EQ(object->GetComponents<Behaviour>().size(), 3u);

    m_engine.Destroy(first);
    EXPECT_EQ(object->GetComponent<Damageable>()->Health(), 7) << "a destroyed one is gone";
    EXPECT_EQ(m_engine.CreateGameObject("empty")->GetComponent<Lamp>(), nullptr);
}

TEST_F(GameObjectTest, GetComponentInChildrenSearchesDepthFirst) {
    GameObject* root = m_engine.CreateGameObject("root");
    GameObject* off = m_engine.CreateGameObject("off", root->transform());
    GameObject* deep = m_engine.CreateGameObject("deep", off->transform());
    GameObject* on = m_engine.CreateGameObject("on", root->transform());
    Lamp* hidden = deep->AddComponent<Lamp>();
    Lamp* visible = on->AddComponent<Lamp>();
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Lamp>(), visible);
    EXPECT_EQ(root->GetComponentInChildren<Lamp>(true), hidden);
    EXPECT_EQ(off->GetComponentInChildren<Lamp>(), nullptr);
    Lamp* own = root->AddComponent<Lamp>();
    EXPECT_EQ(root->GetComponentInChildren<Lamp>(true), own) << "the object itself comes first";
}

TEST_F(GameObjectTest, ActiveInHierarchyNeedsEveryParent) {
    struct Case {
        bool root, middle, leaf;
        bool expected;
    };
    const std::vector<Case> cases = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        GameObject* root = m_engine.CreateGameObject("root");
        GameObject* middle = m_engine.CreateGameObject("middle", root->transform());
        GameObject* leaf = m_engine.CreateGameObject("leaf", middle->transform());
        root->SetActive(c.root);
        middle->SetActive(c.middle);
        leaf->SetActive(c.leaf);
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.expected);
        EXPECT_EQ(leaf->ActiveSelf(), c.leaf);
    }
}

TEST_F(GameObjectTest, AddComponentOnADestroyedObjectIsRefused) {
    GameObject* object = m_engine.CreateGameObject("gone");
    m_engine.Destroy(object);
    LogCapture log;
    EXPECT_EQ(object->AddComponent<Lamp>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone"));
    EXPECT_FALSE(object->ActiveInHierarchy());
}

}  // namespace
}  // namespace Zandrel
