/*
 * Checks the ids and starting values that entity data objects have right after construction. The
 * serial counter is shared by the data types and by EntityExtension, and it counts down from -1,
 * so SetUp resets it to keep the expected ids independent of test order.
 */
#include "data/EntityData.h"

#include <gtest/gtest.h>

#include "data/DefaultEntityData.h"
#include "data/EntityExtension.h"
#include "player/BubbleEntityData.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerRootData.h"

namespace Zandrel {
namespace {

class EntityDataTest : public ::testing::Test {
protected:
    void SetUp() override { EntityExtension::ResetSerialIdForTests(); }
};

TEST_F(EntityDataTest, EachNewDataTakesTheNextNegativeSerialId) {
    EntityData first(4000);
    DefaultEntityData second(2000);
    PlayerEntityData third(1001);
    EXPECT_EQ(first.Id(), -1);
    EXPECT_EQ(second.Id(), -2);
    EXPECT_EQ(third.Id(), -3);
    EXPECT_EQ(third.TypeId(), 1001);
    // The three constructors used up -1 to -3, so a direct call carries on from the same counter.
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -4);
}

TEST_F(EntityDataTest, AnExplicitIdIsKeptAndLeavesTheCounterAlone) {
    EntityData first(3001);
    BubbleEntityData chosen(77, 2000);
    EXPECT_EQ(chosen.Id(), 77);
    EXPECT_EQ(chosen.TypeId(), 2000);
    // The explicit 77 in between must not use up a serial id: first has -1, so this one gets -2,
    // not -3.
    EXPECT_EQ(PlayerRootData(4000).Id(), first.Id() - 1);
}

TEST_F(EntityDataTest, NewDataStartsAtTheOriginUnrotated) {
    PlayerEntityData data(1001);
    EXPECT_EQ(data.Position().x, 0);
    EXPECT_EQ(data.Position().y, 0);
    EXPECT_EQ(data.Position().z, 0);
    EXPECT_EQ(Quaternion::Angle(data.Rotation(), Quaternion::Identity()), 0);
    EXPECT_EQ(data.OwnerId, 0);
    EXPECT_EQ(data.MoveSpeed, 6);
    EXPECT_EQ(data.InitBubbleNum, 10);
    EXPECT_EQ(data.MaxBubbleNum, 30);
    EXPECT_FALSE(data.isfromshop);
}

}  // namespace
}  // namespace Zandrel
