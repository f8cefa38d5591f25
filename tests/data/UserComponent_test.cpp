/*
 * Checks the player record kept by the user component: which level comes next, gold, chosen items,
 * shop item lists, and how the record is loaded, repaired and stored. The fixture gives each test
 * its own temp folder with the components built over it. A typical test fills the data tables, may
 * put text under "Setting.User", and then calls Restart, whose Init reads both, so that order
 * matters. Data() is the live record, while GetUser() and the item list getters read the stored
 * copy, and several tests compare the two. Change events are queued, so they are counted after an
 * explicit delivery.
 */
#include "data/UserComponent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "core/GameEntry.h"
#include "data/DRLevel.h"
#include "data/DRPlayer.h"
#include "data/DRShopHat.h"
#include "data/DRShopWeapon.h"
#include "data/UserEvents.h"
#include "flow/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Random.h"
#include "platform/framework/SettingStore.h"
#include "platform/json/Json.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

// The three columns the shop tests vary. UnLockValue becomes the Cost of the item entry whatever
// the unlock type is.
struct ShopRow {
    int Id;
    int UnLockType;
    int UnLockValue;
};

// Goes through the row's own text parser, so the column layout is tested along with the values:
// {5001, 1, 0} becomes an empty column, 5001, the word comment, 1 and 0, split by tabs. A failed
// parse is reported with EXPECT, because ASSERT needs a void function, and the row is returned
// even then.
template <typename Row>
std::unique_ptr<Row> MakeShopRow(const ShopRow& values) {
    auto row = std::make_unique<Row>();
    std::string error;
    std::string text = "\t" + std::to_string(values.Id) + "\tcomment\t" +
                       std::to_string(values.UnLockType) + "\t" +
                       std::to_string(values.UnLockValue);
    EXPECT_TRUE(row->ParseDataRow(text, error)) << error;
    return row;
}

