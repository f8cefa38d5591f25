/*
 * Follows entities through EntityManager: shown, updated by engine frames, attached, hidden, kept
 * for reuse, and ended with the manager or the engine. The logic classes write their hooks as
 * strings into one shared list, and the tests compare whole lists, so the order of the hooks
 * matters as much as the hooks themselves. TakeCalls empties that list between steps. Hooks for
 * show and hide run inside the call, while the matching events wait for the next engine frame.
 */
#include "platform/framework/EntityManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/Format.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// Carries a tag through the manager so that a test can tell which call's user data reached a hook
// or an event.
struct TagData : EntityUserData {
    explicit TagData(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
};

std::string TagOf(const std::shared_ptr<EntityUserData>& userData) {
    // The cast gives null both for no data and for data of another type, so either one reads as
    // "none".
    auto data = std::dynamic_pointer_cast<TagData>(userData);
    return data ? data->Tag : "none";
}

// Writes "<id> <hook> <detail>" for every hook into a shared list.
class RecordingLogic : public EntityLogic {
public:
    // Holds a reference, so the list must outlive the logic, including the hide that runs when the
    // manager is destroyed.
    explicit RecordingLogic(std::vector<std::string>& calls) : m_calls(calls) {}

protected:
    void OnInit(const std::shared_ptr<EntityUserData>& userData) override {
        Record("init " + TagOf(userData));
    }
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override {
        Record("show " + TagOf(userData));
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        Record(Format("update {0} {1}", elapseSeconds, realElapseSeconds));
    }
    void OnHide(bool isShutdown) override { Record(Format("hide {0}", isShutdown)); }
    void OnAttachTo(EntityLogic* parentEntity, Transform* parentTransform,
                    const std::shared_ptr<EntityUserData>& userData) override {
        // The transform may belong to a child deep under the parent entity, so its object's name
        // is written too: "Finger" for a named child, "Owner" for the parent itself.
        Record(Format("attach-to {0} {1} {2}", parentEntity->Id(),
                      parentTransform->gameObject()->Name(), TagOf(userData)));
    }

private:
    // The id is read at the moment of the call. A logic that serves a second entity therefore
    // writes the new id, first 1 and later 3 in the reuse test.
    void Record(const std::string& call) { m_calls.push_back(Format("{0} {1}", Id(), call)); }

    std::vector<std::string>& m_calls;
};

// Kept with its object when hidden, for a later show of the same asset.
class ReusableLogic : public RecordingLogic {
public:
    using RecordingLogic::RecordingLogic;
    bool Reusable() const override { return true; }
};

// Waits before the first push, so starting it records nothing at once. It has no end of its own
// and goes on until something stops it, which makes it a good probe for routines left running
// after a hide.
Routine TickEveryFrame(std::vector<std::string>& calls) {
    for (;;) {
        co_await WaitForNextFrame();
        calls.push_back("tick");
    }
}

class EntityManagerTest : public ::testing::Test {
protected:
    // A bare lambda names no logic class. The manager can build from such a factory but cannot
    // match it to a kept object.
    EntityLogicFactory Recording() {
        return [this](GameObject& object) -> EntityLogic* {
            return object.AddComponent<RecordingLogic>(m_calls);
        };
    }

    // Group "Default" and priority 80 are the same for every show; the tests vary only id, asset
    // and tag.
    void Show(int id, const std::string& asset = "Asset", const std::string& tag = "data") {
        m_manager.ShowEntity(id, Recording(), asset, "Default", 80, std::make_shared<TagData>(tag));
    }

    // The type beside the lambda tells the manager which class the factory makes before it is run,
    // so a kept object of that class can be found instead of building one.
    EntityLogicFactory Reusable() {
        return {[this](GameObject& object) -> EntityLogic* {
                    return object.AddComponent<ReusableLogic>(m_calls);
                },
                &typeid(ReusableLogic)};
    }

    void ShowReusable(int id, const std::string& asset, const std::string& tag = "data") {
        m_manager.ShowEntity(id, Reusable(), asset, "Default", 80, std::make_shared<TagData>(tag));
    }

    // The calls recorded since the last look.
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }

