/*
 * Checks the lookups that find levels, growth stages and scene themes in the loaded tables. The
 * fixture creates a hub without tables, and each test loads just the ones it needs from text
 * written in the test. The helper reaches them through GameEntry, so nothing is passed to it but
 * ids or stage numbers. A table that isn't loaded gives null, 0 or an empty name and logs an
 * error.
 */
#include "data/DataTableHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameEntry.h"
#include "data/DRLevel.h"
#include "data/DRSceneTheme.h"
#include "data/DRWaterLevel.h"
#include "data/GameDataFixture.h"
#include "platform/framework/DataTableLoader.h"
#include "platform/framework/DataTableManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class DataTableHelperTest : public TestSupport::GameDataFixture {
protected:
    // Copies no assets, which leaves the tables absent for the test that needs them so.
    void SetUp() override {
        GameDataFixture::SetUp();
        CreateHub();
    }

    template <class T>
    void Load(const std::string& name, const std::string& text) {
        std::string error;
        // The table is registered first and filled afterwards. The name also serves as the file
        // name in parse errors.
        DataTable<T>& table = GameEntry::DataTable().CreateDataTable<T>(name);
        ASSERT_TRUE(LoadDataTable(table, text, name + ".txt", error)) << error;
    }

    void LoadLevels() {
        // The line that starts with # is a heading and adds no row, which leaves three levels.
        Load<DRLevel>("Level", "#\tId\t\tSceneName\n\t1\t\tLevel1\n\t2\t\tForest\n\t3\t\tLevel3\n");
    }

    // Stored by stage number 3, 1, 2; stage 2 appears twice, the first one counts.
    void LoadStagesOutOfOrder() {
        // Row ids are ten times the stage number, except for the second stage 2 with id 21. A
        // lookup that mixed up ids and stages would therefore be noticed.
        Load<DRWaterLevel>("WaterLevel",
                           "\t30\t\t3\t6\tt3\t#333333\ta\t0\t0\t0\t10\t50\n"
                           "\t10\t\t1\t0\tt1\t#111111\ta\t0\t0\t0\t4\t20\n"
                           "\t20\t\t2\t3\tt2\t#222222\ta\t0\t0\t0\t6\t30\n"
                           "\t21\t\t2\t4\tt2b\t#222222\ta\t0\t0\t0\t7\t31\n");
    }
};

TEST_F(DataTableHelperTest, FindsLevelsById) {
    LoadLevels();
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(DataTableHelper::GetLevelCount(), 3);
    EXPECT_EQ(DataTableHelper::GetLevelSceneNameById(2), "Forest");
    ASSERT_NE(DataTableHelper::GetLevelSceneData(3), nullptr);
    EXPECT_EQ(DataTableHelper::GetLevelSceneData(3)->SceneName, "Level3");
    // Asking for the row of an unknown level gives null without an error, unlike asking for its
    // scene name, which logs one.
    EXPECT_EQ(DataTableHelper::GetLevelSceneData(4), nullptr);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(DataTableHelperTest, AMissingLevelSceneIsAnErrorNamingTheId) {
    LoadLevels();
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(DataTableHelper::GetLevelSceneNameById(9), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'9'"));
}

TEST_F(DataTableHelperTest, FindsStagesByNumberInTableOrder) {
    LoadStagesOutOfOrder();
    Zandrel::TestSupport::LogCapture log;
    // Counts rows, not different stages, so the repeated stage 2 makes it 4.
    EXPECT_EQ(DataTableHelper::GetWaterLevelCount(), 4);
    const std::pair<int, int> stageToRowId[] = {{1, 10}, {2, 20}, {3, 30}};
    for (const auto& [stage, rowId] : stageToRowId) {
        const DRWaterLevel* row = DataTableHelper::GetDRWaterLevelByIndex(stage);
        ASSERT_NE(row, nullptr) << stage;
        EXPECT_EQ(row->Id(), rowId) << stage;
        EXPECT_EQ(row->LevelIndex, stage);
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(DataTableHelperTest, AMissingStageIsAnErrorNamingTheNumber) {
    LoadStagesOutOfOrder();
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(DataTableHelper::GetDRWaterLevelByIndex(4), nullptr);
    // 10 is the id of the row for stage 1, but no row has it as its stage number.
    EXPECT_EQ(DataTableHelper::GetDRWaterLevelByIndex(10), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'4'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'10'"));
}

TEST_F(DataTableHelperTest, FindsSceneThemesById) {
    Load<DRSceneTheme>("SceneTheme", "\t1\tMeadow\t8001\t#8FD3F4\t#C8EAF7\t0.012\n");
    const DRSceneTheme* theme = DataTableHelper::GetSceneTheme(1);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->EntityId, 8001);
    EXPECT_EQ(theme->CameraColor, "#8FD3F4");
    EXPECT_EQ(theme->FogColor, "#C8EAF7");
    EXPECT_FLOAT_EQ(theme->FogDensity, 0.012f);
    EXPECT_EQ(DataTableHelper::GetSceneTheme(2), nullptr);
}

TEST_F(DataTableHelperTest, TablesThatAreNotLoadedGiveNothingAndAnError) {
    // One capture spans the calls, and the checks at the end look for each table's name in it.
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(DataTableHelper::GetLevelCount(), 0);
    EXPECT_EQ(DataTableHelper::GetLevelSceneNameById(1), "");
    EXPECT_EQ(DataTableHelper::GetSceneTheme(1), nullptr);
    EXPECT_EQ(DataTableHelper::GetDRWaterLevelByIndex(1), nullptr);
    EXPECT_EQ(DataTableHelper::GetWaterLevelCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Level'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'SceneTheme'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'WaterLevel'"));
}

}  // namespace
}  // namespace Zandrel
