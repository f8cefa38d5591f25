#include "data/DataLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/DRLevel.h"
#include "data/GameDataFixture.h"
#include "platform/framework/DataTableManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class DataLoaderTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CopyShippedAssets();
        CreateHub();
    }

    // Replaces the one occurrence of from in the file below assets/GameMain.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(GameMainFile(file));
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        ASSERT_EQ(text.find(from, at + 1), std::string::npos)
            << file << " has " << from << " twice";
        WriteFile(GameMainFile(file), text.replace(at, from.size(), to));
    }
};

TEST_F(DataLoaderTest, LoadsEverythingAndCountsIt) {
    std::string error;
    GameDataCounts counts;
    ASSERT_TRUE(DataLoader::LoadGameData(error, counts)) << error;
    const std::vector<std::string> order = {"Entity",     "Level",   "Music",      "Player",
                                            "SceneTheme", "ShopHat", "ShopWeapon", "Sound",
                                            "UIForm",     "UISound", "WaterLevel"};
    ASSERT_EQ(counts.Tables.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(counts.Tables[i].Name, order[i]);
        EXPECT_GT(counts.Tables[i].Rows, 0u) << order[i];
    }
    EXPECT_EQ(counts.Tables[1].Rows, GameEntry::DataTable().GetDataTable<DRLevel>()->Count());
    EXPECT_GE(counts.ConfigKeys, 46u);
    EXPECT_GT(counts.DictionaryEntries, 0u);
}

struct BrokenCase {
    const char* what;
    const char* file;
    std::string from;
    std::string to;
    std::vector<std::string> errorParts;
};

class DataLoaderBrokenTest : public DataLoaderTest,
                             public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(DataLoaderBrokenTest, FailsNamingWhereAndWhy) {
    const BrokenCase& c = GetParam();
    Edit(c.file, c.from, c.to);
    Zandrel::TestSupport::LogCapture log;
    std::string error;
    EXPECT_FALSE(DataLoader::LoadGameData(error));
    for (const std::string& part : c.errorParts) {
        EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
    }
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{error});
}

