/*
 * Turns small JSON level descriptions into scene documents and checks the objects, positions and
 * parts that come out. Generate reads and builds in one step, and Root and Child then pick objects
 * out by name. Several levels also go through LevelChecker, which ties the generator's output to
 * the checker's rules. The fork test goes on to instantiate its level in an engine and lets a
 * follower ride the splines. The table at the end holds descriptions that must be refused, each
 * with the message it must give.
 */
#include "tools/LevelGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flow/Constant.h"
#include "flow/LevelChecker.h"
#include "platform/engine/Engine.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePathSelector.h"

namespace Zandrel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// Shared by several tests, so a changed number here moves their expected positions. The three
// bubbles stand at 2, 5 and 8 m, all within the 10 m of track.
constexpr std::string_view TinyLevel = R"({
  "name": "Tiny", "theme": 2, "width": 4, "battle": 5,
  "track": [["straight", 10]],
  "items": [
    {"kind": "Bubble", "at": 2, "lane": -1, "count": 3, "every": 3},
    {"kind": "Npc", "at": 5, "lane": 1}
  ]
})";

SceneDocument Generate(std::string_view text) {
    std::string error;
    const std::optional<LevelDescription> description =
        LevelDescription::Read(text, "tiny.json", error);
    // A check that does not stop the test, because GoogleTest's fatal assertions need a void
    // function. After a failed read the caller gets an empty document, and its first Root call
    // throws.
    EXPECT_TRUE(description.has_value()) << error;
    return description ? LevelGenerator::Generate(*description) : SceneDocument{};
}

// The result refers into the document, so the caller has to keep the document in a variable while
// using it. Only top-level objects are searched. A missing name throws, which GoogleTest reports
// as a failure of that test alone.
const SceneObjectDesc& Root(const SceneDocument& level, std::string_view name) {
    for (const SceneObjectDesc& object : level.Objects) {
        if (object.Name == name) {
            return object;
        }
    }
    throw std::logic_error("no root " + std::string(name));
}

// Looks one level down, not through the whole subtree, so finding a part also proves which object
// it hangs under.
const SceneObjectDesc& Child(const SceneObjectDesc& parent, std::string_view name) {
    for (const SceneObjectDesc& child : parent.Children) {
        if (child.Name == name) {
            return child;
        }
    }
    throw std::logic_error("no child " + std::string(name));
}

std::vector<std::string> Names(const std::vector<SceneObjectDesc>& objects) {
    std::vector<std::string> names;
    for (const SceneObjectDesc& object : objects) {
        // Document order is kept, which lets ElementsAre check the order as well as the names.
        names.push_back(object.Name);
    }
    return names;
}

Float3 ToFloat3(Vector3 v) {
    return {v.x, v.y, v.z};
}

void ExpectNear(const Float3& actual, const Float3& expected) {
    for (int i = 0; i < 3; ++i) {
        // Two millimetres of slack take up float rounding and rounded lengths such as 31.4159 for
        // 10 pi.
        EXPECT_NEAR(actual[i], expected[i], 0.002f) << "component " << i;
    }
}

TEST(LevelGeneratorTest, TinyLevelHasTheContractObjectsAndPassesTheChecker) {
    const SceneDocument level = Generate(TinyLevel);

    EXPECT_EQ(level.Name, "Tiny");
    // ElementsAre fixes the exact set and order of the roots, so a new kind of root object has to
    // be added here.
    EXPECT_THAT(Names(level.Objects), ElementsAre("Light", "CameraFollower", "Ground", "Scenery",
                                                  "Track", "Bubble", "Npc", "END"));
    EXPECT_EQ(Root(level, "Track").Tag, "Track");
    EXPECT_EQ(Root(level, "Track").Mesh->Kind, MeshKind::Ribbon);
    const SceneObjectDesc& rig = Root(level, "CameraFollower");
    EXPECT_EQ(rig.Tag, "CameraFollower");
    ASSERT_TRUE(rig.Presets.has_value());
    // The theme has to be the first preset; the description's whole number 2 arrives as the float
    // 2.
    EXPECT_EQ(rig.Presets->front(), (std::pair<std::string, PresetValue>{"SceneTheme", 2.f}));
    EXPECT_THAT(LevelChecker::Check(level), IsEmpty());
}

