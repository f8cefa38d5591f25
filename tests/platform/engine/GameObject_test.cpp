/*
 * Checks how game objects find their components, combine active states with their parents, refuse
 * work after destruction and copy themselves. Small behaviours defined here stand for game logic,
 * an interface, and a component that can be copied and logs its waking. The clone tests build an
 * original, copy it, and compare the copy's data, hierarchy and wake order with it. The fixture
 * gives each test a fresh engine, and no test here ticks it, so the results come from the calls
 * alone.
 */
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Presets.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/TextMesh.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::LogCapture;

// Has no tie to Behaviour, so a lookup by this type works only if it can get from a behaviour to
// an unrelated base of the same object.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual int Health() const = 0;
};

class Crate : public Behaviour, public Damageable {
public:
    explicit Crate(int health) : m_health(health) {}
    int Health() const override { return m_health; }

private:
    int m_health;
};

// Does not override Clone, which is why a copied object comes out without it.
class Lamp : public Behaviour {};

// Copied by Clone; notes how many children its object had when it woke.
class ChildCounter : public Behaviour {
public:
    explicit ChildCounter(std::vector<size_t>& wakes) : m_wakes(wakes) {}
    std::unique_ptr<Behaviour> Clone() const override {
        // The copy's reference is bound to the same vector, so original and copy report into one
        // list.
        return std::make_unique<ChildCounter>(*this);
    }
    void Awake() override { m_wakes.push_back(transform()->ChildCount()); }

private:
    std::vector<size_t>& m_wakes;
};

class GameObjectTest : public ::testing::Test {
protected:
    Engine m_engine;
};

TEST_F(GameObjectTest, StartsUntaggedOnLayerZeroAndActive) {
    GameObject* object = m_engine.CreateGameObject("thing");
    EXPECT_EQ(object->Name(), "thing");
    EXPECT_EQ(object->Tag(), "Untagged");
    EXPECT_EQ(object->Layer(), 0);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(object->transform()->gameObject(), object);
    EXPECT_EQ(object->GetScene(), m_engine.ActiveScene());
}

TEST_F(GameObjectTest, GetComponentFindsClassesAndInterfaces) {
    GameObject* object = m_engine.CreateGameObject("thing");
    Lamp* lamp = object->AddComponent<Lamp>();
    Crate* first = object->AddComponent<Crate>(3);
    Crate* second = object->AddComponent<Crate>(7);

    EXPECT_EQ(lamp->gameObject(), object);
    EXPECT_EQ(first->transform(), object->transform());
    EXPECT_EQ(object->GetComponent<Lamp>(), lamp);
    // When several components match, the one added first wins.
    EXPECT_EQ(object->GetComponent<Crate>(), first);
    ASSERT_NE(object->GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(object->GetComponent<Damageable>()->Health(), 3);
    // The list keeps the order of adding and holds the Damageable part of each Crate.
    EXPECT_EQ(object->GetComponents<Damageable>(), (std::vector<Damageable*>{first, second}));
    EXPECT_EQ(object->GetComponents<Behaviour>().size(), 3u);

    // No tick follows, so the lookup must skip a destroyed component at once and fall through to
    // the second Crate.
    m_engine.Destroy(first);
    EXPECT_EQ(object->GetComponent<Damageable>()->Health(), 7) << "a destroyed one is gone";
    EXPECT_EQ(m_engine.CreateGameObject("empty")->GetComponent<Lamp>(), nullptr);
}

// Kinds enough to ask an object for more of them than GetComponent remembers.
template <int N>
class Numbered : public Behaviour {};

TEST_F(GameObjectTest, GetComponentSeesABehaviourAddedAfterALookupFoundNone) {
    GameObject* object = m_engine.CreateGameObject("thing");
    // These misses come first on purpose: if the object remembers "none", adding a component must
    // make it forget that answer, for interfaces as well as for classes.
    ASSERT_EQ(object->GetComponent<Lamp>(), nullptr);
    ASSERT_EQ(object->GetComponent<Damageable>(), nullptr);

    Lamp* lamp = object->AddComponent<Lamp>();
    Crate* crate = object->AddComponent<Crate>(5);
    EXPECT_EQ(object->GetComponent<Lamp>(), lamp);
    EXPECT_EQ(object->GetComponent<Damageable>(), crate);
}

TEST_F(GameObjectTest, GetComponentAnswersRightForMoreKindsThanItRemembers) {
    GameObject* object = m_engine.CreateGameObject("thing");
    auto* first = object->AddComponent<Numbered<0>>();
    auto* last = object->AddComponent<Numbered<9>>();
    // Each round asks for eleven kinds, hits and misses mixed. The second round repeats questions
    // whose remembered answers may have been displaced, and must get the same results.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object->GetComponent<Numbered<0>>(), first);
        EXPECT_EQ(object->GetComponent<Numbered<1>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<2>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<3>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<4>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<5>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<6>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<7>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<8>>(), nullptr);
        EXPECT_EQ(object->GetComponent<Numbered<9>>(), last);
        // Every component is a Behaviour, so this returns the earliest one added.
        EXPECT_EQ(object->GetComponent<Behaviour>(), first);
    }
}

