/*
 * Reads a small scene from JSON, makes it the engine's active scene and checks what
 * LevelReader::init binds in it. On success init returns an empty optional, and the tests then
 * count the components it added and inspect the multiplier labels it copied. On failure it returns
 * a reason, and the tests check that nothing was bound. Damage to the scene has to happen between
 * SetUp, which creates the objects, and the call to init, which examines them.
 */
#include "flow/LevelReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "flow/GameComponents.h"
#include "items/CameraFollower.h"
#include "items/SceneBarrier.h"
#include "items/SceneBattleLine.h"
#include "items/SceneBoss.h"
#include "items/SceneDialog.h"
#include "items/SceneEndLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/MeshRenderer.h"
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
        {"name": "Label", "tag": "Finish", "scale": [2, 2, 2],
         "components": {"text": {"text": "x1.0", "size": 2}, "mesh": {"kind": "plane"}},
         "children": [{"name": "Glow", "components": {"mesh": {"kind": "sphere"}}}]}]}]}
    ]}
  ]
})";

class LevelReaderTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CreateHub();
        SceneReadResult read = SceneFile::Read(FixtureScene, "Fixture.scene");
        // The document is dereferenced below, so a parse error has to stop SetUp here. A fatal
        // failure in SetUp also keeps the test body from running, and read.Error then explains
        // why.
        ASSERT_TRUE(read.Document) << read.Error;
        Scene* scene = m_engine.CreateScene("Fixture");
        SceneFile::Instantiate(*read.Document, m_engine, *scene);
        // init is given no scene, and the helpers that walk the root objects ask the engine for
        // its active one, so this must come before either is used.
        m_engine.SetActiveScene(scene);
    }

    void TearDown() override {
        GameComponents::Destroy();
        GameDataFixture::TearDown();
    }

    // Counts the components of type T on the active object with this name. A failed lookup also
    // gives 0, so an expected 0 proves little alone; the tests for dialogs and repeated init pair
    // it with a count that must be 1 or compare with a known object.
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
    // The fixture's two points lie at z 0 and z 50 and the track is not scaled.
    EXPECT_FLOAT_EQ(reader->spline()->Length(), 50);
    EXPECT_NE(reader->cameraFollower(), nullptr);
    // The fixture declares its roots inactive, so finding objects by active name here also shows
    // that init has switched them on.
    EXPECT_EQ(reader->LightTransform(), m_engine.FindActiveObject("Light")->transform());
    EXPECT_EQ(reader->Slice(), m_engine.FindActiveObject("Slice")->transform());
    EXPECT_EQ(CountOf<SceneEndLine>("EndLine"), 1u);
    EXPECT_EQ(CountOf<SceneBattleLine>("BattleLine"), 1u);
    EXPECT_EQ(CountOf<SceneBoss>("Boss1"), 1u);
    for (const char* barrier : {"b1", "b2", "b3"}) {
        EXPECT_EQ(CountOf<SceneBarrier>(barrier), 1u) << barrier;
    }
    // "nested" is a child of b3, not of Barrier: the component goes to the direct children of the
    // group and no deeper.
    EXPECT_EQ(CountOf<SceneBarrier>("nested"), 0u);
    // A fresh record plays level 1: the tutorial's dialog boxes are bound.
    EXPECT_EQ(CountOf<SceneDialog>("d1"), 1u);
}

TEST_F(LevelReaderTest, DialogBoxesAreOnlyBoundOnTheFirstLevel) {
    // Must be set before init, which decides during the call whether to bind the dialog boxes.
    GameEntry::User().Data().LevelIndex = 2;
    LevelReader::init();
    EXPECT_EQ(CountOf<SceneDialog>("d1"), 0u);
    // Shows that init did bind the level, so the 0 above comes from the level number and not from
    // a refusal.
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 1u);
}

TEST_F(LevelReaderTest, ASecondInitBindsNothingTwice) {
    LevelReader::init();
    LevelReader* reader = LevelReader::instance();
    LevelReader::init();
    EXPECT_EQ(LevelReader::instance(), reader);
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 1u);
    // The template stays in the list as label 0 and 99 copies join it, which makes 100. A second
    // round of copying would push the count higher.
    EXPECT_EQ(m_engine.FindActiveObject("NumList")->transform()->ChildCount(), 100u);
}

