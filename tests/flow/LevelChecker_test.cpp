/*
 * Takes a small valid scene description, damages it and compares the problems that
 * LevelChecker::Check reports with the expected texts and severities. GoodLevel builds a new
 * document on each call, so no damage leaks from one test to the next, and Root hands out a
 * top-level object of it for editing in place. Single faults are rows of a table that run through
 * one shared test body. The separate tests cover the undamaged level, several faults at once,
 * names that must not be flagged and the printed form of a problem.
 */
#include "flow/LevelChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Zandrel {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

SceneObjectDesc Object(std::string name, std::vector<SceneObjectDesc> children = {}) {
    SceneObjectDesc object;
    object.Name = std::move(name);
    object.Children = std::move(children);
    return object;
}

// An Object with a trigger collider, the form that the children of Bubble, Npc and Fan take in
// GoodLevel. Collider is an optional that starts empty, so it must be given a value before Trigger
// can be set through it.
SceneObjectDesc Item(std::string name, std::vector<SceneObjectDesc> children = {}) {
    SceneObjectDesc item = Object(std::move(name), std::move(children));
    item.Collider = ColliderDesc{};
    item.Collider->Trigger = true;
    return item;
}

// The smallest level that follows the contract.
SceneDocument GoodLevel() {
    SceneDocument level;
    level.Name = "Level1";
    SceneObjectDesc light = Object("Light");
    light.Light = LightDesc{};
    // The nesting carries meaning: the arm is the first child of the rig and the camera point is
    // the first child of the arm. The NoArm case breaks exactly this.
    SceneObjectDesc rig = Object("CameraFollower", {Object("Arm", {Object("CameraPoint")})});
    rig.Tag = "CameraFollower";
    rig.Presets = PresetList{{"SceneTheme", 2.f}};
    SceneObjectDesc track = Object("Track");
    track.Tag = "Track";
    // Two points are the fewest the checker accepts, which is why ShortSpline cuts the list to
    // one. They lie 10 units apart, and the expected length in TrackScaledUpByItsParent depends on
    // that number.
    track.Spline = SplineDesc{{{0, 0, 0}, {0, 0, 10}}, false, {}};
    SceneObjectDesc label = Object("Num");
    label.Text = TextDesc{"x1.0", 1, {}};
    // Some cases reach these children by position: BattleLine is index 1, Stage is index 3 and
    // NumList is the last. Adding or moving a child here changes what those cases break.
    SceneObjectDesc end =
        Object("END", {Object("EndLine"), Object("BattleLine"), Object("Boss1"),
                       Object("Stage", {Object("Slice")}), Object("NumList", {label})});
    // Light stands before the rig, and SecondCameraFollower expects its two names in this order.
    level.Objects = {light,
                     rig,
                     track,
                     Object("Bubble", {Item("Bubble 1"), Item("Bubble 2")}),
                     Object("Npc", {Item("NPC1")}),
                     Object("Fan", {Item("Fan 1", {Object("FanBlade")})}),
                     end};
    return level;
}

// Returns a reference into level.Objects, so edits change the document itself, and adding roots
// afterwards may invalidate it. The search covers top-level objects under their current names:
// once a case renames "END", asking for "END" throws. Throwing makes a mistyped name fail the test
// instead of leaving the level undamaged.
SceneObjectDesc& Root(SceneDocument& level, std::string_view name) {
    for (SceneObjectDesc& object : level.Objects) {
        if (object.Name == name) {
            return object;
        }
    }
    throw std::logic_error("no root " + std::string(name));
}

std::vector<std::string> Messages(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const LevelProblem& problem : problems) {
        out.push_back(problem.Message);
    }
    return out;
}

TEST(LevelCheckerTest, AGoodLevelHasNoProblemAndItemNamesAreFree) {
    EXPECT_THAT(LevelChecker::Check(GoodLevel()), IsEmpty());
}