TEST(LevelGeneratorTest, StraightTrackGetsPointsEveryTwoMetresAndItemsAlongIt) {
    const SceneDocument level = Generate(TinyLevel);

    // The points reach 10 + 5 + 3 = 18 m, a whole number of 2 m steps, so there is no shorter step
    // at the end.
    EXPECT_EQ(Root(level, "Track").Spline->Points,
              // Ten metres of track, then the run-out past the battle line at 5: 3 m more.
              (std::vector<Float3>{{0, 0, 0},
                                   {0, 0, 2},
                                   {0, 0, 4},
                                   {0, 0, 6},
                                   {0, 0, 8},
                                   {0, 0, 10},
                                   {0, 0, 12},
                                   {0, 0, 14},
                                   {0, 0, 16},
                                   {0, 0, 18}}));
    const SceneObjectDesc& bubbles = Root(level, "Bubble");
    ASSERT_THAT(Names(bubbles.Children), ElementsAre("Bubble 1", "Bubble 2", "Bubble 3"));
    for (size_t i = 0; i < 3; ++i) {
        const Float3& at = bubbles.Children[i].Position;
        EXPECT_FLOAT_EQ(at[0], -1);
        // Bubble i stands at 2 + 3 * i, and its lane of -1 becomes x = -1 because this track runs
        // straight along z.
        EXPECT_FLOAT_EQ(at[2], 2 + 3 * static_cast<float>(i));
        EXPECT_GT(at[1], 0);
        EXPECT_TRUE(bubbles.Children[i].Collider->Trigger);
    }
    // A musketeer right of the centre faces the player, so its own left, where "NPC1" flies
    // off, is the track's right.
    EXPECT_THAT(Names(Root(level, "Npc").Children), ElementsAre("NPC1"));
}

TEST(LevelGeneratorTest, EndSectionStandsPastTheTrackWithTheBattleLineAhead) {
    const SceneDocument level = Generate(TinyLevel);
    const SceneObjectDesc& end = Root(level, "END");

    EXPECT_EQ(end.Position, (Float3{0, 0, 10}));
    // The indexes 0 to 4 used below rely on this order.
    EXPECT_THAT(Names(end.Children),
                ElementsAre("EndLine", "BattleLine", "Boss1", "Slice", "NumList"));
    EXPECT_EQ(end.Children[0].Position[2], 0);
    // Positions below END are relative to it: with END at z = 10, the battle line stands at 15 m.
    EXPECT_EQ(end.Children[1].Position[2], 5);
    const SceneObjectDesc& boss = end.Children[2];
    EXPECT_GT(boss.Position[2], 5);
    // One body to move and fly, drawn by its parts.
    EXPECT_EQ(boss.Collider->Type, ColliderType::Capsule);
    EXPECT_FALSE(boss.Mesh.has_value());
    EXPECT_EQ(boss.Animator, "Boss");
    // The limbs the ragdoll throws, posed by the animation until then, carry their parts.
    std::vector<std::string> limbs;
    for (const SceneObjectDesc& part : boss.Children) {
        // Parts with a rigidbody are gathered rather than looked up by name, so an extra loose
        // limb fails the check below too.
        if (part.Rigidbody) {
            limbs.push_back(part.Name);
            EXPECT_TRUE(part.Rigidbody->Kinematic) << part.Name;
        }
    }
    EXPECT_THAT(limbs, ElementsAre("Head", "ArmL", "ArmR"));
    EXPECT_THAT(Names(Child(boss, "Head").Children), IsSupersetOf({"Eye", "Horn"}));
    EXPECT_THAT(Names(Child(boss, "ArmR").Children), Contains("Hammer"));
    // Stops the test here if the list is empty, before its first entry is read.
    ASSERT_EQ(end.Children[4].Children.size(), 1u);
    EXPECT_EQ(end.Children[4].Children[0].Text->Text, "x1.0");
}

