/*
 * Checks how a number is read from an object's name once a marker text has been taken out of it.
 * Each case compares both the result and whether a warning was logged. A name without the marker
 * gives no number and no warning, while a name that has the marker but leaves no whole, fitting
 * number beside it gives no number and warns.
 */
#include "items/NumberInName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

struct NameCase {
    const char* name;
    const char* object;
    const char* marker;
    std::optional<int> number;
    bool warned;
};

class NumberInNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NumberInNameTest, ReadsTheRestOfTheNameAsADecimalInteger) {
    const NameCase& c = GetParam();
    Engine engine;
    GameObject* object = engine.CreateGameObject(c.object);
    // Has to exist before the call below to catch its warning. The check looks for the object's
    // name in the text, so a warning that leaves it out does not count.
    TestSupport::LogCapture log;

    EXPECT_EQ(NumberInName(*object, c.marker), c.number);
    EXPECT_EQ(log.Contains(LogLevel::Warning, c.object), c.warned);
}

INSTANTIATE_TEST_SUITE_P(
    Items, NumberInNameTest,
    ::testing::Values(NameCase{"One", "NPC1", "NPC", 1, false},
                      NameCase{"Two", "NPC2", "NPC", 2, false},
                      NameCase{"SeveralDigits", "DialogBox12", "DialogBox", 12, false},
                      NameCase{"Negative", "DialogBox-3", "DialogBox", -3, false},
                      NameCase{"SpacesAround", "NPC 2 ", "NPC", 2, false},
                      NameCase{"EveryMarkerTakenOut", "NPC1NPC", "NPC", 1, false},
                      NameCase{"NoMarker", "Musketeer 4", "NPC", std::nullopt, false},
                      NameCase{"MarkerCaseMatters", "npc1", "NPC", std::nullopt, false},
                      NameCase{"NothingBeside", "NPC", "NPC", std::nullopt, true},
                      NameCase{"NotANumber", "NPCx", "NPC", std::nullopt, true},
                      NameCase{"NumberThenText", "DialogBox2b", "DialogBox", std::nullopt, true},
                      NameCase{"TooLarge", "NPC99999999999", "NPC", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