TEST(LevelCheckerTest, ReportsEveryProblemNotJustTheFirst) {
    SceneDocument level = GoodLevel();
    SceneObjectDesc& end = Root(level, "END");
    // NumList is still the last child after this erase, so back() on the next line reaches it.
    end.Children.erase(end.Children.begin() + 1);  // BattleLine
    end.Children.back().Children.clear();          // NumList's template
    Root(level, "Bubble").Name = "Bubbel";
    Root(level, "Track").Tag = "Untagged";

    const std::vector<std::string> messages = Messages(LevelChecker::Check(level));

    EXPECT_THAT(messages, Contains("END/BattleLine is missing"));
    EXPECT_THAT(messages, Contains("\"Bubbel\" looks like a misspelt \"Bubble\""));
    EXPECT_THAT(messages, Contains("no object is tagged \"Track\""));
    EXPECT_THAT(messages, Contains("END/NumList has no label template"));
    // With the four matches above, a count of 4 shows that no fault is reported twice or drags
    // another along. The renamed Bubble, for instance, yields the misspelling and no second
    // message about a missing group.
    EXPECT_EQ(messages.size(), 4u) << ::testing::PrintToString(messages);
}

struct BreakCase {
    const char* Title;
    std::function<void(SceneDocument&)> Break;
    const char* Message;
    // Also decides what HasErrors must return. A Warning row therefore demands that its damage
    // causes no error at all, while an Error row may cause further problems.
    LevelProblemSeverity Severity;
};

class LevelCheckerBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LevelCheckerBreakTest, NamesTheObjectAtFault) {
    SceneDocument level = GoodLevel();
    GetParam().Break(level);

    const std::vector<LevelProblem> problems = LevelChecker::Check(level);

    // The problem must match in severity and in its whole text, not in part. Contains tolerates
    // additional problems, because one break can have more than one consequence.
    EXPECT_THAT(problems, Contains(LevelProblem{GetParam().Severity, GetParam().Message}))
        << ::testing::PrintToString(Messages(problems));
    EXPECT_EQ(LevelChecker::HasErrors(problems),
              GetParam().Severity == LevelProblemSeverity::Error);
}

