/*
 * Checks reading scene text into a document, writing it back, and building its objects into a
 * scene of an engine. Read gives either a document or an error that begins with the file's name;
 * ReadOk serves the tests whose text must be accepted. Instantiate takes a document and returns
 * the root objects, which the fixture keeps along with the engine that holds them. The bad-input
 * tests wrap small pieces of JSON with the With and Junction helpers, so that each case shows just
 * its own fault. The last tests cover size limits and damaged text.
 */
#include "platform/engine/SceneFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/TextMesh.h"
#include "platform/spline/Spline.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::Near;
using TestSupport::SameRotation;

// A small level: a track spline, an end section with a boss and a hidden label list, a light.
constexpr const char* Fixture = R"({
  "format": "zandrel-scene", "version": 1, "name": "Level1",
  "objects": [
    {"name": "Track", "tag": "Spline", "position": [0, 0, 10],
     "components": {"spline": {"points": [[0, 0, 0], [0, 0, 30], [40, 0, 30]]}}},
    {"name": "END", "position": [0, 0, 100], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [
       {"name": "Boss1", "layer": 8, "position": [1, 0, 0],
        "components": {
          "mesh": {"kind": "capsule", "color": "#FF800040", "castShadows": false,
                   "emission": 0.25},
          "collider": {"type": "capsule", "center": [0, 1, 0], "radius": 0.5, "height": 3,
                       "trigger": true},
          "animator": {"description": "BossAnim"},
          "presets": {"speed": 2.5, "kind": "big", "angry": true, "offset": [0, 1, 2]}}},
       {"name": "Head", "components": {"rigidbody": {"mass": 3, "kinematic": true}}},
       {"name": "NumList", "active": false, "children": [
         {"name": "Label", "components": {"text": {"text": "x1.0", "size": 0.5,
                                                   "color": "#00FF00"}}}]}]},
    {"name": "Light", "rotation": [50, -30, 0],
     "components": {"light": {"color": "#FFF4D6", "intensity": 1.2}}}
  ]
})";

// A mistyped colour throws here and fails the test, instead of passing as some other colour.
Color Hex(const char* text) {
    return Color::FromHex(text).value();
}

// Everything but the name keeps its default.
SceneObjectDesc Named(std::string name) {
    SceneObjectDesc desc;
    desc.Name = std::move(name);
    return desc;
}

SceneDocument ReadOk(std::string_view text) {
    SceneReadResult result = SceneFile::Read(text, "Level1.scene");
    EXPECT_TRUE(result.Document.has_value()) << result.Error;
    // After a failed read the test goes on with an empty document, so the error above is reported
    // instead of an access to a missing value.
    return result.Document.value_or(SceneDocument{});
}

// Every member and component with values other than their defaults.
SceneDocument FullDocument() {
    SceneObjectDesc boss;
    boss.Name = "Boss1";
    boss.Tag = "Enemy";
    boss.Layer = 31;
    boss.Active = false;
    // 0.1 and 0.001 have no exact float, so the writer must print enough digits for the reader to
    // get the same bits back.
    boss.Position = {0.1f, -2.5f, 1e-3f};
    boss.Rotation = {0, 90, 12.75f};
    boss.Scale = {2, 2, 0.3f};
    boss.Mesh = MeshDesc{MeshKind::Coil, Hex("#12AB7F80"), false, 0.5f};
    // Size, radius and height are all given, whatever the type, so that each of them goes through
    // the round trip.
    boss.Collider = ColliderDesc{ColliderType::Sphere, {0, 0.5f, 0}, {1, 2, 3}, 0.25f, 4, true};
    // The junction at point 2 leads to point 0 of this same spline. Its path "END/Boss1" holds
    // because the object is placed under END below; the reader refuses a path that leads to no
    // spline.
    boss.Spline =
        SplineDesc{{{0, 0, 0}, {1, 2, 3}, {-4, 0, 1e6f}}, true, {{2, {{"END/Boss1", 0}}}}};
    // The quotes and the line break have to be escaped in JSON and restored on reading.
    boss.Text = TextDesc{"x1.1 \"big\"\n", 0.75f, Hex("#000000")};
    boss.Light = LightDesc{Hex("#FFF4D6"), 0.6f};
    boss.Animator = "BossAnim";
    boss.Rigidbody = RigidbodyDesc{2.5f, true, false};
    // One entry for each kind of value a preset can have, with an empty array that must not vanish
    // or change its kind.
    boss.Presets = PresetList{{"speed", 2.5f},
                              {"kind", std::string("big")},
                              {"angry", true},
                              {"path", std::vector<float>{0, 1.5f, -2}},
                              {"none", std::vector<float>{}}};
    SceneObjectDesc end;
    end.Name = "END";
    // The boss is copied here, so all its members have to be set before this line.
    end.Children = {boss, Named("EndLine")};
    return SceneDocument{"Level7", {end, Named("Light")}};
}

