/*
 * Checks what the game Entity does with the data passed to a show: placing its object, attaching
 * it to an owner and finding its animator. Most tests show an EntityProbe, whose OnInit first
 * moves and scales the object, so a value left over from there can be told from one the show has
 * set. The owner tests show the owner first and then an entity whose data names it. The animator
 * tests replace the asset loader to build small models by name, and also cover entities that are
 * kept when hidden and shown again.
 */
#include "data/Entity.h"

#include <fstream>

#include "data/DefaultEntityData.h"
#include "data/EntityExtension.h"
#include "data/EntityFixture.h"
#include "data/EntityProbe.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::EntityProbe;

// Compares each component within 1e-5, since positions worked out through parents and rotations
// carry float rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class EntityTest : public TestSupport::EntityFixture {
protected:
    // Returns null when the entity is not there or its logic is not an EntityProbe. The manager
    // owns the result, so the pointer should not be used once the entity has been hidden.
    EntityProbe* ShowProbe(int id, std::shared_ptr<EntityUserData> data,
                           const char* asset = "Probe") {
        m_entities.ShowEntity(id, EntityManager::LogicOf<EntityProbe>(), asset, "Default", 80,
                              std::move(data));
        return dynamic_cast<EntityProbe*>(m_entities.GetEntity(id));
    }

    // Shown at (10, 0, 0).
    EntityProbe* ShowOwner(int id) {
        auto data = std::make_shared<EntityData>(id, 4000);
        data->SetPosition({10, 0, 0});
        return ShowProbe(id, data);
    }

    // The world position (50, 50, 50) and the local one (0, 1, 0) are far apart on purpose: where
    // the object ends up tells which of the two was applied. An ownerId of 0 means no owner.
    static std::shared_ptr<DefaultEntityData> OwnedData(int id, int ownerId) {
        auto data = std::make_shared<DefaultEntityData>(id, 3004);
        data->SetPosition({50, 50, 50});
        data->LocalPosition = {0, 1, 0};
        data->LocalEuler = {0, 90, 0};
        data->OwnerId = ownerId;
        return data;
    }
};

TEST_F(EntityTest, ShowPlacesTheObjectWhereTheDataSays) {
    auto data = std::make_shared<EntityData>(-5, 4000);
    data->SetPosition({1, 2, 3});
    data->SetRotation(Quaternion::Euler(0, 90, 0));
    EntityProbe* probe = ShowProbe(-5, data);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Data(), data);
    ExpectNear(probe->transform()->Position(), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(probe->transform()->LocalRotation(), data->Rotation()), 0, 1e-3f);
    // OnInit had set the scale to 2, so 1 here shows that the show resets it.
    ExpectNear(probe->transform()->LocalScale(), Vector3::One());
}

TEST_F(EntityTest, DataOfAnotherTypeIsLoggedAndChangesNothing) {
    // Derives from the base the manager accepts but is not EntityData, so it gets as far as the
    // entity and is turned down there. The second round passes a null pointer and must end the
    // same way.
    struct OtherData : EntityUserData {};
    for (std::shared_ptr<EntityUserData> data :
         {std::shared_ptr<EntityUserData>(std::make_shared<OtherData>()),
          std::shared_ptr<EntityUserData>()}) {
        Zandrel::TestSupport::LogCapture log;
        EntityProbe* probe = ShowProbe(-1, data);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"Entity data is invalid."});
        EXPECT_EQ(probe->Data(), nullptr);
        // With the data refused, the object stays at the position and scale OnInit gave it.
        ExpectNear(probe->transform()->Position(), {9, 9, 9});
        ExpectNear(probe->transform()->LocalScale(), {2, 2, 2});
        // Frees id -1, which the next round uses again.
        m_entities.HideEntity(-1);
    }
}

struct OwnerCase {
    const char* title;
    int ownerId;  // the owner is shown as -1
    bool attached;
};

// GoogleTest finds this function through the type's namespace and prints the title instead of the
// raw bytes of the struct.
void PrintTo(const OwnerCase& c, std::ostream* out) {
    *out << c.title;
}

class EntityOwnerTest : public EntityTest, public ::testing::WithParamInterface<OwnerCase> {};

