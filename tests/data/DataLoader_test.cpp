/*
 * Checks the loading of the game's configuration, data tables and dictionary as one operation.
 * Most tests work on a copy of the shipped assets, change one piece of text in it and then call
 * LoadGameData, which either succeeds or returns an error naming the file and the reason.
 * Parameterized tables hold the changes: broken data, values just outside a range and values
 * exactly on a limit. The remaining tests cover the load counts, a missing title text, tables that
 * are too small, a missing file and the order of loading.
 */
#include "data/DataLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/DRLevel.h"
#include "data/GameDataFixture.h"
#include "flow/GameComponents.h"
#include "platform/framework/DataTableManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// Gives each test its own setup of copied assets and a new hub, with nothing loaded yet. A test
// changes files first and calls LoadGameData afterwards, since the change has to be on disk when
// the loader reads it.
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
        // The search text must occur exactly once. If the shipped data changes so that it is gone
        // or ambiguous, the test fails here with the file name instead of testing the wrong row.
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        // Searching on from at + 1, not from the end of the match, also finds a second occurrence
        // that overlaps the first.
        ASSERT_EQ(text.find(from, at + 1), std::string::npos)
            << file << " has " << from << " twice";
        // replace changes the string in place and returns it, so the whole edited file is written
        // back.
        WriteFile(GameMainFile(file), text.replace(at, from.size(), to));
    }
};

TEST_F(DataLoaderTest, LoadsEverythingAndCountsIt) {
    std::string error;
    GameDataCounts counts;
    ASSERT_TRUE(DataLoader::LoadGameData(error, counts)) << error;
    // The tables are reported in alphabetical order, whatever order the rows are checked in. A new
    // table has to be inserted at its place here, and the index 1 used for Level below depends on
    // it.
    const std::vector<std::string> order = {"Entity",     "Level",   "Music",      "Player",
                                            "SceneTheme", "ShopHat", "ShopWeapon", "Sound",
                                            "UIForm",     "UISound", "WaterLevel"};
    // Stops the test on a size mismatch, because the loop indexes counts.Tables by the length of
    // order.
    ASSERT_EQ(counts.Tables.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(counts.Tables[i].Name, order[i]);
        EXPECT_GT(counts.Tables[i].Rows, 0u) << order[i];
    }
    EXPECT_EQ(counts.Tables[1].Rows, GameEntry::DataTable().GetDataTable<DRLevel>()->Count());
    // A lower bound, so that new configuration keys don't break the test while lost ones do.
    EXPECT_GE(counts.ConfigKeys, 46u);
    EXPECT_GT(counts.DictionaryEntries, 0u);
}

// One edit to one file and the texts the error must then contain. The value of what becomes part
// of the test's name, so it has to be unique within its table and made of letters, digits or
// underscores.
struct BrokenCase {
    const char* what;
    const char* file;
    std::string from;
    std::string to;
    std::vector<std::string> errorParts;
};

class DataLoaderBrokenTest : public DataLoaderTest,
                             public ::testing::WithParamInterface<BrokenCase> {};

// Runs once for each entry of both tables below, BrokenCases and OutOfRangeCases.
TEST_P(DataLoaderBrokenTest, FailsNamingWhereAndWhy) {
    const BrokenCase& c = GetParam();
    Edit(c.file, c.from, c.to);
    Zandrel::TestSupport::LogCapture log;
    std::string error;
    EXPECT_FALSE(DataLoader::LoadGameData(error));
    for (const std::string& part : c.errorParts) {
        EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
    }
    // The returned error must also be the one error in the log, word for word. A loader that
    // logged it twice, or logged a further error after it, would fail here.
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
     {"'Level'", "Level.txt:6: ", "SceneName '../x' is not a safe asset name"}},
    {"UnsafeEntityAsset",
     "DataTables/Entity.txt",
     "\tBubble\n",
     "\t/Bubble\n",
     {"'Entity'", "Entity.txt:5: ", "AssetName '/Bubble' is not a safe asset name"}},
    {"NotAWebColour",
     "DataTables/SceneTheme.txt",
     "\t#8FD3F4\t",
     "\tblue\t",
     {"'SceneTheme'", "SceneTheme.txt:4: ", "CameraColor 'blue' is not a web colour"}},
    {"StageTitleNotAWebColour",
     "DataTables/WaterLevel.txt",
     "\t#9ADFFF\t",
     "\t#9ADFF\t",
     {"'WaterLevel'", "WaterLevel.txt:4: ", "TitleColor '#9ADFF' is not a web colour"}},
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