TEST(LevelGeneratorTest, CurvesFollowTheirArcAndItemsFaceAlongTheTrack) {
    // The first curve turns from +z to +x and ends at (20, 20); the second turns back to +z and
    // ends at (40, 40). The barrier stands where they join, so it has to face along +x, a turn of
    // 90 degrees.
    const SceneDocument level = Generate(R"({"name": "Bend", "theme": 1,
        "track": [["curve", 90, 31.4159], ["curve", -90, 31.4159]],
        "items": [{"kind": "Barrier", "at": 31.4159}]})");
    const float radius = 20;  // a quarter turn over 10 pi metres

    const std::vector<Float3>& points = Root(level, "Track").Spline->Points;
    for (size_t i = 1; i < points.size(); ++i) {
        // This is the straight distance between neighbours, which cannot exceed the arc between
        // them; the extra millimetre allows for rounding.
        EXPECT_LE(std::hypot(points[i][0] - points[i - 1][0], points[i][2] - points[i - 1][2]),
                  LevelGenerator::PointSpacing + 0.001f);
    }
    const Float3 end = Root(level, "END").Position;
    ExpectNear(end, {2 * radius, 0, 2 * radius});
    // Past the end the track runs straight on along +z, beyond the battle line.
    EXPECT_NEAR(points.back()[0], end[0], 0.002f);
    // Child 1 of END is the battle line, as the end section test pins.
    EXPECT_GT(points.back()[2], end[2] + Root(level, "END").Children.at(1).Position[2]);
    const SceneObjectDesc& barrier = Root(level, "Barrier").Children.at(0);
    // The height is replaced by 0 because this compares the place on the ground only.
    ExpectNear({barrier.Position[0], 0, barrier.Position[2]}, {radius, 0, radius});
    EXPECT_NEAR(barrier.Rotation[1], 90, 0.01f);
}

TEST(LevelGeneratorTest, FamiliesCarryThePartsTheirBehavioursLookFor) {
    // Items of one kind are gathered under a root named after the kind, so Children[0] below is
    // the single item placed of that kind.
    const SceneDocument level =
        Generate(R"({"name": "Parts", "theme": 3, "track": [["straight", 60]],
        "items": [{"kind": "Fan", "at": 5}, {"kind": "Spring", "at": 10}, {"kind": "Press", "at": 15},
                  {"kind": "Waterpipe", "at": 25}, {"kind": "Tube", "at": 40},
                  {"kind": "DialogBox", "at": 45, "type": 2}, {"kind": "Npc", "at": 50, "lane": -1},
                  {"kind": "IronFence", "at": 54}, {"kind": "MeshFence", "at": 56}]})");

    const SceneObjectDesc& fan = Root(level, "Fan").Children[0];
    EXPECT_THAT(Names(fan.Children), Contains("FanBlade"));
    // The blades hang under the part the fan turns, so they turn with it.
    EXPECT_THAT(Names(Child(fan, "FanBlade").Children), Contains("Blade").Times(3));
    EXPECT_THAT(Names(Root(level, "Spring").Children[0].Children),
                IsSupersetOf({"Coil", "SpringBtn"}));
    const SceneObjectDesc& press = Root(level, "Press").Children[0];
    EXPECT_THAT(Names(press.Children), IsSupersetOf({"BlueBtn", "GreenBtn", "Bridge"}));
    // The green button has to be there but start inactive.
    EXPECT_FALSE(Child(press, "GreenBtn").Active);
    const SceneObjectDesc& pipe = Root(level, "Waterpipe").Children[0];
    EXPECT_THAT(Names(pipe.Children), IsSupersetOf({"Pipe", "Sphere2", "TargetZ"}));
    // The ride ends at the pipe's far end, given as a distance along the track.
    EXPECT_EQ(Child(pipe, "TargetZ").Position[2], 25 + LevelGenerator::WaterpipeLength);
    EXPECT_EQ(pipe.Animator, "Waterpipe");
    // Hiding the air door hides the whole door: its parts are below it.
    for (std::string_view fence : {"IronFence", "MeshFence"}) {
        const SceneObjectDesc& door = Child(Root(level, fence).Children[0], "AirDoor");
        EXPECT_THAT(Names(door.Children), Contains("Panel")) << fence;
    }
    EXPECT_FALSE(Root(level, "Tube").Children[0].Children.empty());
    // The type becomes part of the name: type 2 gives "DialogBox2".
    EXPECT_THAT(Names(Root(level, "DialogBox").Children), ElementsAre("DialogBox2"));
    // Lane -1 gives "NPC2", where lane 1 gave "NPC1" in the tiny level.
    EXPECT_THAT(Names(Root(level, "Npc").Children), ElementsAre("NPC2"));
    // Level "Parts" is no numbered level, so its dialog box draws no warning either.
    EXPECT_THAT(LevelChecker::Check(level), IsEmpty());
}