// Title becomes part of the test's name, so it has to be unique and made of letters and digits.
const BreakCase BreakCases[] = {
    {"NoEnd", [](SceneDocument& l) { Root(l, "END").Name = "Finish"; },
     "no object is named \"END\"", LevelProblemSeverity::Error},
    {"SecondCameraFollower", [](SceneDocument& l) { Root(l, "Light").Tag = "CameraFollower"; },
     "two objects are tagged \"CameraFollower\" (Light, CameraFollower); only the first is used",
     LevelProblemSeverity::Error},
    {"ShortSpline", [](SceneDocument& l) { Root(l, "Track").Spline->Points.resize(1); },
     "the Track spline has fewer than 2 points", LevelProblemSeverity::Error},
    {"SplineMissing", [](SceneDocument& l) { Root(l, "Track").Spline.reset(); },
     "Track has no spline on it or below it", LevelProblemSeverity::Error},
    {"FarSplinePoint",
     [](SceneDocument& l) {
         // A float holds 1e7 exactly, and the curve runs straight from the origin, so the length
         // in the message comes out as a round 10000000.
         Root(l, "Track").Spline->Points[1] = {0, 0, 1e7f};
     },
     "the Track spline makes no track the game can play: the curve is 10000000 units long, more "
     "than 10000",
     LevelProblemSeverity::Error},
    {"TrackScaledUpByItsParent",
     [](SceneDocument& l) {
         // The copy must be taken first, because the next line overwrites the slot that held the
         // track with its new parent.
         SceneObjectDesc track = Root(l, "Track");
         Root(l, "Track") = Object("Ground", {track});
         // The track's own points and scale stay as they were. Its length is 10 * 2000 = 20000
         // units, above the limit of 10000, so the check has to include the scale of the parents.
         Root(l, "Ground").Scale = {2000, 2000, 2000};
     },
     "the Ground/Track spline makes no track the game can play: the curve is 20000 units long, "
     "more than 10000",
     LevelProblemSeverity::Error},
    {"NoTheme", [](SceneDocument& l) { Root(l, "CameraFollower").Presets.reset(); },
     "CameraFollower has no \"SceneTheme\" preset (a SceneTheme row id)",
     LevelProblemSeverity::Error},
    {"NoArm", [](SceneDocument& l) { Root(l, "CameraFollower").Children.clear(); },
     "CameraFollower needs an arm (first child) holding a camera point (its first child)",
     LevelProblemSeverity::Error},
    {"LightWithoutLight", [](SceneDocument& l) { Root(l, "Light").Light.reset(); },
     "Light has no \"light\" component", LevelProblemSeverity::Error},
    {"TemplateWithoutText",
     [](SceneDocument& l) { Root(l, "END").Children.back().Children[0].Text.reset(); },
     "END/NumList/Num (the label template) has no \"text\" component", LevelProblemSeverity::Error},
    {"SliceMissing", [](SceneDocument& l) { Root(l, "END").Children[3].Children.clear(); },
     "END has no \"Slice\" below it", LevelProblemSeverity::Error},
    {"EmptyGroup", [](SceneDocument& l) { Root(l, "Bubble").Children.clear(); },
     "\"Bubble\" group has no items", LevelProblemSeverity::Warning},
    {"ItemWithoutCollider",
     [](SceneDocument& l) { Root(l, "Bubble").Children[1].Collider.reset(); },
     "Bubble/Bubble 2 has no collider, so the character can never touch it",
     LevelProblemSeverity::Error},
    {"FanWithoutBlade", [](SceneDocument& l) { Root(l, "Fan").Children[0].Children.clear(); },
     "Fan/Fan 1 has no \"FanBlade\" below it", LevelProblemSeverity::Error},
    {"WrongCase", [](SceneDocument& l) { Root(l, "Npc").Name = "NPC"; },
     "\"NPC\" looks like a misspelt \"Npc\"", LevelProblemSeverity::Error},
    {"MisspeltTag", [](SceneDocument& l) { Root(l, "Track").Tag = "Trak"; },
     "Track: tag \"Trak\" looks like a misspelt \"Track\"", LevelProblemSeverity::Error},
    {"HiddenGroup",
     [](SceneDocument& l) {
         SceneObjectDesc bubbles = Root(l, "Bubble");
         Root(l, "Bubble") = Object("Props", {bubbles});
         // Children[0] is the Bubble group itself, while Props stays active. The expected message
         // is still "below an inactive object", so an object's own flag counts as well as those
         // above it.
         Root(l, "Props").Children[0].Active = false;
     },
     "Props/Bubble is below an inactive object, so the game cannot find it",
     LevelProblemSeverity::Warning},
    {"DialogsOffLevelOne",
     [](SceneDocument& l) {
         l.Name = "Level2";
         // This row expects a warning and no error, so the added box gets a trigger collider and a
         // child with a text.
         SceneObjectDesc dialog = Item("DialogBox2");
         dialog.Children.push_back(Object("Hint"));
         dialog.Children.back().Text = TextDesc{};
         l.Objects.push_back(Object("DialogBox", {dialog}));
     },
     "DialogBox: dialog boxes are only bound on level 1", LevelProblemSeverity::Warning},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelCheckerBreakTest, ::testing::ValuesIn(BreakCases),
                         [](const auto& info) { return std::string(info.param.Title); });

TEST(LevelCheckerTest, AFarNameOrAnItemPartIsNotTakenForAMisspelling) {
    SceneDocument level = GoodLevel();
    level.Objects.push_back(Object("Scenery", {Object("Prop 1"), Object("Ground")}));
    Root(level, "Bubble").Children.push_back(Item("Bubble 3", {Object("Tube")}));

    // Looks at the misspelling messages alone; another kind of problem caused by the added objects
    // would not fail this test.
    EXPECT_THAT(Messages(LevelChecker::Check(level)), Not(Contains(HasSubstr("misspelt"))));
}

TEST(LevelCheckerTest, DescribeGivesTheSeverity) {
    EXPECT_EQ(LevelChecker::Describe({LevelProblemSeverity::Warning, "x"}), "warning: x");
    EXPECT_EQ(LevelChecker::Describe({LevelProblemSeverity::Error, "y"}), "error: y");
}

}  // namespace
}  // namespace Zandrel