// The generator turns the case's what into the test name, so that a failure shows which edit
// caused it instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, DataLoaderBrokenTest, ::testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Numbers the game counts with, moves at, charges or plays at, each just outside its range or
// not a number of the key's type.
const BrokenCase OutOfRangeCases[] = {
    {"HugeInitBubbleNum",
     "DataTables/Player.txt",
     "\tDefault character\t1000\t8\t10\t30",
     "\tDefault character\t1000\t8\t2147483647\t30",
     {"Can not load data table 'Player'",
      "Player.txt:4: ", "InitBubbleNum is 2147483647; a count must be 0 to 1000"}},
    {"TooManyBubbles",
     "DataTables/Player.txt",
     "\tDefault character\t1000\t8\t10\t30",
     "\tDefault character\t1000\t8\t10\t1001",
     {"Player.txt:4: ", "MaxBubbleNum is 1001; a count must be 0 to 1000"}},
    {"BackwardSpeed",
     "DataTables/Player.txt",
     "\tDefault character\t1000\t8\t",
     "\tDefault character\t1000\t-8\t",
     {"Player.txt:4: ", "MoveSpeed is -8; a speed must be 0 to 1000"}},
    {"RunawaySpeed",
     "DataTables/Player.txt",
     "\tDefault character\t1000\t8\t",
     "\tDefault character\t1000\t1000.5\t",
     {"Player.txt:4: ", "MoveSpeed is 1000.5; a speed must be 0 to 1000"}},
    {"StageCostPastAnyCount",
     "DataTables/WaterLevel.txt",
     "\tTsunami\t5\t15\t",
     "\tTsunami\t5\t1001\t",
     {"WaterLevel.txt:8: ", "LevelUpCost is 1001; a count must be 0 to 1000"}},
    {"StageAttackPastAnyCount",
     "DataTables/WaterLevel.txt",
     "\t27\t100\n",
     "\t5000\t100\n",
     {"WaterLevel.txt:8: ", "Attack is 5000; a count must be 0 to 1000"}},
    {"StageHpPastAnyCount",
     "DataTables/WaterLevel.txt",
     "\t27\t100\n",
     "\t27\t1001\n",
     {"WaterLevel.txt:8: ", "Hp is 1001; a count must be 0 to 1000"}},
    {"HatPriceTooHigh",
     "DataTables/ShopHat.txt",
     "\tStraw hat\t2\t300\n",
     "\tStraw hat\t2\t1000001\n",
     {"Can not load data table 'ShopHat'",
      "ShopHat.txt:5: ", "UnLockValue is 1000001; a price must be 0 to 1000000"}},
    {"NegativeWeaponPrice",
     "DataTables/ShopWeapon.txt",
     "\tTrident\t2\t500\n",
     "\tTrident\t2\t-500\n",
     {"ShopWeapon.txt:6: ", "UnLockValue is -500; a price must be 0 to 1000000"}},
    {"FogPastSight",
     "DataTables/SceneTheme.txt",
     "\t0.012\n",
     "\t1e30\n",
     {"SceneTheme.txt:4: ", "FogDensity is 1e+30; a fog density must be 0 to 1"}},
    {"NegativeFog",
     "DataTables/SceneTheme.txt",
     "\t0.012\n",
     "\t-0.5\n",
     {"SceneTheme.txt:4: ", "FogDensity is -0.5; a fog density must be 0 to 1"}},
    {"SoundLouderThanFull",
     "DataTables/Sound.txt",
     "\tCoin\t0\tFalse\t0.8\t",
     "\tCoin\t0\tFalse\t1.5\t",
     {"Can not load data table 'Sound'",
      "Sound.txt:6: ", "Volume is 1.5; a volume must be 0 to 1"}},
    {"NegativeUISoundVolume",
     "DataTables/UISound.txt",
     "\tToast\t0\t0.8\n",
     "\tToast\t0\t-0.1\n",
     {"UISound.txt:5: ", "Volume is -0.1; a volume must be 0 to 1"}},
    {"ConfigCountInWords",
     "Configs/DefaultConfig.txt",
     "\tGold per money pick-up\t10\n",
     "\tGold per money pick-up\tthree\n",
     {"Configs/DefaultConfig.txt:10: ",
      "config 'Scene.Money' is 'three', which is not an integer"}},
    {"ConfigFractionForACount",
     "Configs/DefaultConfig.txt",
     "\tHit points of the boss\t240\n",
     "\tHit points of the boss\t99.5\n",
     {"DefaultConfig.txt:34: ", "config 'Boss.Hp' is '99.5', which is not an integer"}},
    {"ConfigNumberPastTheFloatRange",
     "Configs/DefaultConfig.txt",
     "\tBody scale change per energy unit\t0.03\n",
     "\tBody scale change per energy unit\t1e999\n",
     {"DefaultConfig.txt:12: ", "config 'Body.AddScale' is '1e999', which is not a number"}},
    {"ConfigSwitchNotABoolean",
     "Configs/DefaultConfig.txt",
     "\tShow the number of a loss over the player\tTrue\n",
     "\tShow the number of a loss over the player\tyes\n",
     {"DefaultConfig.txt:44: ", "config 'HUD.SubVisiable' is 'yes', which is not True or False"}},
    {"ConfigBubblesPastAnyCount",
     "Configs/DefaultConfig.txt",
     "\tBubbles added to the cloud per energy gain\t1\n",
     "\tBubbles added to the cloud per energy gain\t2147483647\n",
     {"DefaultConfig.txt:11: ",
      "config 'Energy.ToBubble' is 2147483647; a count must be 0 to 1000"}},
    {"ConfigNegativeEnergy",
     "Configs/DefaultConfig.txt",
     "\tEnergy lost on a barrier or an iron fence\t3\n",
     "\tEnergy lost on a barrier or an iron fence\t-3\n",
     {"DefaultConfig.txt:3: ", "config 'Bubble.SubEnergy' is -3; a count must be 0 to 1000"}},
    {"ConfigPriceTooHigh",
     "Configs/DefaultConfig.txt",
     "\tGold for a video in the shop\t300\n",
     "\tGold for a video in the shop\t5000000\n",
     {"DefaultConfig.txt:46: ", "config 'Shop.VideoAdd' is 5000000; a price must be 0 to 1000000"}},
};

