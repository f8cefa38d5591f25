/*
 * Holds the level descriptions, scenes and data tables under ShippedGameMain to the rules a
 * playable game needs. One group of tests runs once per level number and checks that level's scene
 * and description; the other walks all levels or tables and checks what they must offer together.
 * The helpers at the top load the data: Description reads what a level is made from, Committed
 * reads the scene stored for it, and TableColumn reads a table. They report a failed read without
 * stopping the test and hand back an empty or default value. Tests that ride the track build it in
 * an Engine of their own for each level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "flow/Constant.h"
#include "flow/LevelChecker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/FileUtility.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePathSelector.h"
#include "player/PlayerEntity.h"
#include "support/ShippedAssets.h"
#include "tools/LevelGenerator.h"

namespace Zandrel {
namespace {

using ::testing::IsEmpty;

// Levels are numbered from 1 to this, both included.
constexpr int LevelCount = 12;

using TestSupport::ShippedGameMain;

std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(file, text, error)) << error;
    return text;
}

LevelDescription Description(int level) {
    // The path is passed on as text too, so that a parse error can name the file.
    const std::filesystem::path file =
        ShippedGameMain / "Levels" / ("Level" + std::to_string(level) + ".json");
    std::string error;
    std::optional<LevelDescription> description =
        LevelDescription::Read(ReadText(file), file.string(), error);
    EXPECT_TRUE(description.has_value()) << error;
    return description.value_or(LevelDescription{});
}

// The second column of a table's rows, by the first: "Id\tName\tValue..." after a leading tab.
std::map<std::string, std::string> TableColumn(const std::filesystem::path& file, size_t column) {
    std::map<std::string, std::string> rows;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The leading tab makes cells[0] empty, so the id is cells[1], the name cells[2] and the
        // first value cells[3]. The row "\t1000\tRunner\t5" read with column 3 gives rows["1000"]
        // = "5". A row too short for the column is left out, and when an id comes twice the later
        // row wins. Callers ask for column 2 or higher, so the size check also covers cells[1].
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) {
            cells.push_back(cell);
        }
        if (cells.size() > column) {
            rows[cells[1]] = cells[column];
        }
    }
    return rows;
}

Vector3 ToVector3(const Float3& v) {
    return {v[0], v[1], v[2]};
}

// Looks at the top-level objects only, not at their children, and returns the first match or null.
// The pointer leads into the document, which must outlive it.
const SceneObjectDesc* FindRoot(const SceneDocument& level, std::string_view name) {
    for (const SceneObjectDesc& object : level.Objects) {
        if (object.Name == name) {
            return &object;
        }
    }
    return nullptr;
}

std::filesystem::path ScenePath(int level) {
    return ShippedGameMain / "Scenes" / ("Level" + std::to_string(level) + ".scene");
}

SceneDocument Committed(int level) {
    const SceneReadResult read =
        SceneFile::Read(ReadText(ScenePath(level)), ScenePath(level).string());
    EXPECT_TRUE(read.Document.has_value()) << read.Error;
    return read.Document.value_or(SceneDocument{});
}

// The level's track as the game follows it.
Spline& Track(Engine& engine, const SceneDocument& level) {
    // The spline sits on an object of the caller's engine, so the returned reference is good only
    // as long as that engine. Refresh comes after the last point, so that it works from the
    // complete list.
    Spline* spline = engine.CreateGameObject("Track")->AddComponent<Spline>();
    for (const Float3& point : FindRoot(level, "Track")->Spline->Points) {
        spline->Points.push_back(ToVector3(point));
    }
    spline->Refresh();
    return *spline;
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {
protected:
    std::string SceneName() const { return "Level" + std::to_string(GetParam()); }
    // The member hides the free function of the same name, so the call has to be qualified to
    // reach the one that takes a level number.
    std::filesystem::path ScenePath() const { return Zandrel::ScenePath(GetParam()); }
};

TEST_P(ShippedLevelTest, ReadsAndPassesTheCheckerWithNoProblem) {
    // Reads the scene directly and not through Committed, whose fallback to an empty document
    // would let the expectations below run on nothing.
    const SceneReadResult read = SceneFile::Read(ReadText(ScenePath()), ScenePath().string());
    ASSERT_TRUE(read.Document.has_value()) << read.Error;

    EXPECT_EQ(read.Document->Name, SceneName());
    EXPECT_THAT(LevelChecker::Check(*read.Document), IsEmpty());
}

// The first line where two texts differ, or empty when they are equal.
std::string FirstDifference(const std::string& made, const std::string& committed) {
    // Both texts advance one line per round, so the line number holds for both.
    std::istringstream a(made);
    std::istringstream b(committed);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return "";
        }
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(line) + ": generated \"" + (moreA ? lineA : "") +
                   "\", committed \"" + (moreB ? lineB : "") + "\"";
        }
    }
}

TEST_P(ShippedLevelTest, IsWhatTheGeneratorMakesFromItsDescription) {
    // The generated scene is compared as written text, so a change in the writer shows up here as
    // well as one in the generator. Only the first differing line is printed, not two whole
    // scenes.
    const std::string made = SceneFile::Write(LevelGenerator::Generate(Description(GetParam())));

    EXPECT_EQ(FirstDifference(made, ReadText(ScenePath())), "")
        << "run scripts/generate_levels.sh after changing a description or the generator";
}

TEST_P(ShippedLevelTest, UsesAThemeOfTheSceneThemeTable) {
    // Only the ids are used; asking for column 2 merely requires each row to reach that far.
    const auto themes = TableColumn(ShippedGameMain / "DataTables/SceneTheme.txt", 2);
    EXPECT_TRUE(themes.contains(std::to_string(Description(GetParam()).Theme)));
}

// Energy a careful player can collect before the battle line, from the shipped configuration.
TEST_P(ShippedLevelTest, OffersEnoughEnergyForAMiddleGrowthStage) {
    const auto config = TableColumn(ShippedGameMain / "Configs/DefaultConfig.txt", 3);
    // at() throws when the key is missing, which fails the test instead of counting the item as
    // worth nothing.
    const int bubble = std::stoi(config.at("Bubble.AddEnergy"));
    const int tube = std::stoi(config.at("Bubble.AddEnergyBest"));
    int gain = 0;
    for (const ItemPlacement& item : Description(GetParam()).Items) {
        // Kinds other than these two add nothing. If a bubble gave 1 and a tube 3, five bubbles
        // and two tubes would make 11, one short of the limit.
        gain += item.Count * (item.Kind == "Bubble" ? bubble : item.Kind == "Tube" ? tube : 0);
    }
    // Twice the energy of the third stage, so that a few hits still leave the player there.
    EXPECT_GE(gain, 12);
}

// Barriers throw the character back in either form, so a row of them that leaves no way
// through would knock it back until its energy runs out.
TEST_P(ShippedLevelTest, EveryRowOfBarriersLeavesAWayThrough) {
    const LevelDescription description = Description(GetParam());
    const SceneDocument level = LevelGenerator::Generate(description);
    const SceneObjectDesc* group = FindRoot(level, "Barrier");
    ASSERT_NE(group, nullptr) << "every level has barriers";
    // The character is 1 m across and steers its middle up to half a width from the edges.
    constexpr float radius = 0.5f;
    // The test treats the character as a point: the lane limits move in by its radius and each
    // barrier grows by it. A width of 6 lets the point move from -2.5 to 2.5.
    const float limit = description.Width / 2 - radius;
    // The first barrier's scale is used for all of them; index 0 is the size across the track,
    // index 2 the size along it.
    const Float3 size = group->Children.at(0).Scale;
    const float reach = size[0] / 2 + radius;
    // A good player can thread a window this wide.
    constexpr float window = 0.15f;
    std::vector<std::pair<float, float>> barriers;
    for (const ItemPlacement& item : description.Items) {
        // The kind is part of the loop condition, so other items add nothing. An item at 20 with
        // Every 5 and Count 3 gives barriers at 20, 25 and 30, all in the same lane.
        for (int i = 0; item.Kind == "Barrier" && i < item.Count; ++i) {
            barriers.emplace_back(item.At + item.Every * static_cast<float>(i), item.Lane);
        }
    }
    for (const auto& [at, lane] : barriers) {
        std::vector<std::pair<float, float>> blocked;
        for (const auto& [otherAt, otherLane] : barriers) {
            // Barriers whose middles are closer than one barrier's depth plus the character's
            // diameter are met together, as there is no room to change lanes between them. The
            // barrier itself is at distance 0 and so belongs to its own row.
            if (std::abs(otherAt - at) < size[2] + 2 * radius) {
                blocked.emplace_back(otherLane - reach, otherLane + reach);
            }
        }
        // The sweep below goes from left to right and needs the intervals in order of their left
        // ends.
        std::sort(blocked.begin(), blocked.end());
        // Everything left of open has been dealt with. With limit 2.5 and reach 1, barriers in
        // lanes -1.5 and 1 block -2.5 to -0.5 and 0 to 2. The first leaves a window of 0 and moves
        // open to -0.5, the second leaves 0.5 and moves it to 2, and the rest up to the limit is
        // 0.5 again, so widest is 0.5.
        float open = -limit;
        float widest = 0;
        for (const auto& [from, to] : blocked) {
            // Cutting from off at the limit keeps ground beyond the edge from counting as a way
            // through.
            widest = std::max(widest, std::min(from, limit) - open);
            // The maximum stops an interval that lies inside an earlier one from moving open back
            // to the left.
            open = std::max(open, to);
        }
        // The stretch right of the last barrier. It is negative when that barrier reaches past the
        // limit, and then changes nothing.
        widest = std::max(widest, limit - open);
        EXPECT_GE(widest, window) << "the barriers at " << at << " m";
    }
}

// Range leaves out its end, hence the + 1 that brings in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, LevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(ShippedLevelsTest, EveryLevelOfTheTableHasAScene) {
    for (const auto& [id, scene] : TableColumn(ShippedGameMain / "DataTables/Level.txt", 3)) {
        EXPECT_TRUE(std::filesystem::exists(ShippedGameMain / "Scenes" / (scene + ".scene")))
            << scene;
    }
}

TEST(ShippedLevelsTest, GrowLongerUseEveryFamilyAndTeachOnlyOnLevelOne) {
    std::set<std::string> kinds;
    std::set<int> themes;
    float previousLength = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        const LevelDescription description = Description(level);
        // Strictly longer than the level before; starting from 0, the first level needs a track of
        // some length too.
        EXPECT_GT(description.TrackLength(), previousLength) << "Level" << level;
        previousLength = description.TrackLength();
        themes.insert(description.Theme);
        std::set<int> dialogTypes;
        for (const ItemPlacement& item : description.Items) {
            kinds.insert(item.Kind);
            if (item.Kind == "DialogBox") {
                dialogTypes.insert(item.Type);
            }
        }
        // Level 1 must have dialog boxes of exactly the types 1 and 2. On other levels the empty
        // set means that no dialog box may be placed at all.
        const std::set<int> expected = level == 1 ? std::set<int>{1, 2} : std::set<int>{};
        EXPECT_EQ(dialogTypes, expected) << "Level" << level;
    }
    // Collected into a list so that a failure names every missing family at once.
    std::vector<std::string> unused;
    for (std::string_view group : LevelChecker::ItemGroups()) {
        if (!kinds.contains(std::string(group))) {
            unused.emplace_back(group);
        }
    }
    EXPECT_THAT(unused, IsEmpty()) << "item families no level uses";
    EXPECT_GE(themes.size(), 3u);
}

// The ride puts the character down at the pipe's far end, a pipe's length of track past its
// mouth, given as a distance along the track.
TEST(ShippedLevelsTest, WaterPipesEndTheirRideAtTheirFarEnd) {
    // Counted so that the test cannot pass just because no level has a pipe.
    int pipes = 0;
    for (int number = 1; number <= LevelCount; ++number) {
        const SceneDocument level = Committed(number);
        const SceneObjectDesc* group = FindRoot(level, "Waterpipe");
        if (group == nullptr) {
            continue;
        }
        Engine engine;
        const Spline& track = Track(engine, level);
        for (const SceneObjectDesc& pipe : group->Children) {
            ++pipes;
            const auto target =
                std::find_if(pipe.Children.begin(), pipe.Children.end(),
                             [](const auto& part) { return part.Name == "TargetZ"; });
            ASSERT_NE(target, pipe.Children.end()) << level.Name << " " << pipe.Name;
            // The pipe's position is a point in space; the nearest distance turns it into metres
            // along the track, the measure that TargetZ uses, even where the track bends.
            const float mouth = track.GetNearestDistance(ToVector3(pipe.Position));
            EXPECT_NEAR(target->Position[2], mouth + LevelGenerator::WaterpipeLength, 0.05f)
                << level.Name << " " << pipe.Name;
        }
    }
    EXPECT_GT(pipes, 0);
}

// A character that touches a gap's launchers is thrown over it at the shipped running speed:
// it is still this high when it has passed the far edge.
TEST(ShippedLevelsTest, GapsOfBothLaunchersAreClearedByTheirThrow) {
    constexpr float radius = 0.5f;
    constexpr float clearance = 0.3f;
    const float speed =
        std::stof(TableColumn(ShippedGameMain / "DataTables/Player.txt", 4).at("1000"));
    // Taken from a default-constructed player, so the test follows a change of that default.
    const float gravity = PlayerEntity().Gravity;
    std::set<std::string> launchers;
    for (int number = 1; number <= LevelCount; ++number) {
        const LevelDescription description = Description(number);
        const SceneDocument level = LevelGenerator::Generate(description);
        for (const TrackGap& gap : description.Gaps) {
            launchers.insert(gap.Launcher);
            // The first launcher of the gap's kind gives the depth for every gap of that kind in
            // the level.
            const SceneObjectDesc& launcher = FindRoot(level, gap.Launcher)->Children.at(0);
            const float depth = launcher.Collider->Size[2] * launcher.Scale[2];
            // The character's middle at the moment its front touches the near side of the
            // launcher. A gap at 10 with a lead of 1 and a depth of 1 gives 10 - 1 - 0.5 - 0.5 =
            // 8.
            const float takeOff = gap.At - LevelGenerator::GapLaunchLead - depth / 2 - radius;
            // The flight lasts until the character's back has passed the far edge. If that gap is
            // 4 long, the way is 14.5 - 8 = 6.5, which takes 0.65 s at a speed of 10.
            const float t = (gap.At + gap.Length + radius - takeOff) / speed;
            // Height of a throw under constant gravity. With a jump speed of 5 and gravity 10,
            // those 0.65 s give 3.25 - 2.11 = 1.14, well over the clearance.
            const float height = PlayerEntity::JumpSpeed * t - gravity * t * t / 2;
            EXPECT_GE(height, clearance) << description.Name << ": the gap at " << gap.At << " m";
        }
    }
    // Both launchers must occur, and no third one may, or the arithmetic above would not have
    // covered both throws.
    EXPECT_EQ(launchers, (std::set<std::string>{"Fan", "Spring"}));
}

// Whether the object or one below it is a trigger on the "Boundary" layer.
bool HasBoundary(const SceneObjectDesc& object) {
    // The collider is optional and has to be tested before its Trigger is read.
    if (object.Layer == Constant::Layer::BoundaryLayerId() && object.Collider &&
        object.Collider->Trigger) {
        return true;
    }
    return std::any_of(object.Children.begin(), object.Children.end(), HasBoundary);
}

// What the game can do, some level shows: dead volumes to fall into, and a junction that the
// character's track root takes, leading round a fork and back to the end of the track.
TEST(ShippedLevelsTest, SomeLevelsHaveBoundariesAndAJunctionTheRunnerTakes) {
    int bounded = 0;
    int forked = 0;
    for (int number = 1; number <= LevelCount; ++number) {
        const SceneDocument level = Committed(number);
        // Adds at most 1 per level, so this counts levels and not dead volumes.
        bounded += std::any_of(level.Objects.begin(), level.Objects.end(), HasBoundary) ? 1 : 0;
        if (FindRoot(level, "Track")->Spline->Connections.empty()) {
            continue;
        }
        ++forked;
        Engine engine;
        // The scene has to be in the engine before the track can be found by its tag.
        SceneFile::Instantiate(level, engine, *engine.CreateScene(level.Name));
        Spline* track = engine.FindActiveObjectWithTag("Track")->GetComponent<Spline>();
        GameObject* runner = engine.CreateGameObject("Runner");
        auto* follower = runner->AddComponent<SplineFollower>();
        follower->spline = track;
        follower->PathSelector = runner->AddComponent<SplinePathSelector>();
        follower->Speed = 8;
        follower->Play();
        bool turnedOff = false;
        // Each frame of 0.02 s at speed 8 covers 0.16 m. The bound ends the loop for a follower
        // that never arrives, and its extra 50 m leave room for a way round that is longer than
        // the stretch it replaces.
        for (float run = 0; run < track->Length() + 50 && !follower->AtEnd(); run += 8 * 0.02f) {
            engine.RunFrames(1, 0.02f);
            // Remembered, because at the end of the run the follower must be back on the main
            // track and the detour no longer shows.
            turnedOff = turnedOff || follower->spline != track;
        }
        EXPECT_TRUE(turnedOff) << level.Name;
        EXPECT_EQ(follower->spline, track) << level.Name;
        // Compared exactly: the follower has to stop on the end and not a part of a step past it.
        EXPECT_EQ(follower->Position, track->Length()) << level.Name;
    }
    // Without these minimums the test would pass with no fork at all, as the loop skips levels
    // without connections.
    EXPECT_GE(bounded, 2);
    EXPECT_GE(forked, 1);
}

}  // namespace
}  // namespace Zandrel