// A hole through the ground and the ribbon, a dead volume in it and a row of launchers across
// the track before it.
TEST(LevelGeneratorTest, AGapCutsTheGroundAndTheRoadAndHasLaunchersBeforeIt) {
    // The two curves cancel out, so the last straight runs along +z again, but shifted sideways.
    // It starts after 30 + 20 + 20 = 70 m, which puts the gap 10 m into it.
    const SceneDocument level = Generate(R"({"name": "Gap", "theme": 1, "width": 5,
        "track": [["straight", 30], ["curve", 30, 20], ["curve", -30, 20], ["straight", 40]],
        "gaps": [{"at": 80, "length": 4, "launcher": "Spring"}]})");
    const SceneObjectDesc& track = Root(level, "Track");
    // The curves cover less z than their length, so the hole does not start at z = 80 but near
    // 78.2. It is worked out from the dead volume instead, whose centre lies half of the 4 m gap
    // past the near edge.
    const float z = Root(level, "Boundaries").Children.at(0).Position[2] - 2;
    const float x = track.Spline->Points.back()[0];

    // The whole track keeps its spline for following but has no ribbon of its own; the two road
    // pieces are drawn instead, one on each side of the hole.
    EXPECT_FALSE(track.Mesh.has_value());
    ASSERT_THAT(Names(track.Children), ElementsAre("Road 1", "Road 2"));
    const auto& before = track.Children[0].Spline->Points;
    const auto& after = track.Children[1].Spline->Points;
    ExpectNear(before.back(), {x, 0, z});
    ExpectNear(after.front(), {x, 0, z + 4});
    // The road pieces must carry the track's presets, or they could differ from an uncut track.
    EXPECT_EQ(track.Children[1].Presets, track.Presets);
    // Any point of the hole has no ground under it; just outside it there is.
    const auto grounded = [&](float px, float pz) {
        // Takes each ground piece as an upright box around its position, as wide and long as its
        // scale. A piece without a collider does not count as ground.
        const auto& pieces = Root(level, "Ground").Children;
        return std::any_of(pieces.begin(), pieces.end(), [&](const SceneObjectDesc& piece) {
            return std::abs(px - piece.Position[0]) <= piece.Scale[0] / 2 &&
                   std::abs(pz - piece.Position[2]) <= piece.Scale[2] / 2 &&
                   piece.Collider.has_value();
        });
    };
    // The road reaches 2.5 m to each side, so 3.4 m probes beyond its edge: the hole has to be
    // wider than the road. The four depths lie 0.1 m inside and outside its two ends.
    for (float across : {-3.4f, 0.f, 3.4f}) {
        EXPECT_FALSE(grounded(x + across, z + 0.1f)) << across;
        EXPECT_FALSE(grounded(x + across, z + 3.9f)) << across;
        EXPECT_TRUE(grounded(x + across, z - 0.1f)) << across;
        EXPECT_TRUE(grounded(x + across, z + 4.1f)) << across;
    }
    // Halfway along the hole there is ground again at 3.6 m, so its side edge lies between 3.4 and
    // 3.6 m from the middle.
    EXPECT_TRUE(grounded(x + 3.6f, z + 2));
    const SceneObjectDesc& volume = Root(level, "Boundaries").Children.at(0);
    EXPECT_EQ(volume.Layer, Constant::Layer::BoundaryLayerId());
    ASSERT_TRUE(volume.Collider.has_value());
    EXPECT_TRUE(volume.Collider->Trigger);
    // Centre plus half the height is the volume's top, which has to lie below the road's level at
    // 0, so that it catches a fall and not a character on the road.
    EXPECT_LT(volume.Collider->Center[1] + volume.Collider->Size[1] / 2, 0);
    // A character 1 m across anywhere on the 5 m track touches a spring's trigger.
    const auto& springs = Root(level, "Spring").Children;
    const auto touches = [&](float lane) {
        return std::any_of(springs.begin(), springs.end(), [&](const SceneObjectDesc& spring) {
            // Two widths overlap when their centres are closer than the sum of their halves; the
            // 0.5 is half of the 1 m character.
            const float half = spring.Collider->Size[0] * spring.Scale[0] / 2;
            return std::abs(spring.Position[0] - (x + lane)) < half + 0.5f;
        });
    };
    for (const SceneObjectDesc& spring : springs) {
        EXPECT_NEAR(spring.Position[2], z - LevelGenerator::GapLaunchLead, 0.002f);
    }
    // The centre of a 1 m wide character on a 5 m track can be at most 2.5 - 0.5 = 2 m from the
    // middle. Small steps find any opening between two springs.
    for (float lane = -2; lane <= 2; lane += 0.05f) {
        EXPECT_TRUE(touches(lane)) << "lane " << lane;
    }
    EXPECT_THAT(LevelChecker::Check(level), IsEmpty());
}