TEST_F(GameObjectTest, GetComponentInChildrenSearchesDepthFirst) {
    GameObject* root = m_engine.CreateGameObject("root");
    GameObject* off = m_engine.CreateGameObject("off", root->transform());
    GameObject* deep = m_engine.CreateGameObject("deep", off->transform());
    GameObject* on = m_engine.CreateGameObject("on", root->transform());
    Lamp* hidden = deep->AddComponent<Lamp>();
    Lamp* visible = on->AddComponent<Lamp>();
    off->SetActive(false);

    // The inactive "off" hides its whole subtree, so the search passes over the lamp on "deep"
    // although that object is active itself.
    EXPECT_EQ(root->GetComponentInChildren<Lamp>(), visible);
    // With inactive objects included, "deep" wins over "on" although it lies one level lower,
    // because the first child's subtree is searched to the end before the second child.
    EXPECT_EQ(root->GetComponentInChildren<Lamp>(true), hidden);
    // The rule also covers the starting object: an inactive one finds nothing below itself.
    EXPECT_EQ(off->GetComponentInChildren<Lamp>(), nullptr);
    Lamp* own = root->AddComponent<Lamp>();
    EXPECT_EQ(root->GetComponentInChildren<Lamp>(true), own) << "the object itself comes first";
}

// Switching off one level at a time shows that any single inactive ancestor is enough, while the
// leaf's own flag stays as it was set.
TEST_F(GameObjectTest, ActiveInHierarchyNeedsEveryParent) {
    struct Case {
        bool root, middle, leaf;
        bool expected;
    };
    const std::vector<Case> cases = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        GameObject* root = m_engine.CreateGameObject("root");
        GameObject* middle = m_engine.CreateGameObject("middle", root->transform());
        GameObject* leaf = m_engine.CreateGameObject("leaf", middle->transform());
        root->SetActive(c.root);
        middle->SetActive(c.middle);
        leaf->SetActive(c.leaf);
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.expected);
        EXPECT_EQ(leaf->ActiveSelf(), c.leaf);
    }
}