const OwnerCase OwnerCases[] = {
    {"AShownOwnerTakesItAtItsLocalPlacement", -1, true},
    {"AnOwnerThatIsNotShownLeavesItWhereShown", -99, false},
    {"NoOwnerLeavesItWhereShown", 0, false},
};

TEST_P(EntityOwnerTest, ShowAttachesToTheOwnerTheDataNames) {
    const OwnerCase& c = GetParam();
    EntityProbe* owner = ShowOwner(-1);
    // Read before the second show, as the place where an unattached entity is expected to stay.
    Transform* entityRoot = owner->transform()->Parent();
    TestSupport::LogCapture log;
    EntityProbe* probe = ShowProbe(-2, OwnedData(-2, c.ownerId));
    ASSERT_NE(probe, nullptr);
    // Holds for all three cases: even an owner id that is not shown, -99, is no error.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    if (c.attached) {
        EXPECT_EQ(probe->transform()->Parent(), owner->transform());
        ExpectNear(probe->transform()->LocalPosition(), {0, 1, 0});
        // The owner stands unrotated at (10, 0, 0), so the local (0, 1, 0) becomes (10, 1, 0) in
        // the world.
        ExpectNear(probe->transform()->Position(), {10, 1, 0});
        EXPECT_NEAR(
            Quaternion::Angle(probe->transform()->LocalRotation(), Quaternion::Euler(0, 90, 0)), 0,
            1e-3f);
    } else {
        EXPECT_EQ(probe->transform()->Parent(), entityRoot);
        ExpectNear(probe->transform()->Position(), {50, 50, 50});
    }
    m_entities.HideEntity(-1);
    EXPECT_EQ(m_entities.HasEntity(-2), !c.attached) << "an attached entity goes with its owner";
}

// The titles become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Owners, EntityOwnerTest, ::testing::ValuesIn(OwnerCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(EntityTest, AttachPlacesByTheUserDataItIsGiven) {
    EntityProbe* owner = ShowOwner(-1);
    Transform* hand = m_engine.CreateGameObject("Hand", owner->transform())->transform();
    // Puts the hand at (10, 2, 0) in the world, as its owner stands at (10, 0, 0).
    hand->SetLocalPosition({0, 2, 0});
    EntityProbe* placed = ShowProbe(-2, OwnedData(-2, 0));
    EntityProbe* kept = ShowProbe(-3, OwnedData(-3, 0));

    // The data passed here supplies the local placement: (0, 1, 0) under the hand at (10, 2, 0)
    // gives (10, 3, 0).
    EntityExtension::AttachEntity(m_entities, *placed, -1, "Hand", OwnedData(-2, 0));
    EXPECT_EQ(placed->transform()->Parent(), hand);
    ExpectNear(placed->transform()->Position(), {10, 3, 0});

    // Without data the parent changes but the world position is kept, so the entity stays at (50,
    // 50, 50).
    EntityExtension::AttachEntity(m_entities, *kept, -1, "Hand");
    EXPECT_EQ(kept->transform()->Parent(), hand);
    ExpectNear(kept->transform()->Position(), {50, 50, 50});
}

// Models by asset name: one naming an animation description, one with its animator already
// built, one naming a description that is not there, and "Probe" with no animation at all.
class EntityAnimatorTest : public EntityTest {
protected:
    // The description file goes below the hub's asset folder, whose path is known only after the
    // base SetUp.
    void SetUp() override {
        EntityTest::SetUp();
        const auto folder = m_dir / "assets" / "GameMain" / "Animations";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "ProbeAnim.anim")
            << R"({"format": "zandrel-anim", "version": 1, "default": "Stand",
                  "states": [{"name": "Stand", "length": 1, "loop": true},
                             {"name": "Wave", "length": 0.5, "loop": false}]})";
        // Stands in for loading a model file. The description sits on "Rig", two levels below the
        // entity's object, so a search of the direct children alone would miss it. m_made and
        // m_built are overwritten by later loads and so point to the latest ones.
        m_entities.SetAssetLoader([this](std::string_view asset, GameObject& object, std::string&) {
            m_made = &object;
            GameObject* body = m_engine.CreateGameObject("Body", object.transform());
            if (asset == "Described" || asset == "Broken") {
                GameObject* deep = m_engine.CreateGameObject("Rig", body->transform());
                deep->AddComponent<AnimatorDescription>()->AssetName =
                    asset == "Described" ? "ProbeAnim" : "Missing";
            } else if (asset == "Animated") {
                m_built = body->AddComponent<Animator>();
            }
            return true;
        });
    }

    Animator* m_built = nullptr;
    GameObject* m_made = nullptr;
};