// The track's junction leads a follower that takes first paths onto the side road, round the
// closed way and back onto the track where the side road joins it.
TEST(LevelGeneratorTest, AForkLeadsAlongItsSideRoadAndBackOntoTheTrack) {
    // The fork runs from 20 to 52 m. At 36 m, its midpoint, the side road is the full 8 m to the
    // left, so lane 1 gives x = -8 + 1 = -7.
    const SceneDocument level = Generate(R"({"name": "Fork", "theme": 1, "width": 5,
        "track": [["straight", 80]], "forks": [{"at": 20, "length": 32, "aside": -8}],
        "items": [{"kind": "Bubble", "at": 36, "lane": 1}]})");
    EXPECT_THAT(LevelChecker::Check(level), IsEmpty());
    // Items along the fork stand on the side road, their lane taken from its middle.
    ExpectNear(Root(level, "Bubble").Children.at(0).Position, {-7, 1.05f, 36});
    EXPECT_THAT(Names(Root(level, "Track").Children), ElementsAre("Fork 1"));

    Engine engine;
    // From here the real components run, since the document alone cannot show that the junctions
    // connect.
    SceneFile::Instantiate(level, engine, *engine.CreateScene("Fork"));
    Spline* track = engine.FindActiveObjectWithTag("Track")->GetComponent<Spline>();
    GameObject* runner = engine.CreateGameObject("Runner");
    auto* follower = runner->AddComponent<SplineFollower>();
    follower->spline = track;
    follower->PathSelector = runner->AddComponent<SplinePathSelector>();
    follower->Speed = 8;
    follower->Play();
    float widest = 0;
    bool onSideRoad = false;
    // 600 steps of 0.02 s at 8 m/s cover 96 m. The road ends at 80 + 6 + 3 = 89 m, which leaves 7
    // m for the longer way round the side road.
    for (int step = 0; step < 600; ++step) {
        engine.RunFrames(1, 0.02f);
        // The fork lies on the negative side, so the smallest x is the furthest the runner gets
        // from the track.
        widest = std::min(widest, runner->transform()->Position().x);
        // Remembers a visit to another spline, because by the end the follower is expected to be
        // back on the track.
        onSideRoad = onSideRoad || follower->spline != track;
    }
    EXPECT_TRUE(onSideRoad);
    EXPECT_NEAR(widest, -8, 0.05f);
    EXPECT_EQ(follower->spline, track);
    // At the end of the run-out past the battle line.
    ExpectNear(ToFloat3(runner->transform()->Position()), {0, 0, 80 + 6 + 3});
}

struct BadDescription {
    const char* Title;
    const char* Text;
    // A part of the expected message, so several entries stop before its end.
    const char* Error;
};

class LevelDescriptionRefusalTest : public ::testing::TestWithParam<BadDescription> {};

TEST_P(LevelDescriptionRefusalTest, NamesTheFileAndTheMember) {
    // Read reports a refusal by an empty result and this text, which begins with the file name it
    // was given.
    std::string error;
    EXPECT_FALSE(LevelDescription::Read(GetParam().Text, "bad.json", error).has_value());
    EXPECT_THAT(error, HasSubstr(GetParam().Error));
}