TEST_F(GameObjectTest, AddComponentOnADestroyedObjectIsRefused) {
    GameObject* object = m_engine.CreateGameObject("gone");
    // Nothing ticks afterwards, so the object is not freed yet and the calls below still reach it.
    m_engine.Destroy(object);
    LogCapture log;
    EXPECT_EQ(object->AddComponent<Lamp>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone"));
    EXPECT_FALSE(object->ActiveInHierarchy());
}

// A label as level authors make them: text, a mesh, a trigger and presets, with a plate below.
GameObject* MakeLabel(Engine& engine, Transform* parent) {
    GameObject* label = engine.CreateGameObject("Label", parent);
    label->SetTag("Finish");
    label->SetLayer(5);
    label->transform()->SetLocalPosition({1, 2, 3});
    label->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    label->transform()->SetLocalScale({2, 2, 2});
    auto* text = label->AddComponent<TextMesh>();
    text->Text = "x1.0";
    text->Size = 0.8f;
    text->Color = Color{1, 0, 0, 1};
    auto* mesh = label->AddComponent<MeshRenderer>();
    mesh->Kind = MeshKind::Cylinder;
    mesh->Material.SetColor(Color{0, 1, 0, 1});
    mesh->Material.SetFloat("_Dissolve", 0.5f);
    mesh->CastShadows = false;
    // The block is handed to the renderer separately from the material, so the clone test reads
    // _Glow back through GetPropertyBlock and _Dissolve through the material.
    MaterialPropertyBlock block;
    block.SetFloat("_Glow", 2);
    mesh->SetPropertyBlock(block);
    auto* collider = label->AddComponent<Collider>();
    collider->Type = ColliderType::Sphere;
    collider->Radius = 0.7f;
    collider->IsTrigger = true;
    label->AddComponent<Light>()->Intensity = 3;
    label->AddComponent<Presets>()->Set("hp", 3.0f);
    label->AddComponent<AnimatorDescription>()->AssetName = "BossAnim";
    label->AddComponent<Lamp>();
    GameObject* plate = engine.CreateGameObject("Plate", label->transform());
    plate->AddComponent<MeshRenderer>()->Kind = MeshKind::Plane;
    // An inactive child with a child of its own: copying must not skip either of them.
    plate->SetActive(false);
    engine.CreateGameObject("Bolt", plate->transform());
    return label;
}

TEST_F(GameObjectTest, CloneCopiesTheObjectItsComponentsAndItsChildren) {
    GameObject* holder = m_engine.CreateGameObject("Holder");
    // The two parents stand in different places to show which pose is kept. The label is at (1, 2,
    // 13) in the world; keeping that under Target would need the local position (-99, 2, 13), but
    // the copy is expected to keep (1, 2, 3).
    holder->transform()->SetPosition({0, 0, 10});
    GameObject* label = MakeLabel(m_engine, holder->transform());
    GameObject* target = m_engine.CreateGameObject("Target");
    target->transform()->SetPosition({100, 0, 0});

    GameObject* copy = label->Clone(target->transform());
    // ASSERT rather than EXPECT, because the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, label);
    EXPECT_EQ(copy->Name(), "Label");
    EXPECT_EQ(copy->Tag(), "Finish");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->transform()->Parent(), target->transform());
    EXPECT_EQ(target->transform()->ChildCount(), 1u);
    EXPECT_TRUE(TestSupport::Near(copy->transform()->LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(
        TestSupport::SameRotation(copy->transform()->LocalRotation(), Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(TestSupport::Near(copy->transform()->LocalScale(), {2, 2, 2}));

    const auto* text = copy->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "x1.0");
    EXPECT_FLOAT_EQ(text->Size, 0.8f);
    EXPECT_EQ(text->Color, (Color{1, 0, 0, 1}));
    const auto* mesh = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Kind, MeshKind::Cylinder);
    EXPECT_EQ(mesh->Material.GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(mesh->Material.GetFloat("_Dissolve"), 0.5f);
    EXPECT_FALSE(mesh->CastShadows);
    EXPECT_FLOAT_EQ(mesh->GetPropertyBlock().GetFloat("_Glow"), 2);
    const auto* collider = copy->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Type, ColliderType::Sphere);
    EXPECT_FLOAT_EQ(collider->Radius, 0.7f);
    EXPECT_TRUE(collider->IsTrigger);
    ASSERT_NE(copy->GetComponent<Light>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Light>()->Intensity, 3);
    ASSERT_NE(copy->GetComponent<Presets>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Presets>()->GetFloat("hp"), 3);
    ASSERT_NE(copy->GetComponent<AnimatorDescription>(), nullptr);
    EXPECT_EQ(copy->GetComponent<AnimatorDescription>()->AssetName, "BossAnim");
    EXPECT_EQ(copy->GetComponent<Lamp>(), nullptr) << "game logic is not copied";
    // Each copied component must belong to the copy; a plain member-wise copy would still point at
    // the original's object.
    for (const Behaviour* behaviour : copy->GetComponents<Behaviour>()) {
        EXPECT_EQ(behaviour->gameObject(), copy);
        EXPECT_TRUE(behaviour->IsActiveAndEnabled());
    }

    ASSERT_EQ(copy->transform()->ChildCount(), 1u);
    GameObject* plate = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(plate->Name(), "Plate");
    EXPECT_FALSE(plate->ActiveSelf());
    ASSERT_NE(plate->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(plate->GetComponent<MeshRenderer>()->Kind, MeshKind::Plane);
    // Reached through the inactive plate, which shows that the copy goes past the first level and
    // through inactive objects.
    EXPECT_NE(plate->transform()->Find("Bolt"), nullptr);

    // Changing the copy afterwards shows that the text is not shared with the original.
    copy->GetComponent<TextMesh>()->Text = "x1.1";
    EXPECT_EQ(label->GetComponent<TextMesh>()->Text, "x1.0") << "the copy stands on its own";
    EXPECT_EQ(label->transform()->Parent(), holder->transform());
    EXPECT_EQ(label->transform()->ChildCount(), 1u);
}

TEST_F(GameObjectTest, DerivedKindsAreCopiedAsThemselves) {
    GameObject* ground = m_engine.CreateGameObject("Ground");
    // Gives the controller something to land on, so the original is grounded when it is copied.
    ground->AddComponent<Collider>()->Size = {20, 1, 20};
    GameObject* walker = m_engine.CreateGameObject("Walker");
    walker->transform()->SetPosition({0, 0.5f, 0});
    auto* controller = walker->AddComponent<CharacterController>();
    controller->SkinWidth = 0.05f;
    controller->Move({0, -1, 0});
    ASSERT_TRUE(controller->isGrounded());
    walker->AddComponent<SkinnedMeshRenderer>()->SetBlendShapeWeight(1, 40);

    GameObject* copy = walker->Clone();
    ASSERT_NE(copy, nullptr);
    const auto* copiedController = copy->GetComponent<CharacterController>();
    ASSERT_NE(copiedController, nullptr);
    EXPECT_FLOAT_EQ(copiedController->SkinWidth, 0.05f);
    // Settings such as SkinWidth are copied, but the grounded state comes from moving and starts
    // afresh.
    EXPECT_FALSE(copiedController->isGrounded()) << "the copy has not moved yet";
    const auto* skin = copy->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 40);
    // The controller itself counts as a Collider, so exactly one means it was copied once, as its
    // own type, with no plain Collider beside it.
    EXPECT_EQ(copy->GetComponents<Collider>().size(), 1u);
}

TEST_F(GameObjectTest, ACopyWakesOnlyOnceItIsWhole) {
    std::vector<size_t> wakes;
    GameObject* root = m_engine.CreateGameObject("Root");
    root->AddComponent<ChildCounter>(wakes);
    m_engine.CreateGameObject("A", root->transform())->AddComponent<ChildCounter>(wakes);
    m_engine.CreateGameObject("B", root->transform());
    // Removes the entries the originals made when their components were added.
    wakes.clear();

    GameObject* copy = root->Clone();
    ASSERT_NE(copy, nullptr);
    // Root wakes first and already sees both children, then A reports none; B has no counter.
    // Waking each component as it was attached would have given 0 for Root.
    EXPECT_EQ(wakes, (std::vector<size_t>{2, 0}));
    // Without a parent argument the copy becomes a top-level object in the active scene.
    EXPECT_EQ(copy->transform()->Parent(), nullptr);
    EXPECT_EQ(copy->GetScene(), m_engine.ActiveScene());
}

TEST_F(GameObjectTest, AnInactiveOriginalGivesAnInactiveCopyThatDoesNotWake) {
    std::vector<size_t> wakes;
    GameObject* root = m_engine.CreateGameObject("Root");
    root->AddComponent<ChildCounter>(wakes);
    // The original woke before this, so only the copy's waking can show up after the clear.
    root->SetActive(false);
    wakes.clear();

    GameObject* copy = root->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(wakes.empty());
    // The waking was put off, not dropped: it happens once, on the first activation.
    copy->SetActive(true);
    EXPECT_EQ(wakes, (std::vector<size_t>{0}));
}

TEST_F(GameObjectTest, ACloneUnderItsOwnChildCopiesTheOriginalTreeOnce) {
    GameObject* root = m_engine.CreateGameObject("Root");
    GameObject* child = m_engine.CreateGameObject("Child", root->transform());

    // The destination lies inside the tree being copied. If the children were read after the copy
    // was attached, the copy would find itself below Child and go on copying.
    GameObject* copy = root->Clone(child->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Parent(), child->transform());
    ASSERT_EQ(copy->transform()->ChildCount(), 1u);
    // The copied Child is empty, although the original Child now holds the copy.
    EXPECT_EQ(copy->transform()->GetChild(0)->ChildCount(), 0u);
}

TEST_F(GameObjectTest, CloningADestroyedObjectIsRefused) {
    GameObject* object = m_engine.CreateGameObject("gone");
    m_engine.Destroy(object);
    LogCapture log;
    EXPECT_EQ(object->Clone(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone"));
}

}  // namespace
}  // namespace Zandrel
