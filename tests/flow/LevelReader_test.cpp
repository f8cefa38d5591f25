#include "flow/LevelReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "items/CameraFollower.h"
#include "items/SceneBarrier.h"
#include "items/SceneBattleLine.h"
#include "items/SceneBoss.h"
#include "items/SceneDialog.h"
#include "items/SceneEndLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TextMesh.h"
#include "platform/spline/Spline.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// A level as small as the contract allows, every root inactive as authors may leave them.
constexpr const char* FixtureScene = R"({
  "format": "zandrel-scene", "version": 1, "name": "Fixture",
  "objects": [
    {"name": "Camera", "tag": "CameraFollower", "active": false},
    {"name": "Light", "active": false, "components": {"light": {"color": "#FFFFFF"}}},
    {"name": "Track", "tag": "Track", "active": false,
     "components": {"spline": {"points": [[0, 0, 0], [0, 0, 50]]}}},
    {"name": "Barrier", "active": false, "children": [
      {"name": "b1"}, {"name": "b2"}, {"name": "b3", "children": [{"name": "nested"}]}]},
    {"name": "DialogBox", "active": false, "children": [{"name": "d1"}, {"name": "d2"}]},
    {"name": "END", "active": false, "position": [0, 0, 60], "children": [
      {"name": "EndLine"}, {"name": "BattleLine"}, {"name": "Boss1"},
      {"name": "Deco", "children": [{"name": "Deep", "children": [{"name": "Slice"}]}]},
      {"name": "Stand", "children": [{"name": "NumList", "position": [0, 1, 2], "children": [
        {"name": "Label", "components": {"text": {"text": "x1.0", "size": 2}}}]}]}
    ]}
  ]
})";

class LevelReaderTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CreateHub();
        SceneReadResult read = SceneFile::Read(FixtureScene, "Fixture.scene");
        ASSERT_TRUE(read.Document) << read.Error;
        Scene* scene = m_engine.CreateScene("Fixture");
        SceneFile::Instantiate(*read.Document, m_engine, *scene);
        m_engine.SetActiveScene(scene);
    }

    void TearDown() override {
        GameEntry::Destroy();
        GameDataFixture::TearDown();
    }

    template <typename T>
    size_t CountOf(const char* name) const {
        GameObject* object = m_engine.FindActiveObject(name);
        return object ? object->GetComponents<T>().size() : 0;
    }

    Engine m_engine;
};

TEST_F(LevelReaderTest, BindsTheNamedObjectsOfAnInactiveScene) {
    LevelReader::init();
    LevelReader* reader = LevelReader::instance();
    ASSERT_NE(reader, nullptr);

    ASSERT_NE(reader->spline(), nullptr);
    EXPECT_FLOAT_EQ(reader->spline()->Length(), 50);
    EXPECT_NE(reader->cameraFollower(), nullptr);
    EXPECT_EQ(reader->LightTransform(), m_engine.FindActiveObject("Light")->transform());
    EXPECT_EQ(reader->Slice(), m_engine.FindActiveObject("Slice")->transform());
    EXPECT_EQ(CountOf<SceneEndLine>("EndLine"), 1u);
    EXPECT_EQ(CountOf<SceneBattleLine>("BattleLine"), 1u);
    EXPECT_EQ(CountOf<SceneBoss>("Boss1"), 1u);
    for (const char* barrier : {"b1", "b2", "b3"}) {
        EXPECT_EQ(CountOf<SceneBarrier>(barrier), 1u) << barrier;
    }
    EXPECT_EQ(CountOf<SceneBarrier>("nested"), 0u);
    // A fresh record plays level 1: the tutorial's dialog boxes are bound.
    EXPECT_EQ(CountOf<SceneDialog>("d1"), 1u);
}

TEST_F(LevelReaderTest, DialogBoxesAreOnlyBoundOnTheFirstLevel) {
    GameEntry::User().Data().LevelIndex = 2;
    LevelReader::init();
    EXPECT_EQ(CountOf<SceneDialog>("d1"), 0u);
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 1u);
}