// An entry should break just the rule it names, or another message may come first. ItemPastTheEnd
// puts its fourth item at 14 + 3 * 3 = 23 m on a 20 m track. ForkTooShort has 30 m where an aside
// of 8 needs 4 * 8 = 32. ForkPastTheEnd needs 20 + 32 + 9 = 61 m and has 60. In
// SideRoadIntoTheTrack the half turns of 18.8496 m have a radius of 6 m, so the last leg runs 24 m
// right of the first, and a side road 12 m to its left meets the leg between them.
const BadDescription BadDescriptions[] = {
    {"UnknownKind",
     R"({"name": "L", "theme": 1, "track": [["straight", 20]], "items": [{"kind": "Bubbel", "at": 3}]})",
     "bad.json: items[0].kind: unknown item kind \"Bubbel\" (one of Bubble, Tube,"},
    {"NegativeLength",
     R"({"name": "L", "theme": 1, "track": [["straight", 20], ["straight", -4]]})",
     "bad.json: track[1]: the length must be a number above 0"},
    {"TrackTooLong",
     R"({"name": "L", "theme": 1, "track": [["straight", 6000], ["straight", 6000]]})",
     "bad.json: \"track\": is 12000 m long; at most 10000 m"},
    {"MissingTrack", R"({"name": "L", "theme": 1})", "bad.json: \"track\": is missing"},
    {"NotJson", R"({"name": )", "bad.json: not valid JSON"},
    {"UnknownMember", R"({"name": "L", "theme": 1, "track": [["straight", 9]], "lenght": 3})",
     "bad.json: unknown member \"lenght\""},
    {"UnknownTheme", R"({"name": "L", "theme": 9, "track": [["straight", 9]]})",
     "bad.json: \"theme\": must be a SceneTheme id from 1 to 3"},
    {"BadSegment", R"({"name": "L", "theme": 1, "track": [["spiral", 9]]})",
     "bad.json: track[0]: must be [\"straight\", length] or [\"curve\", degrees, length]"},
    {"UnbalancedCurves", R"({"name": "L", "theme": 1, "track": [["curve", 30, 20]]})",
     "bad.json: \"track\": the curves turn by 30 degrees in all"},
    {"LaneOffTheTrack",
     R"({"name": "L", "theme": 1, "width": 4, "track": [["straight", 20]], "items": [{"kind": "Tube", "at": 3, "lane": 2.5}]})",
     "bad.json: items[0].lane: must be a number from -2 to 2"},
    {"ItemPastTheEnd",
     R"({"name": "L", "theme": 1, "track": [["straight", 20]], "items": [{"kind": "Money", "at": 14, "count": 4, "every": 3}]})",
     "bad.json: items[0].at: the item at 23 m lies past the track's end at 20 m"},
    {"RowWithoutSpacing",
     R"({"name": "L", "theme": 1, "track": [["straight", 20]], "items": [{"kind": "Money", "at": 1, "count": 4}]})",
     "bad.json: items[0].every: is needed for a row of more than one item"},
    {"RideOffTheTrack",
     R"({"name": "L", "theme": 1, "track": [["straight", 20]], "items": [{"kind": "Waterpipe", "at": 15}]})",
     "bad.json: items[0].at: the water pipe's ride ends at 23 m, past the track's end at 20 m"},
    {"DialogWithoutType",
     R"({"name": "L", "theme": 1, "track": [["straight", 20]], "items": [{"kind": "DialogBox", "at": 1}]})",
     "bad.json: items[0].type: must be 1 (release) or 2 (hold)"},
    {"TypeOnAnotherKind",
     R"({"name": "L", "theme": 1, "track": [["straight", 20]], "items": [{"kind": "Fan", "at": 1, "type": 1}]})",
     "bad.json: items[0].type: only a DialogBox has a type"},
    {"GapTooLong",
     R"({"name": "L", "theme": 1, "track": [["straight", 60]], "gaps": [{"at": 20, "length": 7, "launcher": "Fan"}]})",
     "bad.json: gaps[0].length: must be a number of metres from 3 to 6"},
    {"GapWithoutLauncher",
     R"({"name": "L", "theme": 1, "track": [["straight", 60]], "gaps": [{"at": 20, "length": 4, "launcher": "Tube"}]})",
     "bad.json: gaps[0].launcher: must be \"Spring\" or \"Fan\""},
    {"GapAtTheStart",
     R"({"name": "L", "theme": 1, "track": [["straight", 60]], "gaps": [{"at": 2, "length": 4, "launcher": "Fan"}]})",
     "bad.json: gaps[0].at: a gap needs 3.5 m of track before it for its launchers and 9 m after "
     "it"},
    {"GapOnACurve",
     R"({"name": "L", "theme": 1, "track": [["straight", 20], ["curve", 30, 20], ["curve", -30, 20]], "gaps": [{"at": 30, "length": 4, "launcher": "Fan"}]})",
     "bad.json: gaps[0].at: the track must run straight along +z from 26.5 m to 34 m"},
    {"ItemOverAGap",
     R"({"name": "L", "theme": 1, "track": [["straight", 60]], "items": [{"kind": "Bubble", "at": 22}], "gaps": [{"at": 20, "length": 4, "launcher": "Fan"}]})",
     "bad.json: gaps[0].at: the Bubble at 22 m stands on the gap or its launchers"},
    {"BarrierPastAGap",
     R"({"name": "L", "theme": 1, "track": [["straight", 60]], "items": [{"kind": "Barrier", "at": 30}], "gaps": [{"at": 20, "length": 4, "launcher": "Spring"}]})",
     "bad.json: gaps[0].at: the Barrier at 30 m could throw the character back into the gap"},
    {"GapsTooClose",
     R"({"name": "L", "theme": 1, "track": [["straight", 80]], "gaps": [{"at": 20, "length": 4, "launcher": "Spring"}, {"at": 34, "length": 4, "launcher": "Fan"}]})",
     "bad.json: gaps[1].at: lies too close to the gap at 20 m"},
    {"TrackOverAGap",
     R"({"name": "L", "theme": 1, "width": 4, "track": [["straight", 20], ["curve", 180, 12.5664], ["curve", -180, 12.5664], ["straight", 1], ["curve", -180, 12.5664], ["curve", 180, 12.5664], ["straight", 30]], "gaps": [{"at": 12, "length": 4, "launcher": "Spring"}]})",
     "bad.json: gaps[0].at: the track passes over the gap again at"},
    {"ForkTooNarrow",
     R"({"name": "L", "theme": 1, "width": 5, "track": [["straight", 80]], "forks": [{"at": 20, "length": 32, "aside": 6}]})",
     "bad.json: forks[0].aside: must be 7 to 20 metres right of the track, or as far left"},
    {"ForkTooShort",
     R"({"name": "L", "theme": 1, "width": 5, "track": [["straight", 80]], "forks": [{"at": 20, "length": 30, "aside": -8}]})",
     "bad.json: forks[0].length: must be 32 m to 200 m: at least 4 times the aside"},
    {"ForkPastTheEnd",
     R"({"name": "L", "theme": 1, "width": 5, "track": [["straight", 60]], "forks": [{"at": 20, "length": 32, "aside": -8}]})",
     "bad.json: forks[0].at: a fork needs 5 m of track before it and 9 m after it"},
    {"ForkBesideAGap",
     R"({"name": "L", "theme": 1, "width": 5, "track": [["straight", 100]], "gaps": [{"at": 10, "length": 4, "launcher": "Fan"}], "forks": [{"at": 25, "length": 32, "aside": -8}]})",
     "bad.json: forks[0].at: lies too close to the gap at 10 m"},
    {"PipeIntoAFork",
     R"({"name": "L", "theme": 1, "width": 5, "track": [["straight", 100]], "items": [{"kind": "Waterpipe", "at": 15}], "forks": [{"at": 20, "length": 32, "aside": -8}]})",
     "bad.json: forks[0].at: the water pipe at 15 m rides into the fork"},
    {"BarrierPastAFork",
     R"({"name": "L", "theme": 1, "width": 5, "track": [["straight", 100]], "items": [{"kind": "Barrier", "at": 56}], "forks": [{"at": 20, "length": 32, "aside": -8}]})",
     "bad.json: forks[0].at: the Barrier at 56 m could throw the character back onto the closed "
     "way"},
    {"SideRoadIntoTheTrack",
     R"({"name": "L", "theme": 1, "width": 4, "track": [["straight", 40], ["curve", 180, 18.8496], ["straight", 40], ["curve", -180, 18.8496], ["straight", 60]], "forks": [{"at": 120, "length": 48, "aside": -12}]})",
     "bad.json: forks[0].aside: the side road runs into the track at"},
};

// The titles become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelDescriptionRefusalTest, ::testing::ValuesIn(BadDescriptions),
                         [](const auto& info) { return std::string(info.param.Title); });

}  // namespace
}  // namespace Zandrel
