/*
 * Runs a small engine frame by frame and reads from a shared log which contacts the physics world
 * reported, to whom and in what order. MakeItem places colliders, MakeWalker adds a controller
 * that is moved in each fixed step, and ContactLog components write down the callbacks they get.
 * Other tests question the world directly, by counting the shapes it has made or by asking for
 * overlaps. The one-frame checks count on a 0.02 s frame bringing exactly one fixed step.
 */
#include "platform/engine/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"

namespace Zandrel {
namespace {

// Writes "<name>.Enter <other object>" and so on to a shared log, then runs the hook.
class ContactLog : public Behaviour {
public:
    // The log is held by reference and shared between components, so it shows the order of
    // callbacks across objects.
    ContactLog(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}

    std::function<void(const std::string& kind, Collider* other)> Hook;

    void OnTriggerEnter(Collider* other) override { Record("Enter", other); }
    void OnTriggerStay(Collider* other) override { Record("Stay", other); }
    void OnTriggerExit(Collider* other) override { Record("Exit", other); }

    int Count(const std::string& kind) const {
        // A kind that was never recorded has no entry, and at() would throw for it.
        return m_counts.contains(kind) ? m_counts.at(kind) : 0;
    }

private:
    // The hook runs last, once the line and the count are in, so a hook that destroys this object
    // cannot lose the record of the callback that set it off.
    void Record(const std::string& kind, Collider* other) {
        m_log.push_back(m_name + "." + kind + " " + other->gameObject()->Name());
        ++m_counts[kind];
        if (Hook) {
            Hook(kind, other);
        }
    }

    std::vector<std::string>& m_log;
    std::string m_name;
    std::map<std::string, int> m_counts;
};

// Moves its controller by a fixed amount every fixed step.
class Walker : public Behaviour {
public:
    explicit Walker(Vector3 perStep) : m_perStep(perStep) {}
    void FixedUpdate() override {
        // Needs a CharacterController on the same object, which MakeWalker adds first. A step of
        // zero still calls Move, so a standing walker is asked to move as well.
        gameObject()->GetComponent<CharacterController>()->Move(m_perStep);
    }

private:
    Vector3 m_perStep;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // A controller capsule (radius 0.5, 2 tall, centred on the object) walking +z.
    GameObject* MakeWalker(Vector3 start, Vector3 perStep = {0, 0, 0.1f}) {
        GameObject* player = m_engine.CreateGameObject("Player");
        player->transform()->SetPosition(start);
        player->AddComponent<CharacterController>();
        player->AddComponent<Walker>(perStep);
        // Points at the log of the walker made last.
        m_playerLog = player->AddComponent<ContactLog>(m_log, "player");
        return player;
    }

    // Leaves the collider's type and size at their defaults; tests that need others change them on
    // the returned object.
    GameObject* MakeItem(const std::string& name, Vector3 position, bool trigger = true) {
        GameObject* item = m_engine.CreateGameObject(name);
        item->transform()->SetPosition(position);
        Collider* collider = item->AddComponent<Collider>();
        collider->IsTrigger = trigger;
        return item;
    }

    void Frames(int count) { m_engine.RunFrames(count, 0.02f); }

