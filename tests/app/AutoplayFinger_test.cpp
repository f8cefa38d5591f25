#include "app/AutoplayFinger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataFixture.h"
#include "flow/LevelReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/spline/SplineFollower.h"
#include "platform/touch/TouchInput.h"

namespace Zandrel {
namespace {

// A straight track along z, so an item's distance is its z and its lane its x.
constexpr const char* FixtureTrack = R"({
  "format": "zandrel-scene", "version": 1, "name": "Fixture",
  "objects": [
    {"name": "Camera", "tag": "CameraFollower"},
    {"name": "Light"},
    {"name": "Track", "tag": "Track",
     "components": {"spline": {"points": [[0, 0, 0], [0, 0, 100]]}}},
    {"name": "END", "position": [0, 0, 100], "children": [{"name": "NumList", "children": [
      {"name": "Num", "components": {"text": {"text": "x1.0"}}}]}]}
  ]
})";

// Where the finger starts: the middle of the 720 pixel wide screen.
constexpr float MiddleX = 360;
// The finger drags 90 pixels per unit of lane and closes half the gap in a frame.
constexpr float PixelsPerLaneFrame = 45;

struct ItemAt {
    const char* Family;
    float Distance;
    float Lane;
};

// The finger on a fixture track, with a player root it reads as a level's would be.
class AutoplayFingerTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CreateHub();
        SceneReadResult read = SceneFile::Read(FixtureTrack, "Fixture.scene");
        ASSERT_TRUE(read.Document) << read.Error;
        Scene* scene = m_engine.CreateScene("Fixture");
        SceneFile::Instantiate(*read.Document, m_engine, *scene);
        m_engine.SetActiveScene(scene);
        GameObject* root = m_engine.CreateGameObject("PlayerRoot");
        m_follower = root->AddComponent<SplineFollower>();
        m_node = m_engine.CreateGameObject("EmptyNode", root->transform())->transform();
        m_engine.Touch().OnFingerDown([this](const Finger&) { m_events.push_back("down"); });
        m_engine.Touch().OnFingerUp([this](const Finger&) { m_events.push_back("up"); });
    }

    void TearDown() override {
        GameEntry::Destroy();
        GameDataFixture::TearDown();
    }

    // Puts the items on the track; the level is then read as a loaded level would be.
    void Lay(const std::vector<ItemAt>& items) {
        for (const ItemAt& item : items) {
            GameObject* group = m_engine.FindActiveObject(item.Family);
            if (!group) {
                group = m_engine.CreateGameObject(item.Family);
            }
            m_engine.CreateGameObject("Item", group->transform())
                ->transform()
                ->SetPosition({item.Lane, 0, item.Distance});
        }
        EXPECT_EQ(LevelReader::init(), std::nullopt) << "the fixture level must be playable";
    }

    // One decision of the finger, with the player at this distance in this lane.
    void Frame(float distance, float lane) {
        m_follower->Position = distance;
        m_node->SetLocalPosition({lane, 0, 0});
        m_finger.Frame(m_engine);
        m_engine.Touch().DispatchPending();
    }

    // The lane the finger steers toward from the given one: the first frame puts it down,
    // the second drags.
    float SteeredLane(float distance, float lane) {
        Frame(distance, lane);
        Frame(distance, lane);
        const std::vector<Finger>& fingers = m_engine.Touch().Fingers();
        EXPECT_EQ(fingers.size(), 1u);
        return fingers.empty()
                   ? lane
                   : lane + (fingers[0].ScreenPosition.x - MiddleX) / PixelsPerLaneFrame;
    }

    Engine m_engine;
    SplineFollower* m_follower = nullptr;
    Transform* m_node = nullptr;
    AutoplayFinger m_finger;
    std::vector<std::string> m_events;
};

// The player stands at distance 10 in the middle lane; the chosen lane lies in [Low, High].
struct LaneCase {
    const char* Name;
    std::vector<ItemAt> Items;
    float Low;
    float High;
};