TEST_F(LevelReaderTest, MultiplierLabelsStandEveryOneAndAHalfUnits) {
    LevelReader::init();
    Transform* list = m_engine.FindActiveObject("NumList")->transform();
    ASSERT_EQ(list->ChildCount(), 100u);
    // Offsets are measured from label 0, so the expected values do not depend on where END or
    // NumList stands in the level.
    Vector3 origin = list->GetChild(0)->Position();
    EXPECT_EQ(list->GetChild(0)->gameObject()->GetComponent<TextMesh>()->Text, "x1.0");
    struct Case {
        size_t k;
        const char* text;
    };
    // Label k shows 1.0 + 0.1 * k and stands 1.5 * k units along z. For k = 10 that is "x2.0" at
    // 15 units, and for the last one, k = 99, "x10.9" at 148.5 units.
    for (Case c : {Case{1, "x1.1"}, Case{2, "x1.2"}, Case{10, "x2.0"}, Case{99, "x10.9"}}) {
        Transform* label = list->GetChild(c.k);
        const TextMesh* text = label->gameObject()->GetComponent<TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text, c.text) << c.k;
        EXPECT_FLOAT_EQ(text->Size, 2);
        // Subtracting two world positions can lose the low bits of a float, hence a tolerance
        // instead of an exact match.
        EXPECT_NEAR(label->Position().z - origin.z, 1.5f * static_cast<float>(c.k), 1e-3f);
        EXPECT_FLOAT_EQ(label->Position().y, origin.y);
    }
}

