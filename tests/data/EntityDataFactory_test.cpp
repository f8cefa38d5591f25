/*
 * Checks that EntityDataFactory builds player data from a row of the Player table. The fixture
 * adds a single row to the hub and keeps a pointer to it, so the tests can compare both the row
 * the data refers to and the values copied out of it. A player id without a row must give a null
 * pointer and one logged error for each call.
 */
#include "data/EntityDataFactory.h"

#include "data/EntityFixture.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerRootData.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class EntityDataFactoryTest : public TestSupport::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        // The tables exist only after the base SetUp has created the hub. After the id and
        // comment, the cells are type id 1001, move speed 7.5, InitBubbleNum 12 and MaxBubbleNum
        // 40.
        AddRows<DRPlayer>("Player", {"\t1000\tdefault\t1001\t7.5\t12\t40"});
        m_row = GameEntry::DataTable().GetDataTable<DRPlayer>()->GetDataRow(1000);
    }

    const DRPlayer* m_row = nullptr;
};

TEST_F(EntityDataFactoryTest, PlayerDataComesFromThePlayerRow) {
    auto data = EntityDataFactory::PlayerEntityData(1000, {1, 2, 3}, -7, {});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Id(), -1);
    EXPECT_EQ(data->TypeId(), 1001);
    EXPECT_EQ(data->DRPlayer, m_row);
    EXPECT_EQ(data->PlayerId, 1000);
    EXPECT_EQ(data->MoveSpeed, 7.5f);
    EXPECT_EQ(data->InitBubbleNum, 12);
    EXPECT_EQ(data->MaxBubbleNum, 40);
    EXPECT_FALSE(data->isfromshop);
    EXPECT_EQ(data->Position().x, 1);
    EXPECT_EQ(data->Position().z, 3);
    EXPECT_EQ(data->m_TargetId, -7);

    // Leaving out the last two arguments gives a target id of 0.
    auto placed = EntityDataFactory::PlayerEntityData(1000, {0, 5, 0});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Position().y, 5);
    EXPECT_EQ(placed->m_TargetId, 0);
}

TEST_F(EntityDataFactoryTest, RootDataTakesTheGivenTypeAndTheRow) {
    auto root = EntityDataFactory::PlayerRootData(4000, 1000);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeId(), 4000);
    EXPECT_EQ(root->DRPlayer, m_row);
}

TEST_F(EntityDataFactoryTest, MissingPlayerRowIsLoggedAndGivesNone) {
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(EntityDataFactory::PlayerEntityData(1234), nullptr);
    EXPECT_EQ(EntityDataFactory::PlayerEntityData(1234, {1, 1, 1}, -1, {}), nullptr);
    EXPECT_EQ(EntityDataFactory::PlayerRootData(4000, 1234), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>(3, "玩家配置表数据 编号 '1234' 不存在"));
}

}  // namespace
}  // namespace Zandrel