    // Before the manager: its shutdown still records.
    std::vector<std::string> m_calls;
    // Members are destroyed in reverse order: the manager first, while the engine it was built on
    // is still there, then the engine, and the list last.
    Engine m_engine;
    EntityManager m_manager{m_engine};
};

TEST_F(EntityManagerTest, ShowUpdateAndHideHooksFollowTheEngineFrames) {
    Show(-1, "Player", "first");
    // Both hooks have run by the time ShowEntity returns; no frame is needed.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"-1 init first", "-1 show first"}));

    EntityLogic* logic = m_manager.GetEntity(-1);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(m_manager.HasEntity(-1));
    EXPECT_EQ(logic->Id(), -1);
    EXPECT_EQ(logic->Manager(), &m_manager);
    EXPECT_EQ(logic->EntityAssetName(), "Player");
    EXPECT_EQ(logic->EntityGroupName(), "Default");
    EXPECT_EQ(m_manager.GetPriority(-1), 80);
    EXPECT_EQ(logic->gameObject()->Name(), "Player");

    // At half speed a frame of 0.1 gives the update 0.05 as scaled time and 0.1 as real time.
    m_engine.SetTimeScale(0.5f);
    m_engine.RunFrames(2, 0.1f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"-1 update 0.05 0.1", "-1 update 0.05 0.1"}));

    // The reference reads as false once its object is gone, so it can be tested after the hide,
    // when a plain pointer could not.
    ObjectRef<GameObject> object = logic->gameObject();
    m_manager.HideEntity(-1);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"-1 hide False"});
    EXPECT_FALSE(m_manager.HasEntity(-1));
    EXPECT_EQ(m_manager.GetEntity(-1), nullptr);
    EXPECT_FALSE(object);
    m_engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(TakeCalls().empty());

    // The id is free again.
    Show(-1, "Player", "again");
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"-1 init again", "-1 show again"}));
}

TEST_F(EntityManagerTest, InactiveEntityGetsNoUpdates) {
    Show(5);
    m_manager.GetEntity(5)->gameObject()->SetActive(false);
    // Drops the init and show lines, so anything found later comes from the frames.
    TakeCalls();
    m_engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(EntityManagerTest, ShowingAShownIdIsAnErrorAndKeepsTheFirst) {
    Show(3, "First");
    TakeCalls();
    Zandrel::TestSupport::LogCapture log;
    // The other asset name shows which of the two shows is still in place.
    Show(3, "Second");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'3'"));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(m_manager.Count(), 1u);
    EXPECT_EQ(m_manager.GetEntity(3)->gameObject()->Name(), "First");
}

TEST_F(EntityManagerTest, ShowAndHideAreAnnouncedOnTheNextFrame) {
    std::vector<std::string> heard;
    EventBus& bus = m_engine.Events();
    // The bus passes events as their base type. The static_cast is right only because each handler
    // subscribes with the id of the very class it casts to.
    bus.Subscribe(ShowEntitySuccessEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        const auto& shown = static_cast<const ShowEntitySuccessEventArgs&>(e);
        heard.push_back(Format("shown {0} {1} {2}", shown.EntityId, shown.Entity ? "alive" : "gone",
                               TagOf(shown.UserData)));
    });
    bus.Subscribe(ShowEntityFailureEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        const auto& failed = static_cast<const ShowEntityFailureEventArgs&>(e);
        heard.push_back(Format("failed {0} {1}", failed.EntityId, failed.EntityAssetName));
    });
    bus.Subscribe(HideEntityCompleteEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        const auto& hidden = static_cast<const HideEntityCompleteEventArgs&>(e);
        heard.push_back(Format("hidden {0} {1}", hidden.EntityId, hidden.EntityAssetName));
    });
    Zandrel::TestSupport::LogCapture log;

    Show(-1, "Root", "a");
    Show(-1, "Again");
    Show(-2, "Brief");
    // Hidden before any frame has run, so the show event for -2 arrives after its entity is gone.
    // It is still sent, ahead of the hide event and with its user data, which is why the list has
    // "shown -2 gone data".
    m_manager.HideEntity(-2);
    EXPECT_TRUE(heard.empty());
    // One frame delivers all four events in the order they were raised.
    m_engine.Tick(0.02f);

    EXPECT_EQ(heard, (std::vector<std::string>{"shown -1 alive a", "failed -1 Again",
                                               "shown -2 gone data", "hidden -2 Brief"}));
}

