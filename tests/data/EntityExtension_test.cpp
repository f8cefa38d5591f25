/*
 * Checks how EntityExtension shows, finds, attaches and hides game entities in an EntityManager. A
 * show looks up the data's type id in the Entity table, and the row's asset name ends up as the
 * name of the entity's asset and of its object. The entity is then found again under the id its
 * data was given on construction. When the data, the row or the table is absent, a show must log a
 * warning and leave the manager empty.
 */
#include "data/EntityExtension.h"

#include <functional>

#include "data/EntityData.h"
#include "data/EntityFixture.h"
#include "data/EntityProbe.h"
#include "player/BubbleEntityData.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerRootData.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::EntityProbe;

class EntityExtensionTest : public TestSupport::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        AddRows<DREntity>("Entity", {"\t4000\troot\tPlayerRoot", "\t1001\tplayer\tMyPlayer",
                                     "\t2000\tbubble\tBubble"});
    }
};

TEST_F(EntityExtensionTest, TypedShowsUseTheEntityRowsAssetAndTheirPriority) {
    struct Case {
        const char* name;
        std::function<int(EntityManager&)> show;  // gives the data's id
        const char* asset;
        int priority;
    };
    const Case cases[] = {
        {"player root",
         [](EntityManager& m) {
             auto data = std::make_shared<PlayerRootData>(4000);
             EntityExtension::ShowPlayerRoot<EntityProbe>(m, data);
             return data->Id();
         },
         "PlayerRoot", 90},
        {"player",
         [](EntityManager& m) {
             auto data = std::make_shared<PlayerEntityData>(1001);
             EntityExtension::ShowPlayer<EntityProbe>(m, data);
             return data->Id();
         },
         "MyPlayer", 90},
        {"bubble",
         [](EntityManager& m) {
             auto data = std::make_shared<BubbleEntityData>(2000);
             EntityExtension::ShowBubble<EntityProbe>(m, data);
             return data->Id();
         },
         "Bubble", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data chooses its serial id when it is built inside the function, so the function has
        // to hand the id back for the lookups below.
        int id = c.show(m_entities);
        Entity* entity = EntityExtension::GetGameEntity(m_entities, id);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->Id(), id);
        EXPECT_EQ(entity->EntityAssetName(), c.asset);
        EXPECT_EQ(entity->gameObject()->Name(), c.asset);
        EXPECT_EQ(entity->EntityGroupName(), "Default");
        EXPECT_EQ(m_entities.GetPriority(id), c.priority);
    }
}

TEST_F(EntityExtensionTest, DataWithoutAnEntityRowWarnsAndShowsNothing) {
    Zandrel::TestSupport::LogCapture log;
    // SetUp adds rows 4000, 1001 and 2000 only, so type id 3001 has no row to take an asset name
    // from.
    EntityExtension::ShowEntity<EntityProbe>(m_entities, "Default", 80,
                                             std::make_shared<EntityData>(3001));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Can not load entity id '3001' from data table."});
    EXPECT_EQ(m_entities.Count(), 0u);
}

TEST_F(EntityExtensionTest, AbsentDataOrTableWarnsAndShowsNothing) {
    Zandrel::TestSupport::LogCapture log;
    EntityExtension::ShowEntity<EntityProbe>(m_entities, "Default", 80, nullptr);
    // Type id 4000 has a row until this point. Clearing drops the whole table, so the next show
    // fails for want of a table, yet gives the same warning as a missing row.
    GameEntry::DataTable().Clear();
    EntityExtension::ShowEntity<EntityProbe>(m_entities, "Default", 80,
                                             std::make_shared<EntityData>(4000));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Data is invalid.",
                                        "Can not load entity id '4000' from data table."}));
    EXPECT_EQ(m_entities.Count(), 0u);
}

TEST_F(EntityExtensionTest, GameEntityLookupAttachAndHide) {
    auto player = std::make_shared<PlayerEntityData>(1001);
    auto bubble = std::make_shared<BubbleEntityData>(2000);
    EntityExtension::ShowPlayer<EntityProbe>(m_entities, player);
    EntityExtension::ShowBubble<EntityProbe>(m_entities, bubble);
    // This one runs on plain EntityLogic instead of a game Entity. The manager holds it, but
    // GetGameEntity must answer null for it, just as it does for 12345, which was never shown.
    m_entities.ShowEntity(-50, EntityManager::LogicOf<EntityLogic>(), "Plain", "Default", 0,
                          nullptr);

    Entity* owner = EntityExtension::GetGameEntity(m_entities, player->Id());
    Entity* follower = EntityExtension::GetGameEntity(m_entities, bubble->Id());
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(EntityExtension::GetGameEntity(m_entities, -50), nullptr);
    EXPECT_EQ(EntityExtension::GetGameEntity(m_entities, 12345), nullptr);

    // AttachEntity gets only the name "Hand", so the object must already be below the owner when
    // it is called.
    Transform* hand = m_engine.CreateGameObject("Hand", owner->transform())->transform();
    EntityExtension::AttachEntity(m_entities, *follower, player->Id(), "Hand");
    EXPECT_EQ(follower->transform()->Parent(), hand);

    // The bubble hangs from the player by now, so hiding the player takes both away, while -50,
    // attached to nothing, stays.
    EntityExtension::HideEntity(m_entities, *owner);
    EXPECT_FALSE(m_entities.HasEntity(player->Id()));
    EXPECT_FALSE(m_entities.HasEntity(bubble->Id()));
    EXPECT_TRUE(m_entities.HasEntity(-50));
}

}  // namespace
}  // namespace Zandrel
