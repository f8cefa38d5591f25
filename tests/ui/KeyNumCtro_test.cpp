/*
 * Checks that a widget given a number shows that many of its key objects, counted from the first,
 * and hides the rest. Each case builds a small hierarchy, sets the number and compares every key's
 * active flag. A number above the count of keys shows them all, yet the widget keeps the number as
 * given.
 */
#include "ui/KeyNumCtro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

struct KeyNumCase {
    const char* name;
    int number;
    std::vector<bool> shown;
};

class KeyNumCtroTest : public ::testing::TestWithParam<KeyNumCase> {};

// Five keys, the last one below the fourth; a sixth, inactive, is not collected.
TEST_P(KeyNumCtroTest, ShowsTheFirstNumberOfItsKeys) {
    Engine engine;
    GameObject* row = engine.CreateGameObject("row");
    row->SetActive(false);
    std::vector<GameObject*> keys;
    for (int i = 0; i < 4; ++i) {
        keys.push_back(engine.CreateGameObject("key" + std::to_string(i), row->transform()));
    }
    keys.push_back(engine.CreateGameObject("key4", keys[3]->transform()));
    engine.CreateGameObject("off", row->transform())->SetActive(false);
    KeyNumCtro* widget = row->AddComponent<KeyNumCtro>();
    row->SetActive(true);
    ASSERT_EQ(widget->keyTranform.size(), 5u);

    widget->SetKeyNum(GetParam().number);
    std::vector<bool> shown;
    // ActiveSelf is a key's own flag, so key4 is judged apart from its parent key3: for 3 both are
    // off, for 5 both are on.
    for (GameObject* key : keys) {
        shown.push_back(key->ActiveSelf());
    }
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(widget->Number, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, KeyNumCtroTest,
    ::testing::Values(KeyNumCase{"Three", 3, {true, true, true, false, false}},
                      KeyNumCase{"None", 0, {false, false, false, false, false}},
                      KeyNumCase{"All", 5, {true, true, true, true, true}},
                      KeyNumCase{"MoreThanThere", 9, {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
