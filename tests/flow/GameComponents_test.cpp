#include "flow/GameComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "platform/engine/Engine.h"
#include "platform/framework/EntityManager.h"

namespace Zandrel {
namespace {

class GameComponentsTest : public TestSupport::GameDataFixture {
protected:
    // An entity asset of one object named `model`.
    void WriteEntity(const std::string& name, const std::string& model) {
        WriteFile(GameMainFile("Entities/" + name + ".entity"),
                  R"({"format": "zandrel-scene", "version": 1, "name": ")" + name +
                      R"(", "objects": [{"name": ")" + model + R"("}]})");
    }

    // The name of the first object built under the shown entity, or "" when it has none.
    std::string ShowAndReadModel(int id, const std::string& asset) {
        EntityManager& entities = GameEntry::Entity();
        entities.ShowEntity(id, EntityManager::LogicOf<EntityLogic>(), asset, "Group", 0, nullptr);
        EntityLogic* entity = entities.GetEntity(id);
        if (entity == nullptr || entity->transform()->ChildCount() == 0) {
            return "";
        }
        return entity->transform()->GetChild(0)->gameObject()->Name();
    }

    Engine m_engine;
};

TEST_F(GameComponentsTest, AnEntityAssetIsReadOnceAndBuiltForEveryShow) {
    WriteEntity("Spark", "Glow");
    CreateHub();
    EXPECT_EQ(ShowAndReadModel(1, "Spark"), "Glow");
    GameEntry::Entity().HideEntity(1);
    // Shown again after the file is gone: the asset read the first time still builds it.
    std::filesystem::remove(GameMainFile("Entities/Spark.entity"));
    EXPECT_EQ(ShowAndReadModel(2, "Spark"), "Glow");
    EXPECT_EQ(ShowAndReadModel(3, "Missing"), "");
}

}  // namespace
}  // namespace Zandrel