TEST(SceneFileTest, WriteThenReadGivesTheSameDocument) {
    const SceneDocument document = FullDocument();
    const std::string text = SceneFile::Write(document);
    EXPECT_EQ(ReadOk(text), document) << text;
    // Reading the text and writing it again must give it back to the last character.
    EXPECT_EQ(SceneFile::Write(ReadOk(text)), text) << "the writer is stable";
    // The hand-written level is compared as documents and not as text, because its layout and
    // spelled-out defaults differ from the writer's.
    EXPECT_EQ(ReadOk(SceneFile::Write(ReadOk(Fixture))), ReadOk(Fixture));
}

TEST(SceneFileTest, WriterUsesAFixedOrderAndLeavesOutDefaults) {
    SceneObjectDesc child = Named("B");
    // False is not the default, so it is one of the few members expected in the output.
    child.Active = false;
    SceneObjectDesc root = Named("A");
    root.Position = {0, 1.5f, 0};
    root.Children = {child};
    // Set after the children but expected before them, since the order of the output is fixed by
    // the writer.
    root.Animator = "Anim";
    // Tag, layer, rotation and scale keep their defaults and don't appear. Arrays of numbers stay
    // on one line, everything else is indented by two spaces, and the text ends with a line break.
    EXPECT_EQ(SceneFile::Write(SceneDocument{"Tiny", {root}}),
              R"({
  "format": "zandrel-scene",
  "version": 1,
  "name": "Tiny",
  "objects": [
    {
      "name": "A",
      "position": [0, 1.5, 0],
      "components": {
        "animator": {
          "description": "Anim"
        }
      },
      "children": [
        {
          "name": "B",
          "active": false
        }
      ]
    }
  ]
}
)");
}

TEST(SceneFileTest, MissingMembersTakeTheirDefaults) {
    // Each component is present but empty. Spline and animator are left out because they can't be:
    // one needs its points, the other its description.
    const SceneDocument document = ReadOk(R"({"format": "zandrel-scene", "version": 1,
        "objects": [{"name": "A", "components": {"mesh": {}, "collider": {}, "text": {},
                                                  "light": {}, "rigidbody": {},
                                                  "presets": {}}}]})");
    ASSERT_EQ(document.Objects.size(), 1u);
    const SceneObjectDesc& a = document.Objects[0];
    SceneObjectDesc expected = Named("A");
    // A component with default values is not the same as a missing one, so the expected object has
    // to hold each of them.
    expected.Mesh = MeshDesc{};
    expected.Collider = ColliderDesc{};
    expected.Text = TextDesc{};
    expected.Light = LightDesc{};
    expected.Rigidbody = RigidbodyDesc{};
    expected.Presets = PresetList{};
    EXPECT_EQ(a, expected);
    // Spelled out because the comparison above takes its defaults from the same types and would
    // not notice if one changed.
    EXPECT_EQ(a.Tag, "Untagged");
    EXPECT_EQ(a.Mesh->Color, Color::White());
    EXPECT_EQ(document.Name, "");
}

class SceneFileInstantiateTest : public ::testing::Test {
protected:
    // The level is a second scene beside the active one, so the tests can tell whether objects
    // land in the scene passed in or in the active one.
    void SetUp() override {
        m_menu = m_engine.ActiveScene();
        m_level = m_engine.CreateScene("Level1");
        m_roots = SceneFile::Instantiate(ReadOk(Fixture), m_engine, *m_level);
    }