TEST_F(EntityManagerTest, AnAssetThatCannotBeBuiltShowsNothing) {
    // The loader reports failure by returning false and filling in the reason; the manager puts
    // the asset's name in front of it. On success it adds a child "Model", which the last check
    // looks for under the shown entity.
    m_manager.SetAssetLoader([](std::string_view asset, GameObject& object, std::string& error) {
        if (asset == "Broken") {
            error = "no such file";
            return false;
        }
        object.GetEngine().CreateGameObject("Model", object.transform());
        return true;
    });
    std::vector<std::string> failures;
    m_engine.Events().Subscribe(
        ShowEntityFailureEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
            failures.push_back(static_cast<const ShowEntityFailureEventArgs&>(e).ErrorMessage);
        });
    Zandrel::TestSupport::LogCapture log;

    Show(-1, "Broken");
    Show(-2, "Fine");
    m_engine.Tick(0.02f);

    EXPECT_FALSE(m_manager.HasEntity(-1));
    EXPECT_EQ(failures,
              std::vector<std::string>{"Can not load entity asset 'Broken': no such file"});
    ASSERT_TRUE(m_manager.HasEntity(-2));
    EXPECT_EQ(m_manager.GetEntity(-2)->transform()->GetChild(0)->gameObject()->Name(), "Model");
}

TEST_F(EntityManagerTest, LogicThatCannotBeAttachedShowsNothing) {
    Zandrel::TestSupport::LogCapture log;
    // Two ways to end up without a logic: a factory that returns null, and no factory at all. Each
    // must log one error.
    m_manager.ShowEntity(
        4, [](GameObject&) -> EntityLogic* { return nullptr; }, "Broken", "Default", 80, nullptr);
    m_manager.ShowEntity(6, nullptr, "NoFactory", "Default", 80, nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_EQ(m_manager.Count(), 0u);
    // A frame runs before the search, so that an object built for a failed show has had time to
    // leave the engine.
    m_engine.Tick(0.1f);
    EXPECT_EQ(m_engine.FindActiveObject("Broken"), nullptr);
    EXPECT_EQ(m_engine.FindActiveObject("NoFactory"), nullptr);
}

TEST_F(EntityManagerTest, HidingAnUnknownIdWarns) {
    Zandrel::TestSupport::LogCapture log;
    m_manager.HideEntity(99);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'99'"));
}

TEST_F(EntityManagerTest, AttachedEntitiesHangUnderTheParentAndHideFirst) {
    Show(1, "Owner");
    Show(2, "Bubble");
    Show(3, "Effect");
    Show(4, "Other");
    Transform* owner = m_manager.GetEntity(1)->transform();
    // Finger is a grandchild of the owner, so the attach below works only if the name is searched
    // for deeper than the direct children.
    Transform* hand = m_engine.CreateGameObject("Hand", owner)->transform();
    Transform* finger = m_engine.CreateGameObject("Finger", hand)->transform();

    TakeCalls();
    m_manager.AttachEntity(2, 1, "Finger", std::make_shared<TagData>("grip"));
    EXPECT_EQ(m_manager.GetEntity(2)->transform()->Parent(), finger);
    Zandrel::TestSupport::LogCapture log;
    // A name that is not found is no reason to refuse: the entity hangs under the parent's own
    // transform, with a warning.
    m_manager.AttachEntity(3, 1, "Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
    EXPECT_EQ(m_manager.GetEntity(3)->transform()->Parent(), owner);
    // Entity 3 already hangs under 1, so this would close a loop. It is refused with an error, and
    // no attach hook for 1 shows up in the list.
    m_manager.AttachEntity(1, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'1'"));
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"2 attach-to 1 Finger grip", "3 attach-to 1 Owner none"}));

    // Hiding a parent hides what is attached to it first, in the order of attaching: 2, 3, then 1.
    // Entity 4 was never attached and stays.
    m_manager.HideEntity(1);
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"2 hide False", "3 hide False", "1 hide False"}));
    EXPECT_EQ(m_manager.Count(), 1u);
    EXPECT_TRUE(m_manager.HasEntity(4));
}

