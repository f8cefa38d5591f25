/*
 * Checks how TrackSurvey turns a scene's colliders into a list of items ordered by distance along
 * a spline, and how Refresh updates their Live marks within a stretch of track. The fixture reads
 * a scene from JSON text, loads the energy values that decide the items' worth, and hands the
 * refreshed spline to each survey. Tests then switch objects off and compare marks by index, so
 * the order box, bubble, barrier, tube, fence is relied on throughout. The last test swaps in a
 * curved track, where a straight item's extent has to be measured against the bend.
 */
#include "app/TrackSurvey.h"

#include <gtest/gtest.h>

#include <string>

#include "data/GameDataFixture.h"
#include "flow/GameComponents.h"
#include "items/SceneDialog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/ConfigManager.h"
#include "platform/spline/Spline.h"

namespace Zandrel {
namespace {

// A straight track along z, so an item's distance is its z and its lateral its x. Items carry
// the colliders the level generator gives them.
constexpr const char* FixtureTrack = R"({
  "format": "zandrel-scene", "version": 1, "name": "Fixture",
  "objects": [
    {"name": "Track", "tag": "Track",
     "components": {"spline": {"points": [[0, 0, 0], [0, 0, 100]]}}},
    {"name": "Barrier", "children": [
      {"name": "Barrier 1", "position": [-1.5, 0.6, 28], "scale": [1.8, 1.2, 0.5],
       "components": {"collider": {"trigger": true}}},
      {"name": "Beside another road", "position": [14, 0.6, 50], "scale": [1.8, 1.2, 0.5],
       "components": {"collider": {"trigger": true}}},
      {"name": "Past the end", "position": [0, 0.6, 104], "scale": [1.8, 1.2, 0.5],
       "components": {"collider": {"trigger": true}}}]},
    {"name": "Tube", "children": [
      {"name": "Tube 1", "position": [0, 1, 30],
       "components": {"collider": {"type": "capsule", "radius": 0.35, "height": 1.5,
                                   "trigger": true}}}]},
    {"name": "Bubble", "children": [
      {"name": "Bubble 1", "position": [1.5, 1, 20], "scale": [0.9, 0.9, 0.9],
       "components": {"collider": {"type": "sphere", "trigger": true}}}]},
    {"name": "IronFence", "children": [
      {"name": "Turned across the way", "position": [1, 1.1, 60], "rotation": [0, 90, 0],
       "scale": [2.2, 2.2, 0.2], "components": {"collider": {"trigger": true}}}]},
    {"name": "Warningbar", "children": [
      {"name": "Warningbar 1", "position": [0, 0.03, 40], "scale": [6, 0.06, 0.5],
       "components": {"collider": {"trigger": true}}}]},
    {"name": "Spring", "children": [
      {"name": "Without a collider", "position": [0, 0, 70]}]},
    {"name": "DialogBox", "children": [
      {"name": "DialogBox1", "position": [0, 0.8, 10], "scale": [6, 1.6, 0.15],
       "components": {"collider": {"trigger": true}}}]}
  ]
})";

// These values surface as Worth in the survey: 1 for the bubble, 3 for the tube, and 3 doubled to
// 6 for the barrier and the fence.
constexpr const char* Config =
    "\tBubble.SubEnergy\tbarrier\t3\n"
    "\tBubble.AddEnergy\tbubble\t1\n"
    "\tBubble.AddEnergyBest\ttube\t3\n"
    "\tBubble.SubEnergyMagma\tmagma\t1\n";

class TrackSurveyTest : public TestSupport::GameDataFixture {
protected:
    // The steps build on each other: the hub is created before the configuration is loaded through
    // GameEntry, and the scene is made active before objects are looked up by name. SceneDialog is
    // added in code because the scene text gives the box only a collider. The spline is refreshed
    // last, ready for the surveys.
    void SetUp() override {
        GameDataFixture::SetUp();
        CreateHub();
        std::string error;
        ASSERT_TRUE(GameEntry::Config().LoadConfig(Config, "Config.txt", error)) << error;
        SceneReadResult read = SceneFile::Read(FixtureTrack, "Fixture.scene");
        ASSERT_TRUE(read.Document) << read.Error;
        m_scene = m_engine.CreateScene("Fixture");
        SceneFile::Instantiate(*read.Document, m_engine, *m_scene);
        m_engine.SetActiveScene(m_scene);
        FindChildByChild(m_engine.FindActiveObject("DialogBox"), "DialogBox1")
            ->AddComponent<SceneDialog>();
        m_spline = m_engine.FindActiveObject("Track")->GetComponent<Spline>();
        ASSERT_NE(m_spline, nullptr);
        m_spline->Refresh();
    }