    Engine m_engine;
    Scene* m_menu = nullptr;
    Scene* m_level = nullptr;
    std::vector<GameObject*> m_roots;
};

TEST_F(SceneFileInstantiateTest, BuildsTheTreeInTheGivenSceneWithTransforms) {
    ASSERT_EQ(m_roots.size(), 3u);
    // The returned roots are exactly the scene's roots, in the order of the file.
    EXPECT_EQ(m_level->RootObjects(), m_roots);
    EXPECT_EQ(m_engine.ActiveScene(), m_menu) << "the active scene is left alone";
    EXPECT_TRUE(m_menu->RootObjects().empty());

    GameObject* end = m_roots[1];
    // The path is relative to END. The tests look up nested objects this way, as only the roots
    // are returned.
    Transform* boss = end->transform()->Find("Boss1");
    ASSERT_NE(boss, nullptr);
    // END turns +x to -z and doubles it.
    EXPECT_TRUE(Near(boss->Position(), {0, 0, 98}));
    // The boss has a scale of 1 itself and takes the 2 from END.
    EXPECT_TRUE(Near(boss->LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(SameRotation(m_roots[2]->transform()->Rotation(), Quaternion::Euler(50, -30, 0)));
    EXPECT_EQ(m_roots[0]->Tag(), "Spline");
    EXPECT_EQ(boss->gameObject()->Tag(), "Untagged");
    EXPECT_EQ(boss->gameObject()->Layer(), 8);
}

TEST_F(SceneFileInstantiateTest, KeepsActiveFlags) {
    Transform* label = m_roots[1]->transform()->Find("NumList/Label");
    ASSERT_NE(label, nullptr);
    // The file switches off NumList alone. The label keeps its own flag but counts as inactive
    // through its parent, which is why the search by name below doesn't find it.
    EXPECT_FALSE(label->Parent()->gameObject()->ActiveSelf());
    EXPECT_TRUE(label->gameObject()->ActiveSelf());
    EXPECT_EQ(m_engine.FindActiveObject("Label"), nullptr);
    EXPECT_EQ(m_engine.FindActiveObject("Boss1"),
              m_roots[1]->transform()->Find("Boss1")->gameObject());
    TextMesh* text = label->gameObject()->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    // The component itself was never disabled; the inactive parent is enough to turn this false.
    EXPECT_FALSE(text->IsActiveAndEnabled());
    EXPECT_TRUE(m_roots[1]
                    ->transform()
                    ->Find("Boss1")
                    ->gameObject()
                    ->GetComponent<MeshRenderer>()
                    ->IsActiveAndEnabled());
}

TEST_F(SceneFileInstantiateTest, AttachesEveryComponent) {
    GameObject* boss = m_engine.FindActiveObject("Boss1");
    ASSERT_NE(boss, nullptr);
    MeshRenderer* mesh = boss->GetComponent<MeshRenderer>();
    Collider* collider = boss->GetComponent<Collider>();
    Presets* presets = boss->GetComponent<Presets>();
    AnimatorDescription* animator = boss->GetComponent<AnimatorDescription>();
    // Checks all four pointers before the first one is used, and stops the test if one is missing.
    ASSERT_TRUE(mesh && collider && presets && animator);
    EXPECT_EQ(mesh->Kind, MeshKind::Capsule);
    // Colour and emission don't sit on the renderer but in its material. The last two digits of
    // the colour, 40, are the alpha.
    EXPECT_EQ(mesh->Material.GetColor(), Hex("#FF800040"));
    EXPECT_FALSE(mesh->CastShadows);
    EXPECT_EQ(mesh->Material.GetFloat(MeshRenderer::EmissionProperty), 0.25f);
    EXPECT_EQ(collider->Type, ColliderType::Capsule);
    EXPECT_TRUE(Near(collider->Center, {0, 1, 0}));
    EXPECT_EQ(collider->Radius, 0.5f);
    EXPECT_EQ(collider->Height, 3);
    EXPECT_TRUE(collider->IsTrigger);
    // The component holds just the name of the asset, and no such asset exists in this test.
    EXPECT_EQ(animator->AssetName, "BossAnim");
    EXPECT_EQ(presets->GetFloat("speed"), 2.5f);
    EXPECT_EQ(presets->GetString("kind"), "big");
    EXPECT_TRUE(presets->GetBool("angry"));
    // An array of three numbers in the file can be read back as a vector.
    EXPECT_TRUE(Near(presets->GetVector3("offset"), {0, 1, 2}));

    Light* light = m_roots[2]->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Color, Hex("#FFF4D6"));
    // 1.2 has no exact float, unlike the 0.25, 0.5 and 2.5 compared directly elsewhere in this
    // test.
    EXPECT_FLOAT_EQ(light->Intensity, 1.2f);

    Rigidbody* body =
        m_roots[1]->transform()->Find("Head")->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 3);
    EXPECT_TRUE(body->isKinematic);
    // Not given in the file, so this is the default and shows that "kinematic" doesn't switch
    // gravity off.
    EXPECT_TRUE(body->useGravity);

    // Reached by its path from END, since a search for active objects would miss it under the
    // inactive list.
    TextMesh* text =
        m_roots[1]->transform()->Find("NumList/Label")->gameObject()->GetComponent<TextMesh>();
    EXPECT_EQ(text->Text, "x1.0");
    EXPECT_EQ(text->Size, 0.5f);
    EXPECT_EQ(text->Color, Hex("#00FF00"));
}