TEST_F(EntityManagerTest, AHiddenReusableEntityServesTheNextShowOfItsAssetAsNew) {
    ShowReusable(1, "Bubble", "first");
    Show(2, "Owner");
    m_manager.AttachEntity(1, 2);
    EntityLogic* first = m_manager.GetEntity(1);
    // The plain pointer is kept to compare identity later; the two references show what holders of
    // the old entity see after the hide.
    GameObject* object = first->gameObject();
    ObjectRef<GameObject> objectBefore = object;
    ObjectRef<EntityLogic> logicBefore = first;
    // If the hide did not stop this routine, "tick" would turn up in the lists taken after later
    // frames.
    first->StartCoroutine(TickEveryFrame(m_calls));
    TakeCalls();

    m_manager.HideEntity(1);
    // The owner goes while the hidden one waits: it must not take the kept object with it.
    m_manager.HideEntity(2);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"1 hide False", "2 hide False"}));
    // The object itself lives on and is found again below. References taken before the hide must
    // let go all the same, or their holders would end up with the next entity.
    EXPECT_FALSE(objectBefore) << "references to the hidden entity let go";
    EXPECT_FALSE(logicBefore);
    EXPECT_FALSE(m_manager.HasEntity(1));
    m_engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(TakeCalls().empty()) << "no update and no routine while hidden";

    ShowReusable(3, "Bubble", "second");
    EntityLogic* again = m_manager.GetEntity(3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject(), object);
    EXPECT_EQ(again->Id(), 3);
    EXPECT_TRUE(object->ActiveSelf());
    // It was last attached under the owner; the new show must find it back under the manager's own
    // root.
    EXPECT_EQ(object->transform()->Parent()->gameObject()->Name(), "Entity Instances");
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"3 init second", "3 show second"}));
    m_engine.RunFrames(1, 0.1f);
    // One update and no "tick": the routine of the first entity does not wake up with the second.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"3 update 0.1 0.1"});
}

// The object's own parts go on working for the next entity: the engine still moves its body.
TEST_F(EntityManagerTest, AReusedEntitysBodyStillMoves) {
    ShowReusable(1, "Bubble");
    GameObject* object = m_manager.GetEntity(1)->gameObject();
    auto* body = object->AddComponent<Rigidbody>();
    // With gravity off, only the velocity set below moves the body.
    body->useGravity = false;
    m_engine.RunFrames(1, 0.02f);
    m_manager.HideEntity(1);

    ShowReusable(2, "Bubble");
    ASSERT_EQ(m_manager.GetEntity(2)->gameObject(), object);
    object->transform()->SetPosition(Vector3::Zero());
    body->velocity = {1, 0, 0};
    // Five frames of 0.02 seconds at speed 1 come to about 0.1. The limit of 0.05 leaves room for
    // how the engine divides frames into physics steps.
    m_engine.RunFrames(5, 0.02f);
    EXPECT_GT(object->transform()->Position().x, 0.05f);
}

TEST_F(EntityManagerTest, AHiddenEntityIsReusedOnlyForItsAssetAndReusableClass) {
    Show(1, "Bubble");
    GameObject* plain = m_manager.GetEntity(1)->gameObject();
    ShowReusable(2, "Bubble");
    GameObject* kept = m_manager.GetEntity(2)->gameObject();
    m_manager.HideEntity(1);
    m_manager.HideEntity(2);

    // Each show matches the kept object in one respect only: 3 has the class but another asset, 4
    // has the asset but another class. Neither may get it.
    ShowReusable(3, "Effect");
    Show(4, "Bubble");
    EXPECT_NE(m_manager.GetEntity(3)->gameObject(), kept);
    EXPECT_NE(m_manager.GetEntity(4)->gameObject(), kept);
    EXPECT_TRUE(plain->IsDestroyed()) << "a logic that is not reusable goes with its object";
    EXPECT_FALSE(kept->IsDestroyed());
}