const BrokenCase BrokenCases[] = {
    {"MalformedRow",
     "DataTables/WaterLevel.txt",
     "\t27\t100\n",
     "\t27\tabc\n",
     {"Can not load data table 'WaterLevel' from 'Assets/GameMain/DataTables/WaterLevel.txt'",
      "WaterLevel.txt:8:"}},
    {"DuplicateId",
     "DataTables/Level.txt",
     "\t1\tLevel 1\tLevel1\n",
     "\t1\tLevel 1\tLevel1\n\t1\tagain\tLevel2\n",
     {"Can not load data table 'Level'", "Level.txt:5:", "Already exist '1'"}},
    {"MissingCell",
     "DataTables/Player.txt",
     "\t1000\tDefault character\t1000\t8\t10\t30",
     "\t1000\tDefault character\t1000\t8\t10",
     {"'Player'", "Player.txt:4:"}},
    {"MalformedConfigLine",
     "Configs/DefaultConfig.txt",
     "\tScene.Money\tGold per money pick-up\t10\n",
     "\tScene.Money\t10\n",
     {"Can not load config 'DefaultConfig' from 'Assets/GameMain/Configs/DefaultConfig.txt'",
      "DefaultConfig.txt:10:"}},
    {"MissingConfigKey",
     "Configs/DefaultConfig.txt",
     "\tBoss.Hp\tHit points of the boss\t240\n",
     "",
     {"'Boss.Hp'", "DefaultConfig.txt"}},
    {"ZeroBossHp",
     "Configs/DefaultConfig.txt",
     "\tHit points of the boss\t240\n",
     "\tHit points of the boss\t0\n",
     {"'Boss.Hp'", "above 0"}},
    {"MissingStageKey",
     "Configs/DefaultConfig.txt",
     "\tBlendP2.Level5\t",
     "\tBlendP2.Level6\t",
     {"'BlendP2.Level5'"}},
    {"UnsafeSceneName",
     "DataTables/Level.txt",
     "\tLevel3\n",
     "\t../x\n",
     {"'Level'", "row 3", "'../x'"}},
    {"UnsafeEntityAsset",
     "DataTables/Entity.txt",
     "\tBubble\n",
     "\t/Bubble\n",
     {"'Entity'", "row 2000", "'/Bubble'"}},
    {"LevelGap", "DataTables/Level.txt", "\t5\tLevel 5\tLevel5\n", "", {"'Level'", "id 5"}},
    {"StageCostNotRising",
     "DataTables/WaterLevel.txt",
     "\t3\t6\twater_title_3",
     "\t3\t3\twater_title_3",
     {"'WaterLevel'", "stage 3", "LevelUpCost 3"}},
    {"MissingStage",
     "DataTables/WaterLevel.txt",
     "\tTorrent\t4\t",
     "\tTorrent\t6\t",
     {"'WaterLevel'", "stage 4"}},
    {"ZeroStageHp",
     "DataTables/WaterLevel.txt",
     "\t6\t30\n",
     "\t6\t0\n",
     {"'WaterLevel'", "stage 1", "Hp 0"}},
    {"MissingClickSound",
     "DataTables/Sound.txt",
     "\t1018\tButton click\tButtonClick\t10\tFalse\t1\t0\t100\n",
     "",
     {"'Sound'", "1018"}},
    {"MissingPlayerModel",
     "DataTables/Player.txt",
     "\tDefault character\t1000\t",
     "\tDefault character\t1234\t",
     {"'Entity'", "1234"}},
    {"MissingForm",
     "DataTables/UIForm.txt",
     "\t104\tBattleForm\tBattleForm\tDefault\tFalse\tFalse\n",
     "",
     {"'UIForm'", "104"}},
    {"MalformedDictionaryLine",
     "Localization/English/Dictionaries/Default.txt",
     "wait_Unlock\tComing soon!\n",
     "wait_Unlock Coming soon!\n",
     {"Can not load dictionary 'Default'", "Default.txt:"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataLoaderBrokenTest, ::testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DataLoaderTest, TablesTooSmallToPlayAreRefused) {
    struct Case {
        const char* file;
        std::string text;
        std::string errorPart;
    };
    const Case cases[] = {
        {"DataTables/Level.txt", "\t1\tOnly level\tLevel1\n", "at least 2 rows, it has 1"},
        {"DataTables/WaterLevel.txt", "\t1\tOnly stage\t1\t0\tt\t#FFFFFF\ta\t0\t0\t0\t5\t20\n",
         "last stage with a LevelUpCost above 0"},
        {"DataTables/WaterLevel.txt", "# no stages\n", "last stage with a LevelUpCost above 0"},
    };
    for (const Case& c : cases) {
        std::string original = ReadFile(GameMainFile(c.file));
        WriteFile(GameMainFile(c.file), c.text);
        GameEntry::Create({AssetsDir(), AssetsDir() / "settings.json"});
        std::string error;
        EXPECT_FALSE(DataLoader::LoadGameData(error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        WriteFile(GameMainFile(c.file), original);
    }
}

TEST_F(DataLoaderTest, AMissingFileIsNamed) {
    std::filesystem::remove(GameMainFile("DataTables/Music.txt"));
    std::string error;
    EXPECT_FALSE(DataLoader::LoadGameData(error));
    EXPECT_NE(error.find("Can not load data table 'Music'"), std::string::npos) << error;
    EXPECT_NE(error.find("Music.txt"), std::string::npos) << error;
}

TEST_F(DataLoaderTest, StopsAtTheFirstFailureInLoadOrder) {
    Edit("Configs/DefaultConfig.txt", "\tScene.Money\tGold per money pick-up\t10\n", "bad\n");
    Edit("DataTables/Level.txt", "\tLevel3\n", "\t../x\n");
    Zandrel::TestSupport::LogCapture log;
    std::string error;
    EXPECT_FALSE(DataLoader::LoadGameData(error));
    EXPECT_NE(error.find("Can not load config"), std::string::npos) << error;
    EXPECT_EQ(GameEntry::DataTable().GetDataTable<DRLevel>(), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace Zandrel