    // Undoes SetUp in reverse: the components go before the base fixture they were created on top
    // of.
    void TearDown() override {
        GameComponents::Destroy();
        GameDataFixture::TearDown();
    }

    Engine m_engine;
    // Both pointers refer to objects made through m_engine and are not deleted here.
    Scene* m_scene = nullptr;
    Spline* m_spline = nullptr;
};

TEST_F(TrackSurveyTest, FindsTheItemsBesideTheRoadInOrderWithTheirRolesAndColliders) {
    // Five of the nine placed children come back. Those left out are the one 14 m aside, the one
    // at 104 m on a 100 m track, the Warningbar and the one without a collider.
    const TrackSurvey survey(*m_spline, 3);
    const std::vector<TrackItem>& items = survey.Items();

    struct Expected {
        ItemRole role;
        float worth, distance, lateral, halfWidth, halfDepth;
    };
    // Half sizes come from the collider times the scale: the barrier's 1.8 by 0.5 gives 0.9 and
    // 0.25, the bubble's 0.9 across gives 0.45. The fence is turned by 90 degrees, so its 2.2 m
    // length lies along the track as a half depth of 1.1 and its 0.2 m thickness becomes a half
    // width of 0.1.
    const Expected expected[] = {
        {ItemRole::Release, 0, 10, 0, 3, 0.075f},
        {ItemRole::Gain, 1, 20, 1.5f, 0.45f, 0.45f},
        // A knock-back brings the character back to it: its loss counts twice.
        {ItemRole::Harm, 6, 28, -1.5f, 0.9f, 0.25f},
        {ItemRole::Gain, 3, 30, 0, 0.35f, 0.35f},
        {ItemRole::BodyHarm, 6, 60, 1, 0.1f, 1.1f},
    };
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Role, expected[i].role);
        EXPECT_FLOAT_EQ(items[i].Worth, expected[i].worth);
        EXPECT_NEAR(items[i].Distance, expected[i].distance, 1e-3f);
        EXPECT_NEAR(items[i].Lateral, expected[i].lateral, 1e-3f);
        EXPECT_NEAR(items[i].HalfWidth, expected[i].halfWidth, 1e-3f);
        EXPECT_NEAR(items[i].HalfDepth, expected[i].halfDepth, 1e-3f);
        EXPECT_TRUE(items[i].Live);
    }
}

TEST_F(TrackSurveyTest, ItemsTakenOrGoneAreNoLongerLive) {
    TrackSurvey survey(*m_spline, 3);
    // Two ways of dropping out are covered: the bubble's object is deactivated, while the box is
    // told through its SceneDialog.
    FindChildByChild(m_engine.FindActiveObject("Bubble"), "Bubble 1")->SetActive(false);
    FindChildByChild(m_engine.FindActiveObject("DialogBox"), "DialogBox1")
        ->GetComponent<SceneDialog>()
        ->IOnSetActive({});
    // The marks are brought up to date by Refresh, here over the whole 100 m of track.
    survey.Refresh(0, 100);

    std::vector<bool> live;
    for (const TrackItem& item : survey.Items()) {
        live.push_back(item.Live);
    }
    EXPECT_EQ(live, (std::vector<bool>{false, false, true, true, true}));
}

TEST_F(TrackSurveyTest, TheLookStartsAfterTheItemsWhollyBehindAndTellsTheLastBoxAmongThem) {
    TrackSurvey survey(*m_spline, 3);
    // The result is the index of the first item the look has to consider, so 0 means that nothing
    // lies wholly behind the start.
    EXPECT_EQ(survey.Refresh(0, 100), 0u);
    EXPECT_TRUE(survey.HoldBefore(0));
    // The box at 10 m and the bubble at 20 m end well before 25 m; the longest item reaches
    // 1.1 m either way of its middle.
    EXPECT_EQ(survey.Refresh(25, 100), 2u);
    // Before item 2 stands the box at index 0, which is still live, and the answer is false.
    // Before item 0 there is no box at all, which gave true above.
    EXPECT_FALSE(survey.HoldBefore(2));
}