// Kept ready at a level's load: built, switched off, and shown later exactly as a hidden one
// would be, without building anything more.
TEST_F(EntityManagerTest, EntitiesKeptReadyAreShownAsNewWithoutBuildingMore) {
    // Gives every built object exactly one child, so the child count later tells how many times
    // the loader ran for it.
    m_manager.SetAssetLoader([](std::string_view, GameObject& object, std::string&) {
        object.GetEngine().CreateGameObject("Model", object.transform());
        return true;
    });
    m_manager.KeepReady(Reusable(), "Bubble", 2);
    m_manager.KeepReady(Reusable(), "Bubble", 2);
    EXPECT_EQ(m_manager.KeptCount(), 2u) << "kept up to the count, not added to it";
    // Counts children as well: two entities with one "Model" each make 4.
    EXPECT_EQ(m_manager.KeptObjectCount(), 4u);
    EXPECT_TRUE(TakeCalls().empty()) << "no hook runs until a show";
    m_engine.RunFrames(1, 0.1f);
    EXPECT_TRUE(TakeCalls().empty()) << "no update while kept";

    ShowReusable(7, "Bubble", "first");
    ShowReusable(8, "Bubble", "second");
    EXPECT_EQ(m_manager.KeptCount(), 0u);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"7 init first", "7 show first",
                                                     "8 init second", "8 show second"}));
    EntityLogic* shown = m_manager.GetEntity(7);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject()->ActiveSelf());
    EXPECT_EQ(shown->EntityAssetName(), "Bubble");
    // A second run of the loader at the show would have left two children here.
    EXPECT_EQ(shown->gameObject()->transform()->ChildCount(), 1u) << "its model, once";
    m_engine.RunFrames(1, 0.1f);
    std::vector<std::string> updates = TakeCalls();
    // The order in which the two entities update is not part of this test, so the lines are sorted
    // before comparing.
    std::sort(updates.begin(), updates.end());
    EXPECT_EQ(updates, (std::vector<std::string>{"7 update 0.1 0.1", "8 update 0.1 0.1"}));

    m_manager.HideEntity(7);
    EXPECT_EQ(m_manager.KeptCount(), 1u) << "and kept again when hidden";
}

// Kept objects hang under the manager's root, yet the engine may still destroy one: the next
// show passes over it for one that is whole.
TEST_F(EntityManagerTest, AKeptEntityDestroyedWhileItWaitsIsPassedOver) {
    ShowReusable(1, "Bubble");
    ShowReusable(2, "Bubble");
    GameObject* whole = m_manager.GetEntity(1)->gameObject();
    GameObject* destroyed = m_manager.GetEntity(2)->gameObject();
    m_manager.HideEntity(1);
    m_manager.HideEntity(2);
    // Destroyed through the engine, behind the manager's back. The frame after it lets the
    // destruction finish, and KeptCount then counts only the one that is still whole.
    m_engine.Destroy(destroyed);
    m_engine.RunFrames(1, 0.1f);
    EXPECT_EQ(m_manager.KeptCount(), 1u);

    ShowReusable(3, "Bubble");
    EntityLogic* shown = m_manager.GetEntity(3);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject(), whole);
    EXPECT_EQ(m_manager.KeptCount(), 0u);
}

TEST_F(EntityManagerTest, OnlyReusableEntitiesThatCanBeBuiltAreKeptReady) {
    m_manager.KeepReady(Recording(), "Plain", 3);
    EXPECT_EQ(m_manager.KeptCount(), 0u) << "a logic class unnamed cannot be found again";
    // The class is named this time, so a count of 0 can only come from the logic saying it is not
    // reusable.
    EntityLogicFactory plain{[this](GameObject& object) -> EntityLogic* {
                                 return object.AddComponent<RecordingLogic>(m_calls);
                             },
                             &typeid(RecordingLogic)};
    m_manager.KeepReady(plain, "Plain", 3);
    EXPECT_EQ(m_manager.KeptCount(), 0u) << "a logic that is not reusable is not kept";

    TestSupport::LogCapture capture;
    m_manager.SetAssetLoader([](std::string_view, GameObject&, std::string& error) {
        error = "no such file";
        return false;
    });
    m_manager.KeepReady(Reusable(), "Broken", 3);
    EXPECT_EQ(m_manager.KeptCount(), 0u);
    // Three were asked for but one error is logged: the first failed build ends the attempt.
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              std::vector<std::string>{"Can not load entity asset 'Broken': no such file"});
}

