/*
 * Checks a lookup by name or path below a root object, for both its GameObject and its Transform
 * form. Each case describes a tree as indented text, which the fixture turns into real objects
 * while remembering the marked one. The test then expects the lookup to return that object, or
 * null when nothing is marked.
 */
#include "platform/engine/FindChildByChild.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

// A tree below an object named "root", one object per line, indented one space per level.
// "*" after a name marks the object the lookup must find; " off" makes an object inactive.
struct TreeCase {
    const char* title;
    const char* tree;
    const char* lookup;
};

// Together the cases fix the search order: an object's direct children are tried first, then each
// child's subtree in turn. This is not breadth-first, since in TheEarlierChildsSubtreeWins the
// Slice under A/B beats the shallower one under D.
const TreeCase TreeCases[] = {
    {"DirectChildBeatsAnEarlierDeeperOne", "A\n X\nX*", "X"},
    {"AChildsOwnChildBeatsItsGrandchild", "A\n B\n  Slice\n Slice*", "Slice"},
    {"TheEarlierChildsSubtreeWins", "A\n B\n  Slice*\nD\n Slice", "Slice"},
    {"FoundThreeLevelsDown", "A\n B\n  C\n   Slice*", "Slice"},
    {"APathFromTheRoot", "A\n B\n  Y*\nB\n Y", "A/B/Y"},
    {"APathStartingDeeper", "A\n B\n  Y\nD\n B\n  W*", "B/W"},
    {"APathFromAChildBeatsTheSamePathDeeper", "A\n C\n  B\n   W\n B\n  W*", "B/W"},
    {"InactiveObjectsCount", "C off\n Z*", "Z"},
    {"TheRootItselfIsNotFound", "A\n B", "root"},
    {"AMissingNameFindsNothing", "A\n B", "missing"},
    {"APathWithAMissingEndFindsNothing", "A\n B", "A/missing"},
};

void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.title;
}

class FindChildByChildTreeTest : public ::testing::TestWithParam<TreeCase> {
protected:
    // Builds the case's tree; returns the marked object, nullptr when none is marked.
    GameObject* Build(const char* tree) {
        // parents[d] is the parent for a line indented by d spaces; the root serves depth 0.
        std::vector<Transform*> parents = {m_root->transform()};
        GameObject* marked = nullptr;
        std::istringstream lines(tree);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t depth = line.find_first_not_of(' ');
            std::string name = line.substr(depth);
            const bool inactive = name.ends_with(" off");
            const bool isMarked = name.ends_with('*');
            // Cuts " off" (four characters) or "*" (one). A line can end in only one of them, so
            // an inactive object cannot also be the marked one.
            name = name.substr(0, name.size() - (inactive ? 4 : 0) - (isMarked ? 1 : 0));
            // Forgets deeper levels left by earlier lines. After "A" and " B" the list is root, A,
            // B; a following "X" cuts it back to root. A line may go only one level deeper than
            // the one before, or the new slots hold null parents.
            parents.resize(depth + 1);
            GameObject* object = m_engine.CreateGameObject(name, parents[depth]);
            object->SetActive(!inactive);
            parents.push_back(object->transform());
            if (isMarked) {
                marked = object;
            }
        }
        return marked;
    }

    Engine m_engine;
    // Must stay below m_engine, because members are initialised in the order of their declaration.
    GameObject* m_root = m_engine.CreateGameObject("root");
};

TEST_P(FindChildByChildTreeTest, FindsTheMarkedObject) {
    const TreeCase& c = GetParam();
    GameObject* expected = Build(c.tree);
    EXPECT_EQ(FindChildByChild(m_root, c.lookup), expected);
    EXPECT_EQ(FindChildByChild(m_root->transform(), c.lookup),
              expected != nullptr ? expected->transform() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Trees, FindChildByChildTreeTest, ::testing::ValuesIn(TreeCases),
                         [](const auto& info) { return std::string(info.param.title); });

// The casts choose the overload; a bare nullptr would fit both equally well.
TEST(FindChildByChildTest, NullRootFindsNothing) {
    EXPECT_EQ(FindChildByChild(static_cast<GameObject*>(nullptr), "X"), nullptr);
    EXPECT_EQ(FindChildByChild(static_cast<Transform*>(nullptr), "X"), nullptr);
}

}  // namespace
}  // namespace Zandrel