class AutoplayFingerLaneTest : public AutoplayFingerTest,
                               public ::testing::WithParamInterface<LaneCase> {};

TEST_P(AutoplayFingerLaneTest, SteersToTheLaneWorthMostAhead) {
    Lay(GetParam().Items);
    float lane = SteeredLane(10, 0);
    EXPECT_GE(lane, GetParam().Low - 1e-3f);
    EXPECT_LE(lane, GetParam().High + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, AutoplayFingerLaneTest,
    ::testing::Values(
        LaneCase{"NothingAheadKeepsTheLane", {}, 0, 0},
        // The nearest lane that still reaches them.
        LaneCase{"BubblesOnTheRight", {{"Bubble", 14, 1.5f}, {"Bubble", 16, 1.5f}}, 0.8f, 0.8f},
        LaneCase{
            "ATubeOutweighsABubble", {{"Bubble", 15, 1.5f}, {"Tube", 15, -1.5f}}, -1.8f, -0.8f},
        // Round the side with more room, clear of its reach.
        LaneCase{"ABarrierIsPassedBy", {{"Barrier", 15, 0.4f}}, -1, -1},
        // Every lane that reaches the bubble is in the fence's reach too.
        LaneCase{"AFenceOutweighsTheBubbleBesideIt",
                 {{"Bubble", 15, 0.4f}, {"FireFence", 15, 0.8f}},
                 -1.8f,
                 -0.6f},
        LaneCase{"ItemsBehindAreLeft", {{"Bubble", 9, 1.5f}, {"Tube", 8, -1.5f}}, 0, 0},
        LaneCase{"ItemsPastTheLookAheadWait", {{"Tube", 30, 1.5f}}, 0, 0},
        // It lifts the finger for these instead.
        LaneCase{"ObstaclesOnlyForTheBodyAreNotSteeredAround",
                 {{"IronFence", 15, 0}, {"Pricks", 16, 0}},
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The finger is down with the player at distance 0, then the player reaches distance 10 in
// the middle lane.
struct LiftCase {
    const char* Name;
    ItemAt Item;
    bool Lifts;
};

class AutoplayFingerLiftTest : public AutoplayFingerTest,
                               public ::testing::WithParamInterface<LiftCase> {};

TEST_P(AutoplayFingerLiftTest, LiftsJustBeforeWhatHurtsOnlyTheBody) {
    Lay({GetParam().Item});
    Frame(0, 0);
    ASSERT_EQ(m_events, std::vector<std::string>{"down"});
    Frame(10, 0);
    const std::vector<std::string> lifted{"down", "up"};
    EXPECT_EQ(m_events == lifted, GetParam().Lifts);
    EXPECT_EQ(m_engine.Touch().Fingers().empty(), GetParam().Lifts);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, AutoplayFingerLiftTest,
    ::testing::Values(LiftCase{"IronFenceJustAhead", {"IronFence", 12, 0}, true},
                      LiftCase{"PricksJustAhead", {"Pricks", 11, 0.5f}, true},
                      LiftCase{"IronFenceStillBeingPassed", {"IronFence", 9.5f, 0}, true},
                      LiftCase{"IronFenceInAnotherLane", {"IronFence", 12, 1.6f}, false},
                      LiftCase{"IronFenceFurtherAhead", {"IronFence", 14, 0}, false},
                      LiftCase{"IronFencePassed", {"IronFence", 8.5f, 0}, false},
                      LiftCase{"BarrierHurtsEitherForm", {"Barrier", 12, 0}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoplayFingerTest, PressesAgainOncePastTheObstacle) {
    Lay({{"IronFence", 12, 0}});
    Frame(0, 0);
    Frame(10, 0);
    Frame(11.5f, 0);
    Frame(13.5f, 0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"down", "up", "down"}));
}

}  // namespace
}  // namespace Zandrel
