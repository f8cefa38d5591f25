/*
 * Checks the reader of animation descriptions, JSON texts that list states with a length, a loop
 * flag and timed events. One test reads a good text, a table of broken texts must each be refused
 * with the file name and the faulty place, and the last tests read the game's own asset files.
 * Read returns an empty optional on failure and puts the reason into the error string, which is
 * why the asserts print it. The asset tests tie state names, lengths and event functions to fixed
 * expectations, so renaming or retiming a state in those files has to be matched here.
 */
#include "platform/engine/AnimationDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/framework/FileUtility.h"

namespace Zandrel {
namespace {

// Attack lists its events in reverse time order and leaves out "loop", so that sorting and the
// default of false are both put to the test.
constexpr const char* kGood = R"({"format":"zandrel-anim","version":1,"default":"Idle","states":[
    {"name":"Idle","length":1,"loop":true},
    {"name":"Attack","length":0.6,"events":[{"time":0.9,"function":"End"},
                                            {"time":0.5,"function":"Hit"}]}]})";

TEST(AnimationDescriptionTest, ReadsStatesWithEventsInTimeOrder) {
    std::string error;
    const auto description = AnimationDescription::Read(kGood, "Good.anim", error);
    ASSERT_TRUE(description) << error;
    EXPECT_EQ(description->DefaultState, "Idle");
    ASSERT_EQ(description->States.size(), 2u);
    EXPECT_TRUE(description->States[0].Loop);
    const AnimationState* attack = description->FindState("Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->Length, 0.6f);
    EXPECT_FALSE(attack->Loop);
    ASSERT_EQ(attack->Events.size(), 2u);
    // "Hit" at 0.5 now comes before "End" at 0.9, although the text has them the other way round.
    EXPECT_EQ(attack->Events[0].Function, "Hit");
    EXPECT_EQ(attack->Events[1].Function, "End");
    // State names are matched by exact case; an unknown name gives null and not some fallback
    // state.
    EXPECT_EQ(description->FindState("attack"), nullptr);
}

struct BadText {
    const char* name;
    std::string text;
    const char* errorPart;
};

// Puts the given states into an otherwise valid root object. The text goes in unchecked, so a case
// can pass an empty list or a bare 3, and the fault found is then the one inside the states.
std::string WithStates(const std::string& states, const std::string& defaultState = "Idle") {
    return R"({"format":"zandrel-anim","version":1,"default":")" + defaultState +
           R"(","states":[)" + states + "]}";
}

class AnimationDescriptionBadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(AnimationDescriptionBadTextTest, IsRefusedWithFileAndReason) {
    std::string error;
    EXPECT_FALSE(AnimationDescription::Read(GetParam().text, "Bad.anim", error));
    // rfind with start position 0 can match just at the beginning, so this asks for a prefix; the
    // file name somewhere later in the message would not do.
    EXPECT_EQ(error.rfind("Bad.anim: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// A minimal valid state: "events" and "loop" may be left out. Cases that break the root object use
// it so that nothing else in their text is wrong.
const std::string kIdle = R"({"name":"Idle","length":1})";

// Each case breaks one rule, and its last field is the part of the message that shows the right
// rule was hit. Where it is a path such as states[0].events[0].time, the reader must also name the
// element by its index. Event times have to lie within the state: 1.5 and -0.1 are both refused
// for a length of 1. Unknown members are refused at root, state and event level, so a misspelt
// name can't be silently ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationDescriptionBadTextTest,
    ::testing::Values(
        BadText{"Empty", "", "not valid JSON"},
        BadText{"Truncated", R"({"format":"zandrel-anim",)", "not valid JSON"},
        BadText{"NotObject", "[1,2]", "must be a JSON object"},
        BadText{"WrongFormat",
                R"({"format":"x","version":1,"default":"Idle","states":[)" + kIdle + "]}",
                "format"},
        BadText{
            "WrongVersion",
            R"({"format":"zandrel-anim","version":2,"default":"Idle","states":[)" + kIdle + "]}",
            "version"},
        BadText{"MissingStates", R"({"format":"zandrel-anim","version":1,"default":"Idle"})",
                "missing member \"states\""},
        BadText{"MissingDefault",
                R"({"format":"zandrel-anim","version":1,"states":[)" + kIdle + "]}",
                "missing member \"default\""},
        BadText{"UnknownRootMember",
                R"({"format":"zandrel-anim","version":1,"default":"Idle","speed":2,"states":[)" +
                    kIdle + "]}",
                "unknown member \"speed\""},
        BadText{"NoStates", WithStates(""), "states: must be a non-empty array"},
        BadText{"StateNotObject", WithStates("3"), "states[0]: must be an object"},
        BadText{"MissingLength", WithStates(R"({"name":"Idle"})"), "missing member \"length\""},
        BadText{"MissingName", WithStates(R"({"length":1})"), "missing member \"name\""},
        BadText{"EmptyName", WithStates(R"({"name":"","length":1})"), "states[0].name"},
        BadText{"UnknownStateMember", WithStates(R"({"name":"Idle","length":1,"speed":1})"),
                "unknown member \"speed\""},
        BadText{"NegativeLength", WithStates(R"({"name":"Idle","length":-1})"), "states[0].length"},
        BadText{"ZeroLength", WithStates(R"({"name":"Idle","length":0})"), "states[0].length"},
        BadText{"TextLength", WithStates(R"({"name":"Idle","length":"1"})"), "states[0].length"},
        BadText{"LoopNotBool", WithStates(R"({"name":"Idle","length":1,"loop":1})"),
                "states[0].loop"},
        BadText{"DuplicateState", WithStates(kIdle + "," + kIdle), "repeats the state \"Idle\""},
        BadText{"UnknownDefault", WithStates(kIdle, "Run"), "names no state: \"Run\""},
        BadText{"EventsNotArray", WithStates(R"({"name":"Idle","length":1,"events":{}})"),
                "states[0].events: must be an array"},
        BadText{"EventAfterEnd",
                WithStates(R"({"name":"Idle","length":1,"events":[{"time":1.5,"function":"F"}]})"),
                "states[0].events[0].time"},
        BadText{"EventBeforeStart",
                WithStates(R"({"name":"Idle","length":1,"events":[{"time":-0.1,"function":"F"}]})"),
                "states[0].events[0].time"},
        BadText{"EventWithoutFunction",
                WithStates(R"({"name":"Idle","length":1,"events":[{"time":0.5}]})"),
                "missing member \"function\""},
        BadText{
            "UnknownEventMember",
            WithStates(R"({"name":"Idle","length":1,"events":[{"time":0,"function":"F","x":1}]})"),
            "unknown member \"x\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped files read cleanly and carry the states the game plays.
TEST(AnimationDescriptionTest, ShippedFilesReadWithTheirStates) {
    // Built from the source directory given at compile time, so the test finds the assets whatever
    // directory it is started from.
    const std::filesystem::path folder =
        std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/Animations";
    // Names are listed with the exact spelling and case of the assets, odd ones such as
    // "Ani_idle3" included.
    const struct {
        const char* file;
        std::set<std::string> states;
    } files[] = {
        {"PlayerAnim.anim",
         {"Ani_Idle1", "Ani_Idle2", "Ani_idle3", "Ani_Run1", "Jump", "Fly", "Ani_Death1",
          "Ani_Victory1", "Ani_Attack1", "Ani_Attack2", "Ani_Attack3", "Ani_Attack4", "Ani_Hit1"}},
        {"BossAnim.anim",
         {"Ani_BoosIdle1", "Ani_BoosAttack1", "Ani_BoosAttack2", "Ani_BoosAttack3", "Hit", "Die",
          "Fly"}},
        {"NpcAnim.anim", {"Idle", "Ani_NpcAttack1", "Fly"}},
        {"WaterpipeAnim.anim", {"Idle", "Waterpipe1"}},
    };
    for (const auto& expected : files) {
        // Adds the file's name to the failures inside this round of the loop, since the same
        // checks run for each file.
        SCOPED_TRACE(expected.file);
        std::string text;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(folder / expected.file, text, error)) << error;
        const auto description = AnimationDescription::Read(text, expected.file, error);
        ASSERT_TRUE(description) << error;
        std::set<std::string> names;
        for (const AnimationState& state : description->States) {
            names.insert(state.Name);
            // The accepted range of 0.5 to 1.5 seconds includes both ends.
            EXPECT_GE(state.Length, 0.5f) << state.Name;
            EXPECT_LE(state.Length, 1.5f) << state.Name;
        }
        // Comparing whole sets catches a state too many as well as a missing one.
        EXPECT_EQ(names, expected.states);
    }
}

TEST(AnimationDescriptionTest, PlayerStatesLoopAndReportAsTheGameExpects) {
    std::string text;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(
        std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/Animations/PlayerAnim.anim",
        text, error));
    const auto player = AnimationDescription::Read(text, "PlayerAnim.anim", error);
    ASSERT_TRUE(player) << error;
    EXPECT_TRUE(player->FindState("Ani_Run1")->Loop);
    EXPECT_TRUE(player->FindState("Ani_Idle1")->Loop);
    EXPECT_FALSE(player->FindState("Ani_Death1")->Loop);
    const struct {
        const char* state;
        float time;
        const char* function;
    } events[] = {{"Ani_Attack1", 0.5f, "OnAttack"},
                  {"Ani_Attack2", 0.5f, "OnAttack"},
                  {"Ani_Death1", 1.0f, "OnDieEnd"}};
    for (const auto& event : events) {
        const AnimationState* state = player->FindState(event.state);
        ASSERT_NE(state, nullptr) << event.state;
        // Exactly one event is required: a second one on an attack would make its function be
        // called twice per swing.
        ASSERT_EQ(state->Events.size(), 1u) << event.state;
        EXPECT_FLOAT_EQ(state->Events[0].Time, event.time);
        EXPECT_EQ(state->Events[0].Function, event.function);
    }
}

}  // namespace
}  // namespace Zandrel