    std::vector<std::string> m_log;  // outlives the engine, whose teardown still logs exits
    Engine m_engine;
    // Stays null until MakeWalker has run, so tests read it only after that.
    ContactLog* m_playerLog = nullptr;
};

TEST_F(PhysicsWorldTest, ControllerCrossingATriggerGetsEnterStaysAndExitOnBothSides) {
    // A box 1 deep at z = 5: the capsule overlaps while its centre is within 1 of it, which its
    // positions 0.05 + 0.1 k hit for 20 steps (4.05 .. 5.95).
    GameObject* item = MakeItem("Coin", {0, 0, 5});
    item->GetComponent<Collider>()->Size = {3, 1, 1};
    ContactLog* itemLog = item->AddComponent<ContactLog>(m_log, "coin");
    // Static against static never counts, trigger or not: this overlaps the coin, off the path.
    MakeItem("Scenery", {1.2f, 0, 5}, false);
    MakeWalker({0, 0, 0.05f});
    Frames(100);
    for (const ContactLog* side : {m_playerLog, itemLog}) {
        EXPECT_EQ(side->Count("Enter"), 1);
        // The first of the 20 overlapping steps gives Enter, which leaves 19 for Stay.
        EXPECT_EQ(side->Count("Stay"), 19);
        EXPECT_EQ(side->Count("Exit"), 1);
    }
    // Stops the test here if the log is too short to index.
    ASSERT_GE(m_log.size(), 2u);
    // The coin has the lower id, so it hears first; each hears the other.
    EXPECT_EQ(m_log[0], "coin.Enter Player");
    EXPECT_EQ(m_log[1], "player.Enter Coin");
    // Exits are told in the same order as enters, so the player's line comes last.
    EXPECT_EQ(m_log.back(), "player.Exit Coin");
}

TEST_F(PhysicsWorldTest, OnlyPairsWithAMoverAndATriggerCount) {
    // The last field is the number of enters expected and also of exits, as the faller ends up
    // clear of the item.
    struct Case {
        const char* name;
        bool itemIsTrigger;
        bool fallerHasBody;
        bool fallerIsTrigger;
        int enters;
    };
    const Case cases[] = {
        {"body through a trigger", true, true, false, 1},
        {"trigger body through a solid", false, true, true, 1},
        {"two solids", false, true, false, 0},
        {"no body", true, false, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps objects of the earlier ones from adding contacts.
        Engine engine;
        std::vector<std::string> log;
        GameObject* item = engine.CreateGameObject("Item");
        // Overlapping the faller's start; a falling body soon leaves it.
        item->transform()->SetPosition({0, -0.8f, 0});
        item->AddComponent<Collider>()->IsTrigger = c.itemIsTrigger;
        ContactLog* itemLog = item->AddComponent<ContactLog>(log, "item");
        GameObject* faller = engine.CreateGameObject("Faller");
        Collider* shape = faller->AddComponent<Collider>();
        shape->Type = ColliderType::Sphere;
        shape->IsTrigger = c.fallerIsTrigger;
        // The body is what makes the faller a mover. Without it both colliders are static, and
        // even a trigger gets no contact.
        if (c.fallerHasBody) {
            faller->AddComponent<Rigidbody>();
        }
        // Two seconds of falling, so the Exit is in before it is counted.
        engine.RunFrames(100, 0.02f);
        EXPECT_EQ(itemLog->Count("Enter"), c.enters) << c.name;
        EXPECT_EQ(itemLog->Count("Exit"), c.enters) << c.name;
    }
}

TEST_F(PhysicsWorldTest, AnItemMovesFromTheStepItsBodyComesAndRestsFromTheStepItGoes) {
    // Coin and crate are both triggers and overlap from start to end; only whether the crate
    // counts as a mover changes.
    GameObject* coin = MakeItem("Coin", {0, 0, 0});
    ContactLog* coinLog = coin->AddComponent<ContactLog>(m_log, "coin");
    GameObject* crate = MakeItem("Crate", {0.5f, 0, 0});
    // Two resting items never meet.
    Frames(3);
    EXPECT_EQ(coinLog->Count("Enter"), 0);
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    // Kinematic, so the crate stays in place and does not fall out of the contact.
    body->isKinematic = true;
    Frames(3);
    EXPECT_EQ(coinLog->Count("Enter"), 1);
    EXPECT_EQ(coinLog->Count("Exit"), 0);
    // Without an enabled body the pair is static against static again, so the contact ends
    // although nothing has moved.
    body->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(coinLog->Count("Exit"), 1);
    // Still one Enter: the overlap that remains must not be reported anew.
    EXPECT_EQ(coinLog->Count("Enter"), 1);
}

TEST_F(PhysicsWorldTest, ItemDestroyingItselfInItsEnterStillGetsItsExitOut) {
    // Whoever is made first hears first; either way the player hears Enter then Exit, once.
    for (bool itemFirst : {true, false}) {
        Engine engine;
        std::vector<std::string> log;
        auto makeItem = [&] {
            GameObject* item = engine.CreateGameObject("Coin");
            item->transform()->SetPosition({0, 0, 2});
            item->AddComponent<Collider>()->IsTrigger = true;
            ContactLog* pickup = item->AddComponent<ContactLog>(log, "coin");
            // The item pointer is captured by value because the hook runs long after makeItem has
            // returned; the engine is captured by reference and outlives the hook.
            pickup->Hook = [&engine, item](const std::string& kind, Collider*) {
                if (kind == "Enter") {
                    engine.Destroy(item);
                }
            };
        };
        // The order of creation decides who hears first, so the coin is made on one side of the
        // player or the other.
        if (itemFirst) {
            makeItem();
        }
        GameObject* player = engine.CreateGameObject("Player");
        player->AddComponent<CharacterController>();
        player->AddComponent<Walker>(Vector3{0, 0, 0.1f});
        player->AddComponent<ContactLog>(log, "player");
        if (!itemFirst) {
            makeItem();
        }
        // Well past the frame the coin is freed in.
        engine.RunFrames(60, 0.02f);
        // Here the coin destroys itself before the player has heard of the contact, yet the player
        // must still get its Enter and then its Exit. In the other order the player has had its
        // Enter by then. Neither list holds a "coin.Exit", as the destroyed coin hears nothing
        // more.
        const std::vector<std::string> coinFirst = {"coin.Enter Player", "player.Enter Coin",
                                                    "player.Exit Coin"};
        const std::vector<std::string> playerFirst = {"player.Enter Coin", "coin.Enter Player",
                                                      "player.Exit Coin"};
        EXPECT_EQ(log, itemFirst ? coinFirst : playerFirst);
    }
}

TEST_F(PhysicsWorldTest, DisablingOrDestroyingEndsContactsAtOnce) {
    GameObject* zone = MakeItem("Zone", {0, 0, 0});
    GameObject* coin = MakeItem("Coin", {0, 0, 0});
    // A zero step keeps the walker standing inside both triggers.
    MakeWalker({0, 0, 0}, {});
    Frames(3);
    ASSERT_EQ(m_playerLog->Count("Enter"), 2);

    Collider* zoneShape = zone->GetComponent<Collider>();
    // No frame runs between this call and the check, so the Exit has to come from within
    // SetEnabled. The same goes for Destroy and SetActive below.
    zoneShape->SetEnabled(false);
    EXPECT_EQ(m_log.back(), "player.Exit Zone");
    m_engine.Destroy(coin);
    EXPECT_EQ(m_log.back(), "player.Exit Coin");
    EXPECT_EQ(m_playerLog->Count("Exit"), 2);

    // With both contacts over, further frames must not add a Stay from a pair that was left
    // behind.
    const int staysBefore = m_playerLog->Count("Stay");
    Frames(3);
    EXPECT_EQ(m_playerLog->Count("Stay"), staysBefore);
    zoneShape->SetEnabled(true);
    // Unlike the exits, the new Enter is looked for only after a step has run.
    Frames(1);
    EXPECT_EQ(m_log.back(), "player.Enter Zone");
    zone->SetActive(false);
    EXPECT_EQ(m_log.back(), "player.Exit Zone");
    EXPECT_EQ(m_playerLog->Count("Exit"), 3);
}

TEST_F(PhysicsWorldTest, IgnoredLayersDoNotMeet) {
    PhysicsWorld& physics = m_engine.Physics();
    GameObject* item = MakeItem("Coin", {0, 0, 0});
    item->SetLayer(8);
    GameObject* player = MakeWalker({0, 0, 0}, {});
    player->SetLayer(9);
    // Set as (9, 8) and read in both orders, since the rule belongs to the pair and not to a
    // direction.
    physics.IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
    // Layer 8 against itself is another pair and stays as it was.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
    Frames(5);
    EXPECT_TRUE(m_log.empty());

    // The false lifts the rule again.
    physics.IgnoreLayerCollision(8, 9, false);
    Frames(1);
    // The whole log is compared, so it also shows that nothing was reported for the ignored
    // frames. The coin has no ContactLog and adds no line.
    EXPECT_EQ(m_log, std::vector<std::string>{"player.Enter Coin"});
    // Starting to ignore mid-contact ends it on the next step.
    physics.IgnoreLayerCollision(8, 9);
    Frames(1);
    EXPECT_EQ(m_log.back(), "player.Exit Coin");
    // The step that ends the contact reports Exit alone, without a Stay before it.
    EXPECT_EQ(m_playerLog->Count("Stay"), 0);
}

TEST_F(PhysicsWorldTest, ThousandsOfStaticItemsPairOnlyWithTheMover) {
    // 3000 coins on a 2 m grid; the walker's path (x = 0) passes the 50 in its column. One
    // ground trigger under everything is too wide for the grid and still counts once.
    for (int i = 0; i < 3000; ++i) {
        // The remainder gives the column and the whole-number division the row: coin 61 stands at
        // x = 2, z = 2. The 50 rows run from z = 0 to 98.
        GameObject* coin =
            MakeItem("Coin", {static_cast<float>(i % 60) * 2, 0, static_cast<float>(i / 60) * 2});
        coin->GetComponent<Collider>()->Type = ColliderType::Sphere;
        coin->GetComponent<Collider>()->Radius = 0.3f;
    }
    GameObject* ground = MakeItem("Ground", {60, -1.2f, 50});
    // Reaches from z = -5 to 105 with its top at y = -0.7, above the capsule's lowest point at -1,
    // so the walker starts inside it.
    ground->GetComponent<Collider>()->Size = {130, 1, 110};
    MakeWalker({0, 0, -2}, {0, 0, 0.5f});
    // 220 steps of 0.5 bring the walker from z = -2 to 108, beyond the last coin and the ground's
    // end at 105, so all contacts have ended.
    Frames(220);
    // The 50 coins at x = 0 and the ground. Radii of 0.5 and 0.3 meet within 0.8, so the next
    // column, 2 away, is never touched, and a step of 0.5 cannot jump over a coin.
    EXPECT_EQ(m_playerLog->Count("Enter"), 51);
    EXPECT_EQ(m_playerLog->Count("Exit"), 51);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "player.Enter Ground"), 1);
}

TEST_F(PhysicsWorldTest, RestingItemsCostNoShapeWorkUntilTheyChange) {
    GameObject* group = m_engine.CreateGameObject("Group");
    GameObject* coin = MakeItem("Coin", {0, 0, 5});
    coin->transform()->SetParent(group->transform());
    MakeItem("Other", {0, 0, 9});
    MakeWalker({0, 0, 0}, {});
    // Lets the shapes of the new objects be made before the count is taken as the baseline.
    Frames(2);
    PhysicsWorld& physics = m_engine.Physics();
    // The later checks compare against this one total, so each expected number includes the shapes
    // made in all the frames since.
    const uint64_t settled = physics.ShapesMade();
    Frames(10);
    // The walker is a controller: its shape is made again whenever it is asked to move.
    const uint64_t walkerOnly = physics.ShapesMade() - settled;
    Frames(10);
    EXPECT_EQ(physics.ShapesMade() - settled, 2 * walkerOnly) << "resting items cost nothing";
    // Moves only the parent: the coin goes from z = 5 to 0 without its own transform being set,
    // and its shape still has to be made again.
    group->transform()->SetPosition({0, 0, -5});
    Frames(10);
    EXPECT_EQ(physics.ShapesMade() - settled, 3 * walkerOnly + 1) << "the moved coin, once";
    coin->GetComponent<Collider>()->Size = {2, 2, 2};
    Frames(10);
    EXPECT_EQ(physics.ShapesMade() - settled, 4 * walkerOnly + 2) << "the resized coin, once";
    // -0 and 0 compare equal although their bits differ, so setting this must not count as a
    // change.
    coin->GetComponent<Collider>()->Center = {-0.0f, 0, 0};
    Frames(10);
    EXPECT_EQ(physics.ShapesMade() - settled, 5 * walkerOnly + 2) << "an equal centre, no change";
}

// A resting trigger that its parent, its own transform or its settings carry onto a standing
// walker is met there, and left when carried off again.
struct CarriedCase {
    const char* name;
    // Brings the coin from out of reach to the walker at the origin; carryOff undoes that. Each is
    // followed by a single frame, so the change has to be noticed in the next step.
    std::function<void(GameObject& group, GameObject& coin)> carryOn;
    std::function<void(GameObject& group, GameObject& coin)> carryOff;
    // Settings the coin has from the start, if any.
    std::function<void(GameObject& coin)> prepare = nullptr;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test.
class CarriedItemTest : public PhysicsWorldTest,
                        public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(CarriedItemTest, IsMetWhereItNowIs) {
    GameObject* group = m_engine.CreateGameObject("Group");
    GameObject* coin = MakeItem("Coin", {0, 0, 20});
    coin->transform()->SetParent(group->transform());
    // Done before the first frame, so that carryOn is the only change under test. The coin must
    // still be out of reach with these settings, which the check for no Enter confirms.
    if (GetParam().prepare) {
        GetParam().prepare(*coin);
    }
    MakeWalker({0, 0, 0}, {});
    Frames(3);
    EXPECT_EQ(m_playerLog->Count("Enter"), 0);
    GetParam().carryOn(*group, *coin);
    Frames(1);
    EXPECT_EQ(m_playerLog->Count("Enter"), 1);
    GetParam().carryOff(*group, *coin);
    Frames(1);
    EXPECT_EQ(m_playerLog->Count("Exit"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, CarriedItemTest,
    ::testing::Values(
        CarriedCase{"ByItsParent",
                    [](GameObject& group, GameObject&) {
                        // The coin keeps its local z of 20, so a parent at -20 puts it at 0.
                        group.transform()->SetPosition({0, 0, -20});
                    },
                    [](GameObject& group, GameObject&) {
                        group.transform()->SetPosition({0, 0, 0});
                    }},
        CarriedCase{"ByItself",
                    [](GameObject&, GameObject& coin) {
                        coin.transform()->SetLocalPosition({0, 0, 0.5f});
                    },
                    [](GameObject&, GameObject& coin) {
                        coin.transform()->SetLocalPosition({0, 0, 20});
                    }},
        CarriedCase{"ByGrowing",
                    [](GameObject&, GameObject& coin) {
                        // 40 deep around z = 20 reaches from 0 to 40, into the capsule at the
                        // origin.
                        coin.GetComponent<Collider>()->Size = {1, 1, 40};
                    },
                    [](GameObject&, GameObject& coin) {
                        coin.GetComponent<Collider>()->Size = {1, 1, 1};
                    }},
        CarriedCase{"ByMovingItsCentre",
                    [](GameObject&, GameObject& coin) {
                        // The object stays at z = 20 while its collider's centre goes to 20 - 20 =
                        // 0.
                        coin.GetComponent<Collider>()->Center = {0, 0, -20};
                    },
                    [](GameObject&, GameObject& coin) {
                        coin.GetComponent<Collider>()->Center = {0, 0, 0};
                    }},
        CarriedCase{"ByBecomingASphereOfItsWideRadius",
                    [](GameObject&, GameObject& coin) {
                        // The radius of 20 is set beforehand but means nothing to a box. As a
                        // sphere around z = 20 the coin reaches back to 0.
                        coin.GetComponent<Collider>()->Type = ColliderType::Sphere;
                    },
                    [](GameObject&, GameObject& coin) {
                        coin.GetComponent<Collider>()->Type = ColliderType::Box;
                    },
                    [](GameObject& coin) { coin.GetComponent<Collider>()->Radius = 20; }},
        CarriedCase{
            "ByWideningItsSphere",
            [](GameObject&, GameObject& coin) { coin.GetComponent<Collider>()->Radius = 20; },
            [](GameObject&, GameObject& coin) { coin.GetComponent<Collider>()->Radius = 0.5f; },
            [](GameObject& coin) { coin.GetComponent<Collider>()->Type = ColliderType::Sphere; }},
        CarriedCase{
            "ByLengtheningItsCapsule",
            [](GameObject&, GameObject& coin) { coin.GetComponent<Collider>()->Height = 41; },
            [](GameObject&, GameObject& coin) { coin.GetComponent<Collider>()->Height = 2; },
            [](GameObject& coin) {
                // Lying along the walker's line, so its length reaches back to it.
                coin.GetComponent<Collider>()->Type = ColliderType::Capsule;
                // A quarter turn about x lays the capsule's length along z. At a height of 41 it
                // reaches 20.5 each way from z = 20, so from -0.5 to 40.5.
                coin.transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
            }},
        CarriedCase{"ByTurningItsParent",
                    [](GameObject& group, GameObject&) {
                        // Moving the parent to 20 alone would put the coin at 40; the half turn
                        // points its local 20 backwards, to 20 - 20 = 0.
                        group.transform()->SetPosition({0, 0, 20});
                        group.transform()->SetRotation(Quaternion::Euler(0, 180, 0));
                    },
                    [](GameObject& group, GameObject&) {
                        // Turning back is enough: the parent stays at 20 and the coin goes to 40,
                        // out of reach.
                        group.transform()->SetRotation(Quaternion::Euler(0, 0, 0));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, OverlapSphereFindsShapesInTheMaskInOrder) {
    GameObject* near = MakeItem("Near", {1, 0, 0}, false);
    GameObject* trigger = MakeItem("Trigger", {-1.2f, 0, 0});
    trigger->SetLayer(3);
    // Its world box reaches the sphere; the turned box itself does not.
    GameObject* turned = MakeItem("Turned", {1.6f, 0, 1.6f}, false);
    // Turned by 45 degrees, the box shows a flat side to the origin. Its centre is about 2.26 away
    // and the side 1 nearer, at 1.26, outside the radius of 1. Its world box extends 1.41 along x
    // and z, so that one starts at about 0.19 on both axes and does overlap the sphere.
    turned->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    turned->GetComponent<Collider>()->Size = {2, 2, 2};
    MakeItem("Far", {5, 0, 0}, false);
    PhysicsWorld& physics = m_engine.Physics();
    // Without a mask the trigger on layer 3 is found as well as the solid box, and no frame has to
    // run before asking.
    const std::vector<Collider*> all = physics.OverlapSphere({0, 0, 0}, 1);
    EXPECT_EQ(all, (std::vector<Collider*>{near->GetComponent<Collider>(),
                                           trigger->GetComponent<Collider>()}));
    // The mask has one bit per layer, so 1 << 3 lets only layer 3 through.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, 1 << 3),
              std::vector<Collider*>{trigger->GetComponent<Collider>()});
    near->GetComponent<Collider>()->SetEnabled(false);
    // Mask 1 is layer 0 alone, which drops the trigger; the near box is disabled and the other two
    // are out of reach, so nothing is left.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, 1), std::vector<Collider*>{});
}

}  // namespace
}  // namespace Zandrel
