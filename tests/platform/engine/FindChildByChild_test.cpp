#include "platform/engine/FindChildByChild.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

// root
// ├─ A
// │  ├─ X        (deeper, but earlier than root/X)
// │  └─ B
// │     └─ Y
// ├─ X
// ├─ C           (inactive)
// │  └─ Z
// └─ D
//    ├─ Y
//    └─ B
//       └─ W
class FindChildByChildTest : public ::testing::Test {
protected:
    FindChildByChildTest() {
        for (const char* path :
             {"A", "A/X", "A/B", "A/B/Y", "X", "C", "C/Z", "D", "D/Y", "D/B", "D/B/W"}) {
            const std::string full(path);
            const size_t slash = full.rfind('/');
            Transform* parent = slash == std::string::npos
                                    ? m_root->transform()
                                    : m_root->transform()->Find(full.substr(0, slash));
            m_engine.CreateGameObject(full.substr(slash + 1), parent);
        }
        At("C")->SetActive(false);
    }

    GameObject* At(const char* path) { return m_root->transform()->Find(path)->gameObject(); }

    Engine m_engine;
    GameObject* m_root = m_engine.CreateGameObject("root");
};

TEST_F(FindChildByChildTest, DirectChildFirstThenDepthFirst) {
    struct Case {
        const char* name;
        const char* expectedPath;  // nullptr: not found
    };
    const std::vector<Case> cases = {
        {"X", "X"},                        // the direct child beats the earlier, deeper A/X
        {"Y", "A/B/Y"},                    // depth first: A's subtree before D's
        {"A/B/Y", "A/B/Y"},                // a path from the root
        {"B/W", "D/B/W"},                  // a path starting deeper: the first B that has a W
        {"B", "A/B"},       {"Z", "C/Z"},  // inactive objects count
        {"C", "C"},         {"root", nullptr}, {"missing", nullptr}, {"A/missing", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* expected = c.expectedPath != nullptr ? At(c.expectedPath) : nullptr;
        EXPECT_EQ(FindChildByChild(m_root, c.name), expected) << c.name;
        EXPECT_EQ(FindChildByChild(m_root->transform(), c.name),
                  expected != nullptr ? expected->transform() : nullptr)
            << c.name;
    }
}

TEST_F(FindChildByChildTest, NullRootFindsNothing) {
    EXPECT_EQ(FindChildByChild(static_cast<GameObject*>(nullptr), "X"), nullptr);
    EXPECT_EQ(FindChildByChild(static_cast<Transform*>(nullptr), "X"), nullptr);
}

}  // namespace
}  // namespace Zandrel