TEST_F(TrackSurveyTest, ItemsOutsideTheLookKeepTheirMarks) {
    TrackSurvey survey(*m_spline, 3);
    GameObject* bubble = FindChildByChild(m_engine.FindActiveObject("Bubble"), "Bubble 1");
    bubble->SetActive(false);
    // The bubble's middle lies 20 m along, half a metre deep.
    survey.Refresh(21, 100);
    EXPECT_TRUE(survey.Items()[1].Live);
    survey.Refresh(0, 19);
    EXPECT_TRUE(survey.Items()[1].Live);
    survey.Refresh(20.4f, 21);
    EXPECT_FALSE(survey.Items()[1].Live);
}

TEST_F(TrackSurveyTest, ALongItemIsLookedAtWhileItReachesPastTheLook) {
    TrackSurvey survey(*m_spline, 3);
    FindChildByChild(m_engine.FindActiveObject("IronFence"), "Turned across the way")
        ->SetActive(false);
    // Its middle lies 60 m along, more than a metre before the look, and it reaches to 61.1 m.
    survey.Refresh(61.05f, 100);
    // The fence is the last of the five items. Its middle is 1.05 m behind the start, which is
    // still within its half depth of 1.1 m.
    EXPECT_FALSE(survey.Items()[4].Live);
}

// A quarter circle of radius 10 to the right, from the origin heading +z.
constexpr const char* CurvedTrack = R"({
  "format": "zandrel-scene", "version": 1, "name": "Curve",
  "objects": [
    {"name": "Track", "tag": "Track", "components": {"spline": {"points": [
      [0, 0, 0], [0.76, 0, 3.83], [2.93, 0, 7.07], [6.17, 0, 9.24], [10, 0, 10]]}}},
    {"name": "Magma", "children": [
      {"name": "Straight on a bend", "position": [2.93, 0.5, 7.07], "rotation": [0, 45, 0],
       "scale": [1, 1, 4], "components": {"collider": {"trigger": true}}}]}
  ]
})";

// The item sits halfway round the quarter circle, turned by 45 degrees so that its 4 m length runs
// along the tangent there.
TEST_F(TrackSurveyTest, OnABendAStraightItemReachesFurtherOutAtItsEnds) {
    // Switches off the straight fixture's objects, so that the survey finds the Magma item alone.
    for (GameObject* root : m_scene->RootObjects()) {
        root->SetActive(false);
    }
    SceneReadResult read = SceneFile::Read(CurvedTrack, "Curve.scene");
    ASSERT_TRUE(read.Document) << read.Error;
    Scene* scene = m_engine.CreateScene("Curve");
    SceneFile::Instantiate(*read.Document, m_engine, *scene);
    Spline* curve = nullptr;
    // Looks through the new scene's own roots, since the fixture scene also has an object called
    // Track.
    for (GameObject* root : scene->RootObjects()) {
        if (root->Name() == "Track") {
            curve = root->GetComponent<Spline>();
        }
    }
    ASSERT_NE(curve, nullptr);
    curve->Refresh();

    const TrackSurvey survey(*curve, 3);
    ASSERT_EQ(survey.Items().size(), 1u);
    const TrackItem& magma = survey.Items()[0];
    // Its ends stand 2 m either side of its middle, where the bend has turned 0.2 m away.
    EXPECT_NEAR(magma.HalfWidth, 0.5f + 0.1f, 0.03f);
    EXPECT_NEAR(magma.Lateral, -0.1f, 0.03f) << "its ends lie outside the bend, to the left";
    // Depth is measured along the curve, where an inner corner lies slightly further than 2 m from
    // the middle: 10 * atan(2 / 9.5) is about 2.07, inside the tolerance.
    EXPECT_NEAR(magma.HalfDepth, 2, 0.1f);
}

}  // namespace
}  // namespace Zandrel