// A hub over a temp folder, an engine for the event bus and a count of change events.
class UserComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders. A leftover folder of the same name is removed first, so no old
        // settings or backup files are found.
        m_dir = fs::temp_directory_path() /
                ("zandrel-user-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        GameComponents::Create({m_dir / "assets", SettingsFile()});
        // The handler captures the fixture, so it must not be called once the fixture is gone.
        GameEntry::Event().Subscribe(UserDataChangedEvent::EventId(),
                                     [this](void* sender, const GameEventArgs&) {
                                         // This holds across Restart too, because Restart assigns
                                         // into the hub's component and its address stays the
                                         // same.
                                         EXPECT_EQ(sender, &GameEntry::User());
                                         ++m_changedEvents;
                                     });
        // A fixed start value makes level draws repeatable from run to run. A test that wants
        // other draws seeds again.
        Random::Shared().Seed(7);
    }

    void TearDown() override {
        // The components go before the folder they were created over.
        GameComponents::Destroy();
        fs::remove_all(m_dir);
    }

    fs::path SettingsFile() const { return m_dir / "settings.json"; }

    // Fills the Level table with ids 1 to count without gaps; the highest id is what the component
    // reports as MaxLevel. It must run before Init. A failed ASSERT leaves just this helper, and
    // the calling test goes on.
    static void AddLevels(int count) {
        auto& table = GameEntry::DataTable().CreateDataTable<DRLevel>("Level");
        for (int id = 1; id <= count; ++id) {
            std::string error;
            auto row = std::make_unique<DRLevel>();
            // For id 2 the text is an empty column, 2, another empty column and Scene2.
            ASSERT_TRUE(row->ParseDataRow(
                "\t" + std::to_string(id) + "\t\tScene" + std::to_string(id), error));
            table.AddDataRow(std::move(row));
        }
    }

    // Only the id differs between rows; the numbers after it are the same for each, since the
    // tests look at nothing but whether an id exists.
    static void AddPlayers(std::initializer_list<int> ids) {
        auto& table = GameEntry::DataTable().CreateDataTable<DRPlayer>("Player");
        for (int id : ids) {
            std::string error;
            auto row = std::make_unique<DRPlayer>();
            ASSERT_TRUE(row->ParseDataRow("\t" + std::to_string(id) + "\t\t1000\t8\t10\t30", error))
                << error;
            table.AddDataRow(std::move(row));
        }
    }

    // Two tests call this again with the same name to play a data update. They rely on the second
    // call starting from an empty table, so that rows left out the second time are really gone.
    template <typename Row>
    static void SetShopTable(const char* name, std::initializer_list<ShopRow> rows) {
        auto& table = GameEntry::DataTable().CreateDataTable<Row>(name);
        for (const ShopRow& row : rows) {
            table.AddDataRow(MakeShopRow<Row>(row));
        }
    }

    static std::string StoredText() {
        return GameEntry::Setting().GetString("Setting.User", "<none>");
    }

    // Delivers what was fired so far and tells how many change events arrived.
    int ChangedEvents() {
        // Without this step fired events would still wait in the queue and be missed. The result
        // is a running total for the whole test, so callers take a value first and compare against
        // that value plus one.
        GameEntry::Event().DeliverPending();
        return m_changedEvents;
    }

    // Starts the component again, as at the next app start, on the same settings store.
    static UserComponent& Restart() {
        // Replaces the component's state but not the object, so references from an earlier Restart
        // stay valid and see the new state. The live record is lost, and what was stored is all
        // that carries over.
        GameEntry::User() = UserComponent();
        GameEntry::User().Init();
        return GameEntry::User();
    }

    // The copies of unreadable stored records beside the settings file.
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> found;
        // A directory iterator gives files in no fixed order, so callers must not take the last
        // entry for the newest.
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            if (entry.path().filename().string().starts_with("Setting.User.unreadable-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static std::string ReadFile(const fs::path& file) {
        // Binary mode hands back the exact bytes, which are compared with the stored text.
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // As a member it is built before SetUp creates the components and destroyed after TearDown has
    // removed them.
    Engine m_engine;
    fs::path m_dir;
    int m_changedEvents = 0;
};

TEST_F(UserComponentTest, NewRecordReadsAndDefaults) {
    AddLevels(5);
    UserComponent& user = GameEntry::User();
    user.Init();

    EXPECT_EQ(user.MaxLevel, 5);
    // The argument 9 has no effect on a new record: the answer is still the first level.
    EXPECT_EQ(user.GetLevelIndexForGame(9), 1);
    EXPECT_EQ(user.GetNextLevelIndexForGame(), 2);
    EXPECT_EQ(user.GetLevelIndexForUI(), 1);
    EXPECT_EQ(user.GetDiamond(), 0);
    EXPECT_TRUE(user.IsNewPlayer());
    // Zero stands for nothing chosen. The OrDefault getter turns it into the default id, while the
    // plain getter shows the zero.
    EXPECT_EQ(user.GetPlayerIdSelected(), 0);
    EXPECT_EQ(user.GetPlayerIdSelectedOrDefault(), 1000);
    EXPECT_EQ(user.GetSelectedShoppingBagIdOrDefault(), 2000);
    EXPECT_EQ(user.GetSelectedShoppingHatId(), 0);
    EXPECT_EQ(user.GetSelectedShoppingHatIdOrDefault(), 5001);
    // Unlike the character and the hat, a new record already holds the default weapon, so the
    // plain getter gives 6001 and not 0.
    EXPECT_EQ(user.GetSelectedShoppingWeaponId(), 6001);
    EXPECT_TRUE(user.HatSkinInfo().empty());
    // Without shop tables nothing was seeded, so nothing was stored or announced.
    EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.User"));
    EXPECT_EQ(ChangedEvents(), 0);
}

// Pins the stored text character by character. Saved records depend on the member names, including
// the spelling UnlockStatue, so renaming one would lose that value for existing players. Enums are
// stored as numbers: a type 1 row is owned, with state 3 and progress 100, and a type 2 row of 200
// is locked, with state 2, cost 200 and progress 0.
TEST_F(UserComponentTest, FirstStartSeedsEveryRowAndStoresTheKnownText) {
    AddLevels(3);
    SetShopTable<DRShopHat>("ShopHat", {{5001, 1, 0}});
    SetShopTable<DRShopWeapon>("ShopWeapon", {{6001, 2, 200}});
    GameEntry::User().Init();

    EXPECT_EQ(
        StoredText(),
        R"({"LevelIndex":1,"UILevelIndex":1,"GameCountFromNowOn":0,"IsNewPlayer":true,)"
        R"("PlayerIdSelected":0,"PlayerSkinInfo":[],"BagSkinInfo":[],)"
        R"("HatSkinInfo":[{"Id":5001,"UnlockType":1,"UnlockStatue":3,"Cost":0,"UnlockProgress":100}],)"
        R"("WeaponSkinInfo":[{"Id":6001,"UnlockType":2,"UnlockStatue":2,"Cost":200,"UnlockProgress":0}],)"
        R"("ShoppingBagIdSelected":0,"ShoppingHatIdSelected":0,"ShoppingWeaponIdSelected":6001,)"
        R"("Diamond":0})");
    EXPECT_EQ(ChangedEvents(), 2);  // one save per seeded row
}

TEST_F(UserComponentTest, SeedingFollowsTableOrderAndAnUnchangedCountChangesNothing) {
    AddLevels(3);
    // Ids out of numeric order let the check below tell table order from sorted order.
    SetShopTable<DRShopHat>("ShopHat", {{5003, 2, 30}, {5001, 1, 0}, {5002, 3, 0}});
    UserComponent& user = Restart();
    std::vector<int> ids;
    for (const ItemSetting& item : user.HatSkinInfo()) {
        ids.push_back(item.Id);
    }
    EXPECT_EQ(ids, (std::vector<int>{5003, 5001, 5002}));

    // Same row count, other price: the stored list stays as it is and nothing is saved.
    SetShopTable<DRShopHat>("ShopHat", {{5003, 2, 99}, {5001, 1, 0}, {5002, 3, 0}});
    std::string before = StoredText();
    int eventsBefore = ChangedEvents();
    Restart();
    EXPECT_EQ(StoredText(), before);
    EXPECT_EQ(ChangedEvents(), eventsBefore);
}

// Covers how table rows are merged into a stored list: type and cost follow the table, ownership
// follows the player.
TEST_F(UserComponentTest, NewDataVersionKeepsWhatThePlayerOwns) {
    AddLevels(3);
    SetShopTable<DRShopHat>("ShopHat", {{5001, 1, 0}, {5002, 2, 100}, {5003, 2, 50}, {5004, 2, 5}});
    UserComponent& first = Restart();
    // The shop buys 5002 the way it does: mark the entry owned and upsert it.
    ItemSetting bought = first.HatSkinInfo()[1];
    bought.UnlockStatue = UnlockStatue::Unlock;
    bought.UnlockProgress = 100;
    first.SetHatSkinInfoItem(bought);

    // 5002 costs more now, 5003 is given from the start, 5004 is gone, 5005 and 5006 are new:
    // the row count differs from the stored list's, so every row is applied again.
    SetShopTable<DRShopHat>(
        "ShopHat", {{5001, 1, 0}, {5002, 3, 150}, {5003, 1, 0}, {5005, 2, 80}, {5006, 2, 9}});
    UserComponent& second = Restart();

    // 5002 takes the new type and the price 150 but stays owned with progress 100. 5003 goes from
    // locked to owned because its row is now type 1. 5004 has no row any more and keeps its old
    // entry and place, and 5005 and 5006 are appended in table order.
    std::vector<ItemSetting> expected = {
        {5001, UnlockType::Default, UnlockStatue::Unlock, 0, 100},
        {5002, UnlockType::VideoUnlock, UnlockStatue::Unlock, 150, 100},
        {5003, UnlockType::Default, UnlockStatue::Unlock, 0, 100},
        {5004, UnlockType::GoldUnlock, UnlockStatue::Lock, 5, 0},
        {5005, UnlockType::GoldUnlock, UnlockStatue::Lock, 80, 0},
        {5006, UnlockType::GoldUnlock, UnlockStatue::Lock, 9, 0},
    };
    EXPECT_EQ(second.HatSkinInfo(), expected);
    // The live list must match the stored one, or the next save would undo the merge.
    EXPECT_EQ(second.Data().HatSkinInfo, expected);
}

// With five levels the first four wins give 2, 3, 4, 5. After that each round of four wins gives
// 2, 3 and 4 in a drawn order and then 5. Level 1 does not come back.
TEST_F(UserComponentTest, LevelsPlayInOrderThenCycleThroughTheRestWithFiveLast) {
    AddLevels(5);
    std::set<int> firstDraws;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Random::Shared().Seed(seed);
        // Removes the progress of the previous seed; otherwise Restart would continue from its
        // last level instead of level 1.
        GameEntry::Setting().RemoveAllSettings();
        UserComponent& user = Restart();
        std::vector<int> played;
        for (int win = 1; win <= 12; ++win) {
            user.AddLevel(1);
            played.push_back(user.GetLevelIndexForGame(0));
            // The shown level simply counts wins, so after 12 wins it is 13 although the table
            // ends at 5.
            EXPECT_EQ(user.GetLevelIndexForUI(), 1 + win);
        }
        EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 4),
                  (std::vector<int>{2, 3, 4, 5}));
        // The two full rounds start at index 4 and index 8: entries 4 to 6 are the drawn ones and
        // entry 7 is the 5, then 8 to 10 and 11. Sorting removes the drawn order, so a level
        // repeated within a round would show.
        for (int cycle : {4, 8}) {
            std::vector<int> shuffled(played.begin() + cycle, played.begin() + cycle + 3);
            std::sort(shuffled.begin(), shuffled.end());
            EXPECT_EQ(shuffled, (std::vector<int>{2, 3, 4}));
            EXPECT_EQ(played[cycle + 3], 5);
        }
        firstDraws.insert(played[4]);
        // The progress is stored with each win.
        EXPECT_EQ(user.GetUser().LevelIndex, played.back());
    }
    // Each of the three levels must open a round for at least one of the 20 seeds, which a fixed
    // order could not do.
    EXPECT_EQ(firstDraws, (std::set<int>{2, 3, 4}));
}