TEST_F(LevelReaderTest, ASecondInitBindsNothingTwice) {
    LevelReader::init();
    LevelReader* reader = LevelReader::instance();
    LevelReader::init();
    EXPECT_EQ(LevelReader::instance(), reader);
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 1u);
    EXPECT_EQ(m_engine.FindActiveObject("NumList")->transform()->ChildCount(), 100u);
}

TEST_F(LevelReaderTest, MultiplierLabelsStandEveryOneAndAHalfUnits) {
    LevelReader::init();
    Transform* list = m_engine.FindActiveObject("NumList")->transform();
    ASSERT_EQ(list->ChildCount(), 100u);
    Vector3 origin = list->GetChild(0)->Position();
    EXPECT_EQ(list->GetChild(0)->gameObject()->GetComponent<TextMesh>()->Text, "x1.0");
    struct Case {
        size_t k;
        const char* text;
    };
    for (Case c : {Case{1, "x1.1"}, Case{2, "x1.2"}, Case{10, "x2.0"}, Case{99, "x10.9"}}) {
        Transform* label = list->GetChild(c.k);
        const TextMesh* text = label->gameObject()->GetComponent<TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text, c.text) << c.k;
        EXPECT_FLOAT_EQ(text->Size, 2);
        EXPECT_NEAR(label->Position().z - origin.z, 1.5f * static_cast<float>(c.k), 1e-3f);
        EXPECT_FLOAT_EQ(label->Position().y, origin.y);
    }
}

struct RefusalCase {
    const char* name;
    std::function<void(Engine&)> breakLevel;
    const char* reason;
};

class LevelReaderRefusalTest : public LevelReaderTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LevelReaderRefusalTest, RefusesALevelItCannotPlayNamingTheSceneAndWhy) {
    GetParam().breakLevel(m_engine);
    m_engine.Tick(0.02f);
    TestSupport::LogCapture log;
    LevelReader::init();
    const std::string problem = LevelReader::instance()->Problem();
    EXPECT_NE(problem.find("The level scene 'Assets/GameMain/Scenes/Fixture.scene' "),
              std::string::npos)
        << problem;
    EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
    EXPECT_TRUE(log.Contains(LogLevel::Error, problem));
    EXPECT_EQ(LevelReader::instance()->spline(), nullptr);
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 0u);
}

GameObject* RootNamed(Engine& engine, std::string_view name) {
    for (GameObject* root : engine.ActiveScene()->RootObjects()) {
        if (root->Name() == name) {
            return root;
        }
    }
    return nullptr;
}

Spline* Track(Engine& engine) {
    return RootNamed(engine, "Track")->GetComponent<Spline>();
}

const RefusalCase RefusalCases[] = {
    {"NoEnd", [](Engine& e) { e.Destroy(RootNamed(e, "END")); }, "has no \"END\""},
    {"FarTrackPoint",
     [](Engine& e) {
         Track(e)->Points[1] = {0, 0, 1e7f};
     },
     "has a track the game cannot build: the curve is 10000000 units long"},
    {"TrackScaledUp",
     [](Engine& e) {
         RootNamed(e, "Track")->transform()->SetLocalScale({1000, 1000, 1000});
     },
     "the curve is 50000 units long"},
    {"NoSpline", [](Engine& e) { e.Destroy(Track(e)); }, "has a track without a spline"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelReaderRefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelReaderTest, ABoundLevelHasNoProblem) {
    LevelReader::init();
    EXPECT_EQ(LevelReader::instance()->Problem(), "");
}

TEST(FindChildByChildSliceTest, ADirectChildWinsOverAnEarlierDeeperOne) {
    Engine engine;
    GameObject* end = engine.CreateGameObject("END");
    GameObject* first = engine.CreateGameObject("First", end->transform());
    GameObject* deep = engine.CreateGameObject("Slice", first->transform());
    GameObject* direct = engine.CreateGameObject("Slice", end->transform());
    EXPECT_EQ(FindChildByChild(end, "Slice"), direct);
    engine.Destroy(direct);
    engine.Tick(0.02f);
    EXPECT_EQ(FindChildByChild(end, "Slice"), deep);
}

}  // namespace
}  // namespace Zandrel