TEST(SceneFileJunctionTest, JoinsASplinesJunctionToThePointItLeadsTo) {
    Engine engine;
    Scene* level = engine.CreateScene("Level1");
    // Track names two splines that come later in the file, one its own child and one another root.
    // The links can therefore be made only after all the objects exist. The three linked points
    // lie at the same place, (0, 0, 4).
    const std::vector<GameObject*> roots = SceneFile::Instantiate(ReadOk(R"({
      "format": "zandrel-scene", "version": 1, "name": "Level1",
      "objects": [
        {"name": "Track", "components": {"spline": {
           "points": [[0, 0, 0], [0, 0, 4], [0, 0, 8]],
           "connections": [{"point": 1, "paths": [{"object": "Track/Fork", "point": 1},
                                                  {"object": "Side", "point": 0}]}]}},
         "children": [{"name": "Fork", "components": {"spline": {
           "points": [[-4, 0, 4], [0, 0, 4], [4, 0, 4]]}}}]},
        {"name": "Side", "components": {"spline": {"points": [[0, 0, 4], [0, 0, -4]]}}}]})"),
                                                                  engine, *level);
    ASSERT_EQ(roots.size(), 2u);
    const Spline* track = roots[0]->GetComponent<Spline>();
    const Spline* fork = roots[0]->transform()->Find("Fork")->gameObject()->GetComponent<Spline>();
    ASSERT_EQ(track->Connections.size(), 1u);
    const SplineConnection& junction = track->Connections[0];
    EXPECT_EQ(junction.Point, 1u);
    ASSERT_EQ(junction.Paths.size(), 2u);
    // The path of names from the file has become a link to the very spline component in the scene.
    EXPECT_EQ(junction.Paths[0].Target.Get(), fork);
    EXPECT_EQ(junction.Paths[0].Point, 1u);
    EXPECT_EQ(junction.Paths[1].Target.Get(), roots[1]->GetComponent<Spline>());
    // Fork runs from x = -4 to x = 0 between its first two points, so point 1 lies 4 along it. The
    // distance is known only once the spline has been measured.
    EXPECT_NEAR(fork->GetPointDistance(1), 4, 1e-3f) << "refreshed";
}

TEST_F(SceneFileInstantiateTest, RefreshesSplinesInWorldSpace) {
    Spline* spline = m_roots[0]->GetComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->PointCount(), 3u);
    // Track stands at z = 10, which is added to each point of the file: (40, 0, 30) becomes (40,
    // 0, 40).
    EXPECT_TRUE(Near(spline->GetPoint(0), {0, 0, 10}));
    EXPECT_TRUE(Near(spline->GetPoint(2), {40, 0, 40}));
    EXPECT_TRUE(Near(spline->GetPointAtDistance(spline->Length()), {40, 0, 40}));
    // The straight legs are 30 and 40 long. The curve rounds the corner between them, hence the
    // wide tolerance.
    EXPECT_NEAR(spline->Length(), 70, 3) << "the smooth curve stays close to the corner";
}