// Level 1 is outside the repeating round, so with two levels the round is just level 2.
TEST_F(UserComponentTest, WithTwoLevelsLevelTwoRepeats) {
    AddLevels(2);
    UserComponent& user = Restart();
    for (int win = 1; win <= 5; ++win) {
        user.AddLevel(1);
        EXPECT_EQ(user.GetLevelIndexForGame(0), 2);
        EXPECT_EQ(user.GetLevelIndexForUI(), 1 + win);
    }
}

// No level from 2 upward exists here, so there is nothing to draw. The played level stays at 1
// while the shown level still rises to 2.
TEST_F(UserComponentTest, WithOneLevelWinningPastItKeepsTheLevelAndLogs) {
    AddLevels(1);
    UserComponent& user = Restart();
    Zandrel::TestSupport::LogCapture log;
    user.AddLevel(1);
    EXPECT_EQ(user.GetLevelIndexForGame(0), 1);
    EXPECT_EQ(user.GetLevelIndexForUI(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No level to replay"));
}

TEST_F(UserComponentTest, GoldClampsAtZeroAndRefusesOverspending) {
    AddLevels(2);
    UserComponent& user = Restart();
    struct Case {
        const char* name;
        int start;
        std::function<bool(UserComponent&)> act;  // false when the operation refused
        bool accepted;
        int balance;
    };
    // Adding and using treat a shortfall differently. From 30, adding -50 stops at 0, but using 50
    // is refused and leaves 30. The comma in the add cases drops the call's own result and yields
    // true, so both operations fit the same function type.
    const Case cases[] = {
        {"add", 30, [](UserComponent& u) { return u.AddDiamond(45), true; }, true, 75},
        {"add below zero", 30, [](UserComponent& u) { return u.AddDiamond(-50), true; }, true, 0},
        {"use too much", 30, [](UserComponent& u) { return u.UseDiamond(50); }, false, 30},
        {"use all", 30, [](UserComponent& u) { return u.UseDiamond(30); }, true, 0},
        {"use some", 30, [](UserComponent& u) { return u.UseDiamond(12); }, true, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight into the live record, which is where GetDiamond reads, so no save is
        // needed between cases.
        user.Data().Diamond = c.start;
        EXPECT_EQ(c.act(user), c.accepted);
        EXPECT_EQ(user.GetDiamond(), c.balance);
    }
}

// Works at the edges where plain int arithmetic would overflow. The least int, -2147483648, has no
// positive counterpart in int, so UseDiamond cannot just negate its argument: 30 plus 2147483648
// has to end at 2147483647.
TEST_F(UserComponentTest, GoldSaturatesAtTheIntLimitsInsteadOfWrapping) {
    AddLevels(2);
    UserComponent& user = Restart();
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        int start;
        std::function<bool(UserComponent&)> act;  // false when the operation refused
        bool accepted;
        int balance;
    };
    const Case cases[] = {
        {"money on a full balance", Max, [](UserComponent& u) { return u.AddDiamond(10), true; },
         true, Max},
        {"the most onto the most", Max, [&](UserComponent& u) { return u.AddDiamond(Max), true; },
         true, Max},
        {"the least onto some", 30, [&](UserComponent& u) { return u.AddDiamond(Min), true; }, true,
         0},
        {"using the least adds and stops at the most", 30,
         [&](UserComponent& u) { return u.UseDiamond(Min); }, true, Max},
        {"using a negative amount on a full balance", Max,
         [](UserComponent& u) { return u.UseDiamond(-1); }, true, Max},
        {"using all of a full balance", Max, [&](UserComponent& u) { return u.UseDiamond(Max); },
         true, 0},
        {"using more than a balance of nothing", 0,
         [&](UserComponent& u) { return u.UseDiamond(Max); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.Data().Diamond = c.start;
        EXPECT_EQ(c.act(user), c.accepted);
        EXPECT_EQ(user.GetDiamond(), c.balance);
    }
}

// A win adds to the shown level without limit; at the int maximum it stays there.
TEST_F(UserComponentTest, TheShownLevelSaturatesAtTheIntMaximum) {
    AddLevels(5);
    UserComponent& user = Restart();
    // One below the maximum: the first win reaches it and the second has to stay there.
    user.Data().UILevelIndex = std::numeric_limits<int>::max() - 1;
    user.Data().LevelIndex = 3;
    user.AddLevel(1);
    user.AddLevel(1);
    EXPECT_EQ(user.GetLevelIndexForUI(), std::numeric_limits<int>::max());
    // Which level comes up is left open; it just has to be one of the repeating levels 2 to 5.
    EXPECT_GE(user.GetLevelIndexForGame(0), 2);
    EXPECT_LE(user.GetLevelIndexForGame(0), 5);
}

// Wins add to both levels alike; a shown level below the played one would carry the played one
// past the table, so it is raised to it.
TEST_F(UserComponentTest, AStoredShownLevelBelowThePlayedOneIsRaisedToIt) {
    AddLevels(5);
    // The played level 5 is valid and is kept; only the shown level is repaired, from -5 to 5.
    GameEntry::Setting().SetString("Setting.User", R"({"LevelIndex":5,"UILevelIndex":-5})");
    Zandrel::TestSupport::LogCapture log;
    UserComponent& user = Restart();

    EXPECT_EQ(user.GetLevelIndexForUI(), 5);
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("shown level -5 is below level 5"),
              std::string::npos);
    // Starting from the last level, eight wins run through two full rounds of four.
    for (int win = 0; win < 8; ++win) {
        user.AddLevel(1);
        EXPECT_GE(user.GetLevelIndexForGame(0), 2) << win;
        EXPECT_LE(user.GetLevelIndexForGame(0), 5) << win;
    }
}

TEST_F(UserComponentTest, GoldIsAnnouncedAtOnceButStoredWithTheNextSave) {
    AddLevels(2);
    UserComponent& user = Restart();
    // Puts a record in the store first, so the text compared below is a real record and not the
    // fallback.
    user.Save(false);
    std::string before = StoredText();
    int events = ChangedEvents();

    user.AddDiamond(120);
    EXPECT_EQ(StoredText(), before);
    EXPECT_EQ(ChangedEvents(), events + 1);
    // A refused purchase changes nothing, so it must not be announced either.
    EXPECT_FALSE(user.UseDiamond(500));
    EXPECT_EQ(ChangedEvents(), events + 1);

    user.Save(true);
    // GetUser reads the stored copy, so this shows that the earlier 120 went out with the save.
    EXPECT_EQ(user.GetUser().Diamond, 120);
    EXPECT_EQ(ChangedEvents(), events + 2);
}

TEST_F(UserComponentTest, SelectionStoresOnlyWhatDiffersFromTheDefault) {
    AddLevels(2);
    UserComponent& user = Restart();
    // Pointers to members let one loop body run the same steps for the four kinds of selection.
    // The field named stored is checked on the record read back from the settings, apart from the
    // getters.
    struct Kind {
        const char* name;
        bool (UserComponent::*set)(int);
        int (UserComponent::*read)() const;
        int (UserComponent::*readOrDefault)() const;
        int UserSetting::*stored;
        int defaultId;
        int otherId;
    };
    const Kind kinds[] = {
        {"character", &UserComponent::SetPlayerIdSelect, &UserComponent::GetPlayerIdSelected,
         &UserComponent::GetPlayerIdSelectedOrDefault, &UserSetting::PlayerIdSelected, 1000, 1003},
        {"bag", &UserComponent::SetBagIdSelect, &UserComponent::GetSelectedShoppingBagId,
         &UserComponent::GetSelectedShoppingBagIdOrDefault, &UserSetting::ShoppingBagIdSelected,
         2000, 2002},
        {"hat", &UserComponent::SetHatIdSelect, &UserComponent::GetSelectedShoppingHatId,
         &UserComponent::GetSelectedShoppingHatIdOrDefault, &UserSetting::ShoppingHatIdSelected,
         5001, 5004},
        {"weapon", &UserComponent::SetWeaponIdSelect, &UserComponent::GetSelectedShoppingWeaponId,
         &UserComponent::GetSelectedShoppingWeaponIdOrDefault,
         &UserSetting::ShoppingWeaponIdSelected, 6001, 6003},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Returns to a record with nothing chosen, so no kind sees what the one before it stored.
        user.Clear();
        int readBefore = (user.*kind.read)();
        std::string storedBefore = StoredText();
        int events = ChangedEvents();

        // The setter compares with the id in effect, defaults included. With nothing chosen the
        // character in effect is 1000, so choosing 1000 returns false and stores nothing.
        EXPECT_FALSE((user.*kind.set)(kind.defaultId));
        EXPECT_EQ((user.*kind.read)(), readBefore);
        EXPECT_EQ(StoredText(), storedBefore);

        // A real change is stored and announced within the setter, with one event and no separate
        // Save.
        EXPECT_TRUE((user.*kind.set)(kind.otherId));
        EXPECT_EQ((user.*kind.read)(), kind.otherId);
        EXPECT_EQ((user.*kind.readOrDefault)(), kind.otherId);
        EXPECT_EQ(user.GetUser().*kind.stored, kind.otherId);
        EXPECT_EQ(ChangedEvents(), events + 1);
        EXPECT_FALSE((user.*kind.set)(kind.otherId));

        // Now the default differs from the id in effect, so choosing it counts as a change.
        EXPECT_TRUE((user.*kind.set)(kind.defaultId));
        EXPECT_EQ((user.*kind.readOrDefault)(), kind.defaultId);
    }
}

TEST_F(UserComponentTest, ShopRowsGiveTheirInitialEntries) {
    struct Case {
        int unLockType;
        ItemSetting expected;
    };
    // Type 1 gives an owned entry with progress 100, while 2 and 3 give locked ones. An unknown
    // type such as 0 or 5 falls back to type Default with state None, so it is not owned. The cost
    // of 40 is taken over in each case.
    const Case cases[] = {
        {1, {5001, UnlockType::Default, UnlockStatue::Unlock, 40, 100}},
        {2, {5001, UnlockType::GoldUnlock, UnlockStatue::Lock, 40, 0}},
        {3, {5001, UnlockType::VideoUnlock, UnlockStatue::Lock, 40, 0}},
        {5, {5001, UnlockType::Default, UnlockStatue::None, 40, 0}},
        {0, {5001, UnlockType::Default, UnlockStatue::None, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unLockType);
        // Hat and weapon rows have separate overloads, which must give equal entries for equal
        // columns.
        auto hat = MakeShopRow<DRShopHat>({5001, c.unLockType, 40});
        EXPECT_EQ(UserComponent::GetItemSettingNormal(*hat), c.expected);
        auto weapon = MakeShopRow<DRShopWeapon>({5001, c.unLockType, 40});
        EXPECT_EQ(UserComponent::GetItemSettingNormal(*weapon), c.expected);
    }
}

TEST_F(UserComponentTest, UpsertReplacesAKnownIdAndAppendsTheRest) {
    AddLevels(2);
    UserComponent& user = Restart();
    const ItemSetting first{6001, UnlockType::GoldUnlock, UnlockStatue::Lock, 200, 0};
    const ItemSetting owned{6001, UnlockType::VideoUnlock, UnlockStatue::Unlock, 10, 100};
    const ItemSetting other{6002, UnlockType::GoldUnlock, UnlockStatue::Lock, 300, 0};
    const ItemSetting noId{0, UnlockType::Default, UnlockStatue::None, 0, 0};

    // Five writes leave four entries. 6001 and 6002 are appended, the second 6001 replaces the
    // first in place, and the two entries with id 0 are both appended because id 0 is not matched
    // against existing ones.
    for (const ItemSetting& entry : {first, other, owned, noId, noId}) {
        user.SetWeaponSkinInfoItem(entry);
    }
    EXPECT_EQ(user.WeaponSkinInfo(), (std::vector<ItemSetting>{owned, other, noId, noId}));
    // Replacing an entry is announced just as appending one is, with one event per write.
    EXPECT_EQ(ChangedEvents(), 5);

    user.SetBagSkinInfoItem(other);
    user.SetPlayerSkinInfoItem(first);
    user.SetHatSkinInfoItem(owned);
    EXPECT_EQ(user.BagSkinInfo(), std::vector<ItemSetting>{other});
    EXPECT_EQ(user.PlayerSkinInfo(), std::vector<ItemSetting>{first});
    EXPECT_EQ(user.HatSkinInfo(), std::vector<ItemSetting>{owned});
}

TEST_F(UserComponentTest, ListsReadTheStoredCopyAndWritesReplaceTheLiveOne) {
    AddLevels(2);
    UserComponent& user = Restart();
    const ItemSetting hat{5002, UnlockType::GoldUnlock, UnlockStatue::Lock, 60, 0};
    user.SetHatSkinInfo({hat});
    EXPECT_EQ(user.HatSkinInfo(), std::vector<ItemSetting>{hat});

    // The getter does not see this edit until Save has run. Code that changes a list through
    // Data() has to save before reading it back that way.
    user.Data().HatSkinInfo.clear();
    EXPECT_EQ(user.HatSkinInfo(), std::vector<ItemSetting>{hat});
    user.Save(false);
    EXPECT_TRUE(user.HatSkinInfo().empty());
}

TEST_F(UserComponentTest, OldPlayerAndClear) {
    AddLevels(2);
    UserComponent& user = Restart();
    user.AddLevel(1);
    user.AddDiamond(70);
    user.SetOldPlayer();
    EXPECT_FALSE(user.IsNewPlayer());
    // SetOldPlayer stores the record itself, so the flag is in the stored copy without a further
    // Save.
    EXPECT_FALSE(user.GetUser().IsNewPlayer);
    int events = ChangedEvents();

    user.Clear();
    EXPECT_EQ(user.Data(), UserSetting{});
    EXPECT_EQ(user.GetUser(), UserSetting{});
    EXPECT_TRUE(user.IsNewPlayer());
    // Clear resets the live and the stored record without an event, so listeners are not told of
    // it.
    EXPECT_EQ(ChangedEvents(), events);
}

// Loading is lenient inside lists and for unknown members. The member Unknown is skipped, the
// entry 7 is dropped because it is no object, and the type "gold" becomes Default. Missing cost
// and progress are 0. None of this is logged.
TEST_F(UserComponentTest, StoredRecordWithOddMembersLoadsWhatItCan) {
    AddLevels(5);
    GameEntry::Setting().SetString(
        "Setting.User",
        R"({"LevelIndex":4,"UILevelIndex":4,"Unknown":[1],"Diamond":55,)"
        R"("HatSkinInfo":[{"Id":5002,"UnlockStatue":3,"UnlockType":"gold"},7],"IsNewPlayer":false})");
    Zandrel::TestSupport::LogCapture log;
    UserComponent& user = Restart();
    EXPECT_EQ(user.GetLevelIndexForGame(0), 4);
    EXPECT_EQ(user.GetDiamond(), 55);
    EXPECT_FALSE(user.IsNewPlayer());
    EXPECT_EQ(user.Data().HatSkinInfo,
              (std::vector<ItemSetting>{{5002, UnlockType::Default, UnlockStatue::Unlock, 0, 0}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserComponentTest, UnreadableStoredValueIsKeptAsideBeforeANewRecord) {
    AddLevels(2);
    // The first text is cut off and is not valid JSON; the second is valid but is an array and not
    // an object. Both count as unreadable.
    const char* texts[] = {"{\"LevelIndex\":4,", "[1,2,3]"};
    std::vector<fs::path> backups;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GameEntry::Setting().SetString("Setting.User", text);
        Zandrel::TestSupport::LogCapture log;
        UserComponent& user = Restart();
        user.GetUser();  // a second read of the same text makes no second copy

        std::vector<fs::path> found = Backups();
        ASSERT_EQ(found.size(), backups.size() + 1);
        // Picks the one file not seen in an earlier round. The size check above must come first:
        // one file more than the known ones means the search finds something, so its result can be
        // dereferenced.
        fs::path backup = *std::find_if(found.begin(), found.end(), [&](const fs::path& p) {
            return std::find(backups.begin(), backups.end(), p) == backups.end();
        });
        backups.push_back(backup);
        EXPECT_EQ(ReadFile(backup), text);
        // Init and GetUser both read the text, yet it is reported once.
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Messages(LogLevel::Warning)[0].find(backup.string()), std::string::npos);

        EXPECT_EQ(user.Data(), UserSetting{});
        // The new record replaces the unreadable text, which from here on exists just in the
        // backup file.
        user.Save(false);
        EXPECT_EQ(user.GetUser(), UserSetting{});
    }
}

TEST_F(UserComponentTest, AStoredValueThatCannotBeReadIsKeptAsideAndTheRestLoads) {
    AddLevels(5);
    // With this row and no hats in the record, Init seeds an entry and saves, which overwrites the
    // stored text. The copy therefore has to be made before seeding.
    SetShopTable<DRShopHat>("ShopHat", {{5001, 1, 0}});
    struct Case {
        const char* name;
        const char* levelIndex;
        const char* shown;  // how the warning shows the value
    };
    // The last number is 2 to the power of 32 plus 3. Cut down to 32 bits it would become 3, a
    // valid level, so the expected level 1 shows that the range is checked before converting.
    const Case cases[] = {
        {"text", R"("abc")", R"(LevelIndex "abc")"},
        {"a fraction", "2.5", "LevelIndex 2.5"},
        {"beyond any int", "1e300", "LevelIndex 1e+300"},
        {"an integer beyond int", "4294967299", "LevelIndex 4294967299"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = std::string(R"({"LevelIndex":)") + c.levelIndex +
                           R"(,"UILevelIndex":9,"IsNewPlayer":false,"Diamond":55})";
        GameEntry::Setting().SetString("Setting.User", text);
        size_t backupsBefore = Backups().size();
        Zandrel::TestSupport::LogCapture log;

        UserComponent& user = Restart();
        user.GetUser();  // a second read of the same text makes no second copy

        // Just the unreadable member falls back to its default; the shown level, the gold and the
        // flag keep their stored values.
        EXPECT_EQ(user.GetLevelIndexForGame(0), 1);
        EXPECT_EQ(user.GetLevelIndexForUI(), 9);
        EXPECT_EQ(user.GetDiamond(), 55);
        EXPECT_FALSE(user.IsNewPlayer());
        std::vector<fs::path> backups = Backups();
        ASSERT_EQ(backups.size(), backupsBefore + 1);
        // Copies from earlier cases are still in the folder, so it is enough that one of them
        // holds this text.
        bool keptTheText = std::any_of(backups.begin(), backups.end(),
                                       [&](const fs::path& p) { return ReadFile(p) == text; });
        EXPECT_TRUE(keptTheText);
        std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.shown), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("Setting.User.unreadable-"), std::string::npos) << warnings[0];
    }
}

// A data update may drop levels or a file be edited; the player must still get to play.
TEST_F(UserComponentTest, AStoredLevelTheTableLacksGivesALevelOfTheCycle) {
    AddLevels(5);
    struct Case {
        const char* name;
        int stored;
        // A set, because a level past the end is replaced by a drawn one. Level 5 counts as just
        // played, so the draw comes from 2, 3 and 4.
        std::set<int> playable;
        bool warned;
    };
    const Case cases[] = {
        {"zero starts at the first level", 0, {1}, true},
        {"a negative level starts at the first", -5, {1}, true},
        {"the least int starts at the first", std::numeric_limits<int>::min(), {1}, true},
        {"one past the last is drawn as after the last", 6, {2, 3, 4}, true},
        {"far past the last is drawn as after the last", 99, {2, 3, 4}, true},
        {"the first level is kept", 1, {1}, false},
        {"the last level is kept", 5, {5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEntry::Setting().SetString(
            "Setting.User", R"({"LevelIndex":)" + std::to_string(c.stored) +
                                R"(,"UILevelIndex":40,"IsNewPlayer":false,"Diamond":55})");
        Zandrel::TestSupport::LogCapture log;
        UserComponent& user = Restart();

        EXPECT_TRUE(c.playable.contains(user.GetLevelIndexForGame(0)))
            << user.GetLevelIndexForGame(0);
        // With 99 stored, 40 is below the stored level and still kept without a second warning.
        // The shown level is thus compared with the repaired level, not with the stored one.
        EXPECT_EQ(user.GetLevelIndexForUI(), 40);
        EXPECT_EQ(user.GetDiamond(), 55);
        EXPECT_FALSE(user.IsNewPlayer());
        std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find("level " + std::to_string(c.stored)), std::string::npos)
                << warnings[0];
        }
    }
}

// The level drawn while loading counts as the first of its round. Two more wins use up the rest of
// 2, 3 and 4, and the third win gives 5.
TEST_F(UserComponentTest, AStoredLevelPastTheLastContinuesTheCycleWithoutRepeats) {
    AddLevels(5);
    GameEntry::Setting().SetString("Setting.User", R"({"LevelIndex":99,"UILevelIndex":40})");
    UserComponent& user = Restart();
    std::vector<int> played = {user.GetLevelIndexForGame(0)};
    for (int win = 1; win <= 3; ++win) {
        user.AddLevel(1);
        played.push_back(user.GetLevelIndexForGame(0));
    }
    // Sorts just the three drawn levels; the fourth entry stays in place so that 5 is proven to
    // come last.
    std::sort(played.begin(), played.begin() + 3);
    EXPECT_EQ(played, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(UserComponentTest, AStoredHatOrWeaponTheShopTablesLackGivesTheDefault) {
    AddLevels(2);
    SetShopTable<DRShopHat>("ShopHat", {{5001, 1, 0}, {5002, 2, 300}});
    SetShopTable<DRShopWeapon>("ShopWeapon", {{6001, 1, 0}, {6002, 2, 300}});
    struct Case {
        const char* name;
        const char* member;
        int stored;
        int selected;
        const char* warning;  // none when the stored id is kept
    };
    // An unknown hat falls back to 0 and an unknown weapon to 6001, the values of a new record. A
    // stored weapon of 0 is no unknown id: it means none chosen and is kept without a warning.
    const Case cases[] = {
        {"a hat of no row", "ShoppingHatIdSelected", 99999, 0, "hat 99999 is not in the ShopHat"},
        {"a negative hat", "ShoppingHatIdSelected", -1, 0, "hat -1 is not in the ShopHat"},
        {"another hat", "ShoppingHatIdSelected", 5002, 5002, nullptr},
        {"a weapon of no row", "ShoppingWeaponIdSelected", -3, 6001,
         "weapon -3 is not in the ShopWeapon"},
        {"no weapon chosen", "ShoppingWeaponIdSelected", 0, 0, nullptr},
        {"another weapon", "ShoppingWeaponIdSelected", 6002, 6002, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both levels are 2 and within the table, so a warning can come only from the item under
        // test.
        Json record = {{"LevelIndex", 2}, {"UILevelIndex", 2}, {"Diamond", 55}};
        record[c.member] = c.stored;
        GameEntry::Setting().SetString("Setting.User", DumpJson(record));
        Zandrel::TestSupport::LogCapture log;
        UserComponent& user = Restart();

        int selected = std::string(c.member) == "ShoppingHatIdSelected"
                           ? user.GetSelectedShoppingHatId()
                           : user.GetSelectedShoppingWeaponId();
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(user.GetDiamond(), 55);
        std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(UserComponentTest, AStoredCharacterThePlayerTableLacksGivesTheDefault) {
    AddLevels(2);
    AddPlayers({1000, 1001});
    struct Case {
        const char* name;
        int stored;
        int selected;
        bool warned;
    };
    // Zero means no character chosen, so it is accepted although the table has no such row. A
    // stored 1000 stays 1000 and is not turned into 0.
    const Case cases[] = {
        {"a negative id", -1, 0, true},
        {"an id of no row", 12345, 0, true},
        {"none chosen", 0, 0, false},
        {"the default", 1000, 1000, false},
        {"another character", 1001, 1001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEntry::Setting().SetString("Setting.User",
                                       R"({"PlayerIdSelected":)" + std::to_string(c.stored) +
                                           R"(,"LevelIndex":2,"UILevelIndex":2,"Diamond":55})");
        Zandrel::TestSupport::LogCapture log;
        UserComponent& user = Restart();

        EXPECT_EQ(user.GetPlayerIdSelected(), c.selected);
        EXPECT_EQ(user.GetLevelIndexForGame(0), 2);
        EXPECT_EQ(user.GetDiamond(), 55);
        std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find("character " + std::to_string(c.stored)), std::string::npos)
                << warnings[0];
        }
    }
}

TEST_F(UserComponentTest, SaveReachesTheFileAtTheEndOfTheFrameAndSurvivesARestart) {
    AddLevels(3);
    UserComponent& user = Restart();
    user.AddLevel(1);
    user.AddDiamond(90);
    user.Save(true);
    // Save updates the settings store in memory; the file is written by SaveIfChanged.
    EXPECT_FALSE(fs::exists(SettingsFile()));
    ASSERT_TRUE(GameEntry::Setting().SaveIfChanged());

    // Drops the components and what they hold in memory, so the values checked below can come only
    // from the file. The reference named user belongs to the old components and must not be used
    // past this point.
    GameComponents::Destroy();
    GameComponents::Create({m_dir / "assets", SettingsFile()});
    // Load has to come before Restart, because Init takes the record from the settings store. The
    // level table is filled again for the same reason.
    ASSERT_TRUE(GameEntry::Setting().Load());
    AddLevels(3);
    UserComponent& next = Restart();
    EXPECT_EQ(next.GetDiamond(), 90);
    EXPECT_EQ(next.GetLevelIndexForGame(0), 2);
    EXPECT_EQ(next.GetLevelIndexForUI(), 2);
}

}  // namespace
}  // namespace Zandrel
