/*
 * Checks how Utils finds scene objects by name and adds a component to them. Marker is an empty
 * behaviour, so finding one on an object shows only that a helper put it there. Each test builds a
 * small hierarchy in its own engine and compares what comes back with the objects it made.
 */
#include "flow/Utils.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

class Marker : public Behaviour {};

TEST(UtilsTest, GroupBindingReachesOnlyDirectChildrenInOrder) {
    Engine engine;
    GameObject* group = engine.CreateGameObject("Barrier");
    std::vector<GameObject*> children;
    for (const char* name : {"a", "b", "c"}) {
        children.push_back(engine.CreateGameObject(name, group->transform()));
    }
    // One level below the group's children, it shows that the group search does not go deeper.
    GameObject* grandchild = engine.CreateGameObject("deep", children[0]->transform());

    std::vector<Marker*> added = Utils::AddComponentToGrounpGoInScene<Marker>("Barrier");

    ASSERT_EQ(added.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(added[i]->gameObject(), children[i]);
    }
    EXPECT_EQ(grandchild->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(Utils::AddComponentToGrounpGoInScene<Marker>("Missing").empty());
}

TEST(UtilsTest, SingleBindingLooksBelowARootOrAmongActiveObjects) {
    Engine engine;
    GameObject* end = engine.CreateGameObject("END");
    GameObject* boss = engine.CreateGameObject("Boss1", end->transform());
    GameObject* hidden = engine.CreateGameObject("Hidden");
    // Inactive and looked up without a root, this object must be neither returned nor given a
    // Marker.
    hidden->SetActive(false);

    EXPECT_EQ(Utils::AddComponentToSingleGoInScene<Marker>("Boss1", end)->gameObject(), boss);
    EXPECT_EQ(Utils::AddComponentToSingleGoInScene<Marker>("Nope", end), nullptr);
    EXPECT_EQ(Utils::AddComponentToSingleGoInScene<Marker>("Hidden"), nullptr);
    EXPECT_EQ(hidden->GetComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace Zandrel