TEST_F(EntityManagerTest, HideAllHidesEveryEntityInShowOrder) {
    // These ids are in neither rising nor falling order, so only the order of showing can give the
    // expected list.
    Show(-3);
    Show(-1);
    Show(-2);
    TakeCalls();
    m_manager.HideAllLoadedEntities();
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"-3 hide False", "-1 hide False", "-2 hide False"}));
    EXPECT_EQ(m_manager.Count(), 0u);
}

// However the ids came and went, each finds its own entity, and the rest keep their order.
TEST_F(EntityManagerTest, EachIdFindsItsOwnEntityAfterOthersAreHidden) {
    for (int id : {7, -2, 40, 3, 11}) {
        // The id is part of the asset name, so a lookup that lands on the wrong entity shows up as
        // a wrong object name.
        Show(id, Format("Asset{0}", id));
    }
    // Both come from the middle of the order and a new one is added after them. The rest must
    // close up without changing places, giving 7, 3, 11, 5.
    m_manager.HideEntity(-2);
    m_manager.HideEntity(40);
    Show(5, "Asset5");
    for (int id : {7, 3, 11, 5}) {
        ASSERT_NE(m_manager.GetEntity(id), nullptr) << id;
        EXPECT_EQ(m_manager.GetEntity(id)->gameObject()->Name(), Format("Asset{0}", id));
    }
    // Two ids that were hidden and one that was never shown.
    for (int id : {-2, 40, 1}) {
        EXPECT_FALSE(m_manager.HasEntity(id)) << id;
    }
    TakeCalls();
    m_manager.HideAllLoadedEntities();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"7 hide False", "3 hide False",
                                                     "11 hide False", "5 hide False"}));
}

TEST_F(EntityManagerTest, EntitiesStayWhenTheActiveSceneIsUnloaded) {
    Show(8);
    // A shown entity does not go with the active scene: it is still found after the unload and a
    // frame.
    m_engine.UnloadScene(m_engine.ActiveScene());
    m_engine.Tick(0.1f);
    EXPECT_TRUE(m_manager.HasEntity(8));
}

// Stands outside the fixture, whose members are destroyed in a fixed order; here the test itself
// decides when the manager goes. The hide hook then gets True, where every HideEntity call above
// gave False.
TEST(EntityManagerLifetimeTest, ManagerGoingAwayHidesAsAShutdown) {
    Engine engine;
    std::vector<std::string> calls;
    auto manager = std::make_unique<EntityManager>(engine);
    manager->ShowEntity(
        1, [&](GameObject& object) { return object.AddComponent<RecordingLogic>(calls); }, "A",
        "Default", 80, nullptr);
    manager.reset();
    EXPECT_EQ(calls.back(), "1 hide True");
    // The root that holds the entities goes with the manager, while the engine lives on.
    EXPECT_EQ(engine.FindActiveObject("Entity Instances"), nullptr);
}

TEST(EntityManagerLifetimeTest, EngineGoingFirstLeavesNothingToHide) {
    auto engine = std::make_unique<Engine>();
    std::vector<std::string> calls;
    EntityManager manager(*engine);
    manager.ShowEntity(
        1, [&](GameObject& object) { return object.AddComponent<RecordingLogic>(calls); }, "A",
        "Default", 80, nullptr);
    // Destroys the engine under a living manager. The manager must notice that its entities are
    // gone, and its own destructor still runs afterwards, at the end of the test, with no engine
    // left.
    engine.reset();
    EXPECT_FALSE(manager.HasEntity(1));
    EXPECT_EQ(manager.Count(), 0u);
}

}  // namespace
}  // namespace Zandrel