TEST_F(EntityAnimatorTest, TheModelsAnimatorIsFoundWhenTheEntityIsMade) {
    EntityProbe* described = ShowProbe(-1, std::make_shared<EntityData>(-1, 1), "Described");
    ASSERT_NE(described->GetAnimator(), nullptr);
    EXPECT_EQ(described->GetAnimator()->gameObject()->Name(), "Rig");
    EXPECT_EQ(described->GetAnimator()->CurrentStateName(), "Stand");
    EXPECT_TRUE(described->GetAnimator()->HasState("Wave"));

    EntityProbe* animated = ShowProbe(-2, std::make_shared<EntityData>(-2, 1), "Animated");
    EXPECT_EQ(animated->GetAnimator(), m_built);

    EXPECT_EQ(ShowProbe(-3, std::make_shared<EntityData>(-3, 1))->GetAnimator(), nullptr);
}

// Kept with its object when hidden, so the next show finds the model it was made with.
class KeptProbe : public EntityProbe {
public:
    bool Reusable() const override { return true; }
};

TEST_F(EntityAnimatorTest, AKeptEntityShownAgainHasTheAnimatorItWasMadeWithUntilThatIsDestroyed) {
    auto show = [this](int id) {
        m_entities.ShowEntity(id, EntityManager::LogicOf<KeptProbe>(), "Animated", "Default", 80,
                              std::make_shared<EntityData>(id, 1));
        return dynamic_cast<KeptProbe*>(m_entities.GetEntity(id));
    };
    KeptProbe* first = show(-1);
    ASSERT_NE(first, nullptr);
    m_entities.HideEntity(-1);
    KeptProbe* again = show(-2);
    ASSERT_EQ(again, first) << "the kept entity serves again";
    // Comparing with m_built shows that the entity still has the animator of its first and only
    // model.
    EXPECT_EQ(again->GetAnimator(), m_built);

    m_entities.HideEntity(-2);
    m_engine.Destroy(m_built);
    // Runs a frame after Destroy so that the animator is gone before the entity is shown a third
    // time.
    m_engine.RunFrames(1, 0.1f);
    KeptProbe* third = show(-3);
    ASSERT_EQ(third, first);
    EXPECT_EQ(third->GetAnimator(), nullptr) << "not the destroyed one";
}

// Its first show, in the middle of a level, then has no model to search.
TEST_F(EntityAnimatorTest, AnEntityKeptReadyHasItsAnimatorBuiltBeforeItsFirstShow) {
    // Makes one object ahead of any show, so the loader has already set m_made and the animator
    // can be looked up on it directly.
    m_entities.KeepReady(EntityManager::LogicOf<KeptProbe>(), "Described", 1);
    ASSERT_NE(m_made, nullptr);
    Animator* built = m_made->GetComponentInChildren<Animator>(true);
    ASSERT_NE(built, nullptr);

    m_entities.ShowEntity(-1, EntityManager::LogicOf<KeptProbe>(), "Described", "Default", 80,
                          std::make_shared<EntityData>(-1, 1));
    auto* shown = dynamic_cast<KeptProbe*>(m_entities.GetEntity(-1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject(), m_made);
    // The same pointer as before the show means that the animator was taken over and not built a
    // second time.
    EXPECT_EQ(shown->GetAnimator(), built);
}

TEST_F(EntityAnimatorTest, AnUnreadableDescriptionIsLoggedAndGivesNoAnimator) {
    TestSupport::LogCapture log;
    // The description names "Missing", for which SetUp writes no file. The entity must still be
    // shown, only without an animator, and the log must name the file.
    EntityProbe* broken = ShowProbe(-1, std::make_shared<EntityData>(-1, 1), "Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetAnimator(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing.anim"));
}

}  // namespace
}  // namespace Zandrel