TEST_F(LevelReaderTest, MultiplierLabelsAreCopiesOfTheTemplate) {
    LevelReader::init();
    Transform* list = m_engine.FindActiveObject("NumList")->transform();
    ASSERT_EQ(list->ChildCount(), 100u);
    // Label 0 is the template itself and would prove nothing, so the first and the last copy are
    // examined.
    for (size_t k : {size_t{1}, size_t{99}}) {
        SCOPED_TRACE(k);
        GameObject* label = list->GetChild(k)->gameObject();
        EXPECT_EQ(label->Name(), "Label");
        EXPECT_EQ(label->Tag(), "Finish");
        EXPECT_FLOAT_EQ(label->transform()->LocalScale().x, 2);
        ASSERT_NE(label->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(label->GetComponent<MeshRenderer>()->Kind, MeshKind::Plane);
        // The copy has to reach below the label: Glow is a child with a mesh of its own, and its
        // sphere must not be confused with the label's plane.
        Transform* glow = label->transform()->Find("Glow");
        ASSERT_NE(glow, nullptr);
        ASSERT_NE(glow->gameObject()->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(glow->gameObject()->GetComponent<MeshRenderer>()->Kind, MeshKind::Sphere);
    }
}

TEST_F(LevelReaderTest, ALabelWithoutTextIsNotCopied) {
    // The roots are still inactive before init, so the label is reached through the scene's root
    // list instead of a search for active objects.
    for (GameObject* root : m_engine.ActiveScene()->RootObjects()) {
        if (root->Name() == "END") {
            // Removes the component and leaves the label object in place, so NumList still has a
            // child when init looks at it.
            m_engine.Destroy(FindChildByChild(root, "Label")->GetComponent<TextMesh>());
        }
    }
    TestSupport::LogCapture log;
    LevelReader::init();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Label' has no text"));
    EXPECT_EQ(m_engine.FindActiveObject("NumList")->transform()->ChildCount(), 1u);
}

TEST_F(LevelReaderTest, ABoundLevelIsPlayable) {
    EXPECT_EQ(LevelReader::init(), std::nullopt);
    EXPECT_EQ(LevelReader::init(), std::nullopt);  // the reader of the same level again
}

// The fixture with one object the game cannot play without taken out.
struct UnplayableCase {
    const char* name;
    // Destroyed together with everything below it. Taking END away also removes NumList and Label,
    // yet the expected reason names END.
    const char* removed;
    // Matched as a part of the returned text, so the wording around it may change.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnplayableCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const UnplayableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnplayableLevelReaderTest : public LevelReaderTest,
                                  public ::testing::WithParamInterface<UnplayableCase> {
protected:
    // Inactive objects too: the fixture's roots are all inactive before init.
    GameObject* FindAnywhere(const char* name) const {
        for (GameObject* root : m_engine.ActiveScene()->RootObjects()) {
            // The root's own name is compared first and the objects below it are searched
            // otherwise; the first match in root order wins.
            if (GameObject* found = root->Name() == name ? root : FindChildByChild(root, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_P(UnplayableLevelReaderTest, SaysWhyAndBindsNothing) {
    GameObject* removed = FindAnywhere(GetParam().removed);
    ASSERT_NE(removed, nullptr);
    m_engine.Destroy(removed);
    // Gives the engine a frame to process the removal before init searches the scene.
    m_engine.Tick(0.02f);
    TestSupport::LogCapture log;

    std::optional<std::string> unplayable = LevelReader::init();

    ASSERT_TRUE(unplayable.has_value());
    EXPECT_NE(unplayable->find(GetParam().reason), std::string::npos) << *unplayable;
    EXPECT_EQ(LevelReader::init(), unplayable);          // asked again, the same answer
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());  // the caller reports it, once
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 0u);
    // A refused level still leaves a reader behind, so instance() can be used here; what shows the
    // refusal is its empty spline.
    EXPECT_EQ(LevelReader::instance()->spline(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Contract, UnplayableLevelReaderTest,
    ::testing::Values(UnplayableCase{"NoEnd", "END", "no \"END\""},
                      UnplayableCase{"NoLight", "Light", "no \"Light\""},
                      UnplayableCase{"NoTrack", "Track", "no object tagged Track"},
                      UnplayableCase{"NoNumList", "NumList", "no \"NumList\" below END"},
                      UnplayableCase{"EmptyNumList", "Label", "\"NumList\" has no label"}),
    [](const auto& info) { return std::string(info.param.name); });

// Finds a root whether it is active or not, which the cases below need because they run before
// init. Gives null when no root has the name.
GameObject* RootNamed(Engine& engine, std::string_view name) {
    for (GameObject* root : engine.ActiveScene()->RootObjects()) {
        if (root->Name() == name) {
            return root;
        }
    }
    return nullptr;
}

// Relies on the fixture having a Track root, since the lookup is not checked. The result is null
// once the spline component is gone.
Spline* Track(Engine& engine) {
    return RootNamed(engine, "Track")->GetComponent<Spline>();
}

// A track the game cannot build is refused like a missing object.
struct TrackCase {
    const char* name;
    // Works on the live objects that SetUp created, not on the JSON, so each test starts again
    // from an intact track.
    std::function<void(Engine&)> breakTrack;
    const char* reason;
};

class UnbuildableTrackTest : public LevelReaderTest,
                             public ::testing::WithParamInterface<TrackCase> {};

TEST_P(UnbuildableTrackTest, SaysWhyAndBindsNothing) {
    GetParam().breakTrack(m_engine);
    m_engine.Tick(0.02f);

    std::optional<std::string> unplayable = LevelReader::init();

    ASSERT_TRUE(unplayable.has_value());
    EXPECT_NE(unplayable->find(GetParam().reason), std::string::npos) << *unplayable;
    EXPECT_EQ(LevelReader::instance()->spline(), nullptr);
    EXPECT_EQ(CountOf<SceneBarrier>("b1"), 0u);
}

const TrackCase TrackCases[] = {
    {"FarTrackPoint",
     [](Engine& e) {
         Track(e)->Points[1] = {0, 0, 1e7f};
     },
     "a track the game cannot build: the curve is 10000000 units long"},
    {"TrackScaledUp",
     [](Engine& e) {
         // The points stay 50 units apart, and the scale makes that 50 * 1000 = 50000, so the
         // length is judged after the object's transform is applied.
         RootNamed(e, "Track")->transform()->SetLocalScale({1000, 1000, 1000});
     },
     "the curve is 50000 units long"},
    {"NoSpline", [](Engine& e) { e.Destroy(Track(e)); }, "its track has no spline"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnbuildableTrackTest, ::testing::ValuesIn(TrackCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