// The prefix differs from the one above because both tables feed the same test suite. The cases
// show two kinds of message for a configuration value: text that can't be read as the key's type
// is quoted, as in '99.5' for an integer, while a number that was read but lies outside its range
// is printed without quotes. In the tables, 1e30 comes back as 1e+30, so the message shows the
// parsed number and not the cell's text. An entry such as 1e999 counts as no number at all, since
// it doesn't fit a float.
INSTANTIATE_TEST_SUITE_P(OutOfRange, DataLoaderBrokenTest, ::testing::ValuesIn(OutOfRangeCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Like BrokenCase, but without error texts, because the load has to succeed after the edit.
struct BoundCase {
    const char* what;
    const char* file;
    std::string from;
    std::string to;
};

class DataLoaderBoundTest : public DataLoaderTest,
                            public ::testing::WithParamInterface<BoundCase> {};

// The counterpart to the out-of-range cases: together they pin a limit from both sides. A hat
// price of 1000000 loads here, while 1000001 is refused above, so a comparison that is off by one
// fails in one of the two.
TEST_P(DataLoaderBoundTest, LoadsAValueAtTheEndOfItsRange) {
    Edit(GetParam().file, GetParam().from, GetParam().to);
    std::string error;
    EXPECT_TRUE(DataLoader::LoadGameData(error)) << error;
}

// The first case raises two neighbouring columns at once, the bubble count at the start from 10
// and the maximum from 30, both to 1000. Other entries try the lower end, where 0 is a valid
// speed, volume and reward.
const BoundCase BoundCases[] = {
    {"MostBubbles", "DataTables/Player.txt", "\t8\t10\t30", "\t8\t1000\t1000"},
    {"FastestSpeed", "DataTables/Player.txt", "\t1000\t8\t", "\t1000\t1000\t"},
    {"StandingStill", "DataTables/Player.txt", "\t1000\t8\t", "\t1000\t0\t"},
    {"DearestHat", "DataTables/ShopHat.txt", "\tStraw hat\t2\t300\n", "\tStraw hat\t2\t1000000\n"},
    {"SilentSound", "DataTables/Sound.txt", "\tCoin\t0\tFalse\t0.8\t", "\tCoin\t0\tFalse\t0\t"},
    {"FullUISound", "DataTables/UISound.txt", "\tToast\t0\t0.8\n", "\tToast\t0\t1\n"},
    {"MostBubblesPerGain", "Configs/DefaultConfig.txt",
     "\tBubbles added to the cloud per energy gain\t1\n",
     "\tBubbles added to the cloud per energy gain\t1000\n"},
    {"FreeVideoReward", "Configs/DefaultConfig.txt", "\tGold for a video in the shop\t300\n",
     "\tGold for a video in the shop\t0\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataLoaderBoundTest, ::testing::ValuesIn(BoundCases),
                         [](const auto& info) { return std::string(info.param.what); });

// A missing text is shown as its key: worth a word, not worth stopping the game for.
TEST_F(DataLoaderTest, AStageTitleTheDictionaryLacksIsToldAndTheGameLoads) {
    // Removes the whole line with its line break, so the dictionary stays well formed and just
    // lacks the key.
    Edit("Localization/English/Dictionaries/Default.txt", "water_title_2\tSplash\n", "");
    Zandrel::TestSupport::LogCapture log;
    std::string error;
    EXPECT_TRUE(DataLoader::LoadGameData(error)) << error;
    // Exactly one warning is expected, so the other stage titles must have their texts. It names
    // the dictionary file, the key and the stage that uses it.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "Assets/GameMain/Localization/English/Dictionaries/Default.txt: no text for "
                  "'water_title_2', the title of growth stage 2; the key is shown instead."});
}

TEST_F(DataLoaderTest, TablesTooSmallToPlayAreRefused) {
    struct Case {
        const char* file;
        std::string text;
        std::string errorPart;
    };
    // The first table is valid line by line but has one level where two are needed. The other two
    // both miss a last stage with a cost above 0: one has a single stage that costs 0, the other
    // holds just a comment line and so has no stage at all.
    const Case cases[] = {
        {"DataTables/Level.txt", "\t1\tOnly level\tLevel1\n", "at least 2 rows, it has 1"},
        {"DataTables/WaterLevel.txt", "\t1\tOnly stage\t1\t0\tt\t#FFFFFF\ta\t0\t0\t0\t5\t20\n",
         "last stage with a LevelUpCost above 0"},
        {"DataTables/WaterLevel.txt", "# no stages\n", "last stage with a LevelUpCost above 0"},
    };
    for (const Case& c : cases) {
        std::string original = ReadFile(GameMainFile(c.file));
        WriteFile(GameMainFile(c.file), c.text);
        // Creates the components anew, so that a case doesn't run on those the previous failed
        // load has used.
        GameComponents::Create({AssetsDir(), AssetsDir() / "settings.json"});
        std::string error;
        // EXPECT rather than ASSERT keeps the loop running, so the original file is put back even
        // after a failure.
        EXPECT_FALSE(DataLoader::LoadGameData(error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // Without this the one-row Level.txt would still be there for the WaterLevel cases, and
        // they could fail on the levels instead of the stages.
        WriteFile(GameMainFile(c.file), original);
    }
}

TEST_F(DataLoaderTest, AMissingFileIsNamed) {
    // Removed after SetUp has copied the assets, so the loader meets the gap when it tries to read
    // the table.
    std::filesystem::remove(GameMainFile("DataTables/Music.txt"));
    std::string error;
    EXPECT_FALSE(DataLoader::LoadGameData(error));
    EXPECT_NE(error.find("Can not load data table 'Music'"), std::string::npos) << error;
    EXPECT_NE(error.find("Music.txt"), std::string::npos) << error;
}

TEST_F(DataLoaderTest, StopsAtTheFirstFailureInLoadOrder) {
    // Breaks two files at once, and either edit alone would make the load fail. The configuration
    // comes before the tables, so its error is the one to be returned.
    Edit("Configs/DefaultConfig.txt", "\tScene.Money\tGold per money pick-up\t10\n", "bad\n");
    Edit("DataTables/Level.txt", "\tLevel3\n", "\t../x\n");
    Zandrel::TestSupport::LogCapture log;
    std::string error;
    EXPECT_FALSE(DataLoader::LoadGameData(error));
    EXPECT_NE(error.find("Can not load config"), std::string::npos) << error;
    // The level table doesn't exist yet, which shows that loading stopped and didn't go on to
    // collect further errors.
    EXPECT_EQ(GameEntry::DataTable().GetDataTable<DRLevel>(), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace Zandrel
