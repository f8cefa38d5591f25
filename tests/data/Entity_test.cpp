#include "data/Entity.h"

#include "data/EntityFixture.h"
#include "data/EntityProbe.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::EntityProbe;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class EntityTest : public TestSupport::EntityFixture {
protected:
    EntityProbe* ShowProbe(int id, std::shared_ptr<EntityUserData> data) {
        m_entities.ShowEntity(id, EntityManager::LogicOf<EntityProbe>(), "Probe", "Default", 80,
                              std::move(data));
        return dynamic_cast<EntityProbe*>(m_entities.GetEntity(id));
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
    ExpectNear(probe->transform()->LocalScale(), Vector3::One());
}

TEST_F(EntityTest, DataOfAnotherTypeIsLoggedAndChangesNothing) {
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
        ExpectNear(probe->transform()->Position(), {9, 9, 9});
        ExpectNear(probe->transform()->LocalScale(), {2, 2, 2});
        m_entities.HideEntity(-1);
    }
}

}  // namespace
}  // namespace Zandrel
