/*
 * Checks that the shop's hat and weapon tables, the models in the player scene and the sprite
 * registry agree on one set of item ids. SetUp loads the tables and parses the player scene anew
 * for each test. Ids turns table rows into strings, and CheckModels and CheckIcons compare whole
 * sets with them, so a model or icon without a row fails just as a missing one does. The paging
 * test needs nothing but the row counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/GameEntry.h"
#include "data/DRShopHat.h"
#include "data/DRShopWeapon.h"
#include "data/DataLoader.h"
#include "data/GameDataFixture.h"
#include "flow/GameComponents.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/FileUtility.h"
#include "tools/sprites/SpriteRegistry.h"

namespace Zandrel {
namespace {

const std::filesystem::path Assets = std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets";

// The shop's items as shipped: the tables, the models on the character and the icons.
class ShopItemsTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        GameComponents::Create({Assets, AssetsDir() / "settings.json"});
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may rely on
        // loaded tables and a parsed player scene.
        ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
        std::string text;
        ASSERT_TRUE(ReadWholeFile(Assets / "GameMain/Entities/Player.entity", text, error))
            << error;
        SceneReadResult read = SceneFile::Read(text, "Player.entity");
        ASSERT_TRUE(read.Document) << read.Error;
        // Find hands out pointers into this document, so it is kept in the fixture for the whole
        // test.
        m_player = std::move(*read.Document);
    }

    template <class Row>
    static std::set<std::string> Ids() {
        std::set<std::string> ids;
        for (const auto& row : GameEntry::DataTable().GetDataTable<Row>()->GetAllDataRows()) {
            ids.insert(std::to_string(row->Id()));
        }
        return ids;
    }

    // The first object of that name, depth first.
    const SceneObjectDesc* Find(const std::vector<SceneObjectDesc>& objects,
                                const std::string& name) const {
        for (const SceneObjectDesc& object : objects) {
            if (object.Name == name) {
                return &object;
            }
            if (const SceneObjectDesc* found = Find(object.Children, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Counts the object's own mesh and those of its descendants: an item without a mesh whose
    // three children have one each gives 3, just enough for CheckModels.
    static size_t MeshCount(const SceneObjectDesc& object) {
        size_t count = object.Mesh ? 1 : 0;
        for (const SceneObjectDesc& child : object.Children) {
            count += MeshCount(child);
        }
        return count;
    }

    // Each item of the node: hidden until worn, and built of a few shapes.
    void CheckModels(const std::string& node, const std::set<std::string>& ids) const {
        const SceneObjectDesc* parent = Find(m_player.Objects, node);
        // A fatal failure here leaves this helper alone; the calling test still goes on to its
        // icon check.
        ASSERT_NE(parent, nullptr) << node;
        std::set<std::string> models;
        for (const SceneObjectDesc& item : parent->Children) {
            SCOPED_TRACE(node + "/" + item.Name);
            models.insert(item.Name);
            EXPECT_FALSE(item.Active);
            EXPECT_GE(MeshCount(item), 3u);
        }
        EXPECT_EQ(models, ids);
    }

    static void CheckIcons(const std::string& folder, const std::set<std::string>& ids) {
        std::set<std::string> icons;
        for (const SpriteRecipe& recipe : SpriteRegistry::All()) {
            if (recipe.Name.starts_with(folder)) {
                // The folder must end with its slash, so that what is left is the bare id:
                // "shop/hat/101" becomes "101".
                icons.insert(recipe.Name.substr(folder.size()));
            }
        }
        EXPECT_EQ(icons, ids);
    }

    SceneDocument m_player;
};

TEST_F(ShopItemsTest, EveryHatHasAModelAndAnIcon) {
    CheckModels("Hat", Ids<DRShopHat>());
    CheckIcons("shop/hat/", Ids<DRShopHat>());
}

TEST_F(ShopItemsTest, EveryWeaponHasAModelAndAnIcon) {
    CheckModels("Weapon", Ids<DRShopWeapon>());
    CheckIcons("shop/weapon/", Ids<DRShopWeapon>());
}

// Enough of each to show the shop's paging, and fewer weapon pages than hat pages, so a tab
// change can leave fewer pages.
TEST_F(ShopItemsTest, HatsFillMorePagesThanWeapons) {
    constexpr size_t PerPage = 6;
    // Rounds up, so 7 items need (7 + 5) / 6 = 2 pages. The checks below therefore ask for at
    // least 7 weapons, and for at least 13 hats to reach a third page.
    const size_t hatPages = (Ids<DRShopHat>().size() + PerPage - 1) / PerPage;
    const size_t weaponPages = (Ids<DRShopWeapon>().size() + PerPage - 1) / PerPage;
    EXPECT_GE(weaponPages, 2u);
    EXPECT_GT(hatPages, weaponPages);
}

}  // namespace
}  // namespace Zandrel