TEST(SceneFileInstantiateIntoTest, RefusesASceneThatIsNotLoaded) {
    TestSupport::LogCapture log;
    Engine engine;
    Scene* level = engine.CreateScene("Level1");
    engine.UnloadScene(level);
    // Neither the unloaded level nor the engine's scene for lasting objects is accepted as a
    // target, and both calls return no roots.
    EXPECT_TRUE(SceneFile::Instantiate(ReadOk(Fixture), engine, *level).empty());
    EXPECT_TRUE(
        SceneFile::Instantiate(ReadOk(Fixture), engine, *engine.DontDestroyOnLoadScene()).empty());
    // The refusal comes before anything is built, so no part of the level is left behind.
    EXPECT_EQ(engine.FindActiveObject("END"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can not instantiate scene 'Level1'"));
}

// A file with the given objects.
std::string WithObjects(const std::string& objects) {
    // Takes the text between the brackets, so several objects are passed with commas between them.
    return R"({"format": "zandrel-scene", "version": 1, "name": "L", "objects": [)" + objects +
           "]}";
}

// A file whose END holds one Boss1 with the given extra members.
std::string WithBoss(const std::string& members) {
    // The text follows a comma, so it needs at least one member.
    return WithObjects(R"({"name": "END", "children": [{"name": "Boss1", )" + members + "}]}");
}

std::string WithComponent(const std::string& component) {
    return WithBoss(R"("components": {)" + component + "}");
}

// Boss1 with a spline of two points and one junction.
std::string Junction(const std::string& connection) {
    // With two points the valid indices are 0 and 1. The object's own path is "END/Boss1", which
    // the cases use as a correct target.
    return WithComponent(R"("spline": {"points": [[0, 0, 0], [0, 0, 1]], "connections": [)" +
                         connection + "]}");
}

// Each case has a single fault, and the whole message is compared, so a changed wording or path
// has to be changed here too.
TEST(SceneFileTest, BadFilesGiveTheFileTheObjectPathAndTheProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The path is built from the names of the objects down to the faulty one. An object without a
    // usable name is given by its index instead, as in "END/[1]".
    const std::string p = "L.scene: END/Boss1: ";
    // Some values are valid JSON but still refused: 1e39 is beyond the largest float, about
    // 3.4e38, and layer 1.5 is not an integer. A misspelt member is an error and not ignored.
    // Junction targets are checked against the whole file: END exists but has no spline, and point
    // 2 of "END/Boss1" is one past its last.
    const Case cases[] = {
        {"[]", "L.scene: the file must hold a JSON object"},
        {R"({"format": "other", "version": 1, "objects": []})",
         "L.scene: \"format\" must be \"zandrel-scene\""},
        {R"({"version": 1, "objects": []})", "L.scene: \"format\" must be \"zandrel-scene\""},
        {R"({"format": "zandrel-scene", "version": 2, "objects": []})",
         "L.scene: \"version\" must be 1"},
        {R"({"format": "zandrel-scene", "version": "1", "objects": []})",
         "L.scene: \"version\" must be 1"},
        {R"({"format": "zandrel-scene", "version": 1})", "L.scene: \"objects\" must be an array"},
        {R"({"format": "zandrel-scene", "version": 1, "name": 3, "objects": []})",
         "L.scene: \"name\" must be a string"},
        {R"({"format": "zandrel-scene", "version": 1, "objets": []})",
         "L.scene: unknown member \"objets\""},
        {WithObjects("5"),
         "L.scene: [0]: an entry of \"objects\" or \"children\" must be a JSON object"},
        {WithObjects(R"({"name": "A"}, {"tag": "x"})"),
         "L.scene: [1]: \"name\" must be a non-empty string"},
        {WithObjects(R"({"name": ""})"), "L.scene: [0]: \"name\" must be a non-empty string"},
        {WithObjects(R"({"name": "END", "children": [{"name": "A"}, {"name": 7}]})"),
         "L.scene: END/[1]: \"name\" must be a non-empty string"},
        {WithObjects(R"({"name": "END", "children": {}})"),
         "L.scene: END: \"children\" must be an array"},
        {WithBoss(R"("position": [1, 2])"), p + "\"position\" must be an array of 3 numbers"},
        {WithBoss(R"("position": [1, 2, "3"])"), p + "\"position\" must be an array of 3 numbers"},
        {WithBoss(R"("position": [1, 2, 1e39])"), p + "\"position\" must be an array of 3 numbers"},
        {WithBoss(R"("rotation": {"x": 1})"), p + "\"rotation\" must be an array of 3 numbers"},
        {WithBoss(R"("scale": [1, 1, 1, 1])"), p + "\"scale\" must be an array of 3 numbers"},
        {WithBoss(R"("layer": 32)"), p + "\"layer\" must be an integer from 0 to 31"},
        {WithBoss(R"("layer": 1.5)"), p + "\"layer\" must be an integer from 0 to 31"},
        {WithBoss(R"("active": "yes")"), p + "\"active\" must be true or false"},
        {WithBoss(R"("tag": "")"), p + "\"tag\" must be a non-empty string"},
        {WithBoss(R"("postion": [0, 0, 0])"), p + "unknown member \"postion\""},
        {WithBoss(R"("components": [])"), p + "\"components\" must be an object"},
        {WithComponent(R"("meshh": {})"), p + "unknown component \"meshh\""},
        {WithComponent(R"("mesh": "box")"), p + "\"mesh\" must be an object"},
        {WithComponent(R"("mesh": {"kind": "cube"})"),
         p + "\"mesh.kind\" must be one of box, sphere, capsule, cylinder, plane, ribbon, cone, "
             "coil"},
        {WithComponent(R"("mesh": {"emission": 1.5})"),
         p + "\"mesh.emission\" must be a number from 0 to 1"},
        {WithComponent(R"("mesh": {"color": "#GG0000"})"),
         p + "\"mesh.color\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {WithComponent(R"("mesh": {"color": "#FFF"})"),
         p + "\"mesh.color\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {WithComponent(R"("mesh": {"castShadows": 1})"),
         p + "\"mesh.castShadows\" must be true or false"},
        {WithComponent(R"("mesh": {"shadows": true})"), p + "unknown member \"mesh.shadows\""},
        {WithComponent(R"("collider": {"type": "mesh"})"),
         p + "\"collider.type\" must be one of box, sphere, capsule"},
        {WithComponent(R"("collider": {"radius": -1})"),
         p + "\"collider.radius\" must be a number, 0 or more"},
        {WithComponent(R"("collider": {"size": [1, 1]})"),
         p + "\"collider.size\" must be an array of 3 numbers"},
        {WithComponent(R"("spline": {"points": [[0, 0, 0]]})"),
         p + "\"spline.points\" must be an array of 2 to 100000 points"},
        {WithComponent(R"("spline": {})"),
         p + "\"spline.points\" must be an array of 2 to 100000 points"},
        {WithComponent(R"("spline": {"points": [[0, 0, 0], [0, null, 0]]})"),
         p + "\"spline.points[1]\" must be an array of 3 numbers"},
        {WithComponent(R"("spline": {"points": [[0, 0, 0], [0, 0, 1]], "closed": "no"})"),
         p + "\"spline.closed\" must be true or false"},
        {Junction(R"({"point": 2, "paths": [{"object": "END/Boss1", "point": 0}]})"),
         p + "\"spline.connections[0].point\" must be the index of one of the spline's points"},
        {Junction(R"({"point": 1, "paths": []})"),
         p + "\"spline.connections[0].paths\" must be an array of 1 to 100000 paths"},
        {Junction(R"({"point": 1, "paths": [{"object": "", "point": 0}]})"),
         p + "\"spline.connections[0].paths[0].object\" must be the path of names of an object "
             "with a spline"},
        {Junction(R"({"point": 1, "paths": [{"object": "END/Boss1", "point": -1}]})"),
         p + "\"spline.connections[0].paths[0].point\" must be an index, 0 or more"},
        {Junction(R"({"point": 1, "paths": [{"object": "END/Boss1", "at": 0}]})"),
         p + "unknown member \"spline.connections[0].paths[0].at\""},
        {Junction(R"({"point": 1, "paths": [{"object": "END/Boss2", "point": 0}]})"),
         p + "\"spline.connections[0].paths[0]\" leads to \"END/Boss2\", which is no object "
             "with a spline"},
        {Junction(R"({"point": 1, "paths": [{"object": "END", "point": 0}]})"),
         p + "\"spline.connections[0].paths[0]\" leads to \"END\", which is no object with a "
             "spline"},
        {Junction(R"({"point": 0, "paths": [{"object": "END/Boss1", "point": 2}]})"),
         p + "\"spline.connections[0].paths[0]\" leads to point 2 of \"END/Boss1\", which has 2 "
             "points"},
        {WithComponent(R"("text": {"text": 10})"), p + "\"text.text\" must be a string"},
        {WithComponent(R"("light": {"intensity": "bright"})"),
         p + "\"light.intensity\" must be a number, 0 or more"},
        {WithComponent(R"("animator": {})"),
         p + "\"animator.description\" must be a non-empty string"},
        {WithComponent(R"("animator": {"description": "../../Boss"})"),
         p + "\"animator.description\" must be a safe asset name: the name holds \"..\""},
        {WithComponent(R"("animator": {"description": "/etc/Boss"})"),
         p + "\"animator.description\" must be a safe asset name: the name is absolute"},
        {WithComponent(R"("rigidbody": {"mass": 0})"),
         p + "\"rigidbody.mass\" must be a number above 0"},
        {WithComponent(R"("rigidbody": {"kinematic": "yes"})"),
         p + "\"rigidbody.kinematic\" must be true or false"},
        {WithComponent(R"("rigidbody": {"drag": 1})"), p + "unknown member \"rigidbody.drag\""},
        {WithComponent(R"("presets": {"speed": {"x": 1}})"),
         p + "\"presets.speed\" must be a number, a string, true or false, or an array of at "
             "most 100000 numbers"},
        {WithComponent(R"("presets": {"path": [1, "2"]})"),
         p + "\"presets.path\" must be a number, a string, true or false, or an array of at "
             "most 100000 numbers"},
    };
    for (const Case& c : cases) {
        SceneReadResult result = SceneFile::Read(c.text, "L.scene");
        // A failed read gives no partial document along with its error.
        EXPECT_FALSE(result.Document.has_value()) << c.text;
        EXPECT_EQ(result.Error, c.error) << c.text;
    }
}

TEST(SceneFileTest, TextThatIsNotJsonSaysSo) {
    // Nothing at all, plain words, a text cut short, two values in a row, a number JSON doesn't
    // have, and a byte that is not valid UTF-8.
    const std::string texts[] = {
        "", "not json", "{\"format\": ", "{} {}", "{\"a\": NaN}", "{\"a\": \"\xff\"}"};
    for (const std::string& text : texts) {
        SceneReadResult result = SceneFile::Read(text, "L.scene");
        EXPECT_FALSE(result.Document.has_value()) << text;
        // The rest of the message comes from the parser and is not fixed here.
        EXPECT_TRUE(result.Error.starts_with("L.scene: not valid JSON: ")) << result.Error;
    }
}

// n objects, each the only child of the one before.
std::string Nested(int n) {
    // Opens all the objects first and then closes them, so the innermost has an empty list. For n
    // = 2 the text is {"name": "n", "children": [{"name": "n", "children": []}]}.
    std::string objects;
    for (int i = 0; i < n; ++i) {
        objects += R"({"name": "n", "children": [)";
    }
    for (int i = 0; i < n; ++i) {
        objects += "]}";
    }
    return WithObjects(objects);
}

TEST(SceneFileTest, LimitsDepthCountAndSize) {
    // Tests both sides of the limit: the full depth is still read, and one level more is refused.
    EXPECT_TRUE(SceneFile::Read(Nested(SceneFile::MaxDepth), "L.scene").Document.has_value());
    const SceneReadResult deep = SceneFile::Read(Nested(SceneFile::MaxDepth + 1), "L.scene");
    // Only the end is compared, because the message begins with the long path of nested names.
    EXPECT_TRUE(deep.Error.ends_with(": objects are nested deeper than 64 levels")) << deep.Error;
    EXPECT_FALSE(deep.Document.has_value());

    std::string many;
    // Runs up to and including the limit, which makes one object too many: 100001.
    for (size_t i = 0; i <= SceneFile::MaxObjects; ++i) {
        many += i == 0 ? R"({"name": "a"})" : R"(,{"name": "a"})";
    }
    EXPECT_EQ(SceneFile::Read(WithObjects(many), "L.scene").Error,
              "L.scene: a: the file holds more than 100000 objects");

    // One point here and MaxArrayLength more from the loop make 100001, one above the limit.
    std::string points = "[0, 0, 0]";
    for (size_t i = 0; i < SceneFile::MaxArrayLength; ++i) {
        points += ",[0, 0, 0]";
    }
    EXPECT_EQ(SceneFile::Read(WithComponent(R"("spline": {"points": [)" + points + "]}"), "L.scene")
                  .Error,
              "L.scene: END/Boss1: \"spline.points\" must be an array of 2 to 100000 points");

    // Far deeper than the parser's own limit of 256 levels. It has to give up there, before the
    // check for an array of three numbers is reached.
    const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepError =
        SceneFile::Read(WithBoss(R"("position": )" + deepArray), "L.scene").Error;
    // The start and the end are checked apart, so the position that the parser reports between
    // them is left open.
    EXPECT_TRUE(deepError.starts_with("L.scene: not valid JSON: parse error at line 1"))
        << deepError;
    EXPECT_TRUE(deepError.ends_with(": arrays and objects nest deeper than 256 levels"))
        << deepError;

    // Blank text of this size would also fail as JSON, so this message shows that the size is
    // checked before parsing. 67108864 bytes are 64 * 1024 * 1024.
    EXPECT_EQ(SceneFile::Read(std::string(SceneFile::MaxFileBytes + 1, ' '), "L.scene").Error,
              "L.scene: the file is larger than 67108864 bytes");
}

TEST(SceneFileTest, MangledFilesNeverCrash) {
    const std::string text = SceneFile::Write(FullDocument());
    // The text ends with this brace and a line break. A cut at or before the brace leaves the JSON
    // incomplete, while a cut after it would still be a valid file.
    const size_t lastBrace = text.rfind('}');
    // Steps of 7 take a sample of the lengths, which keeps the number of reads down.
    for (size_t length = 0; length < lastBrace; length += 7) {
        SceneReadResult result = SceneFile::Read(text.substr(0, length), "L.scene");
        EXPECT_FALSE(result.Document.has_value()) << length;
        EXPECT_TRUE(result.Error.starts_with("L.scene: ")) << length;
    }
    // The zero byte is built with a length because a plain literal would end at it and give an
    // empty string. 1e400 is too large even for a double.
    const std::string replacements[] = {"\"",   "]",     "{",   "9", "-", "x", std::string(1, '\0'),
                                        "\xff", "1e400", "[[[["};
    int variants = 0;
    // A fortieth of the text per step gives about 40 places spread over the whole file, each tried
    // with all ten replacements. The step would be 0 and the loop endless if the text were shorter
    // than 40 characters.
    for (size_t at = 3; at < text.size(); at += text.size() / 40, ++variants) {
        for (const std::string& replacement : replacements) {
            std::string mangled = text;
            // One character gives way to the replacement, which may be longer and shift the rest.
            mangled.replace(at, 1, replacement);
            SceneReadResult result = SceneFile::Read(mangled, "L.scene");
            // Some changes still leave a valid file, such as a letter inside a name, so a failure
            // is not demanded. Required is just one of the two: a document without an error, or an
            // error without a document.
            EXPECT_NE(result.Document.has_value(), !result.Error.empty()) << mangled;
        }
    }
    // Makes sure that the loop really covered the text and did not end early.
    EXPECT_GE(variants, 36);
}

}  // namespace
}  // namespace Zandrel
