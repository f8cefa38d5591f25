/*
 * Checks how a UserSetting record turns into JSON and back, also from text with wrong, missing or
 * oversized members. Writing is compared with stored text byte for byte, so a renamed or reordered
 * member fails here. Reading is lenient: the result is a new record with the readable members
 * taken over, and a caller that passes a vector also gets the refused members as text. Expected
 * records are therefore built as a new record plus a few changes and compared whole.
 */
#include "data/UserSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zandrel {
namespace {

// Member order and the lack of spaces are part of the expectation. The enums are stored as
// numbers: the hat's UnlockType 1 is Default and its UnlockStatue 3 is Unlock.
constexpr const char* KnownStateText =
    R"({"LevelIndex":1,"UILevelIndex":1,"GameCountFromNowOn":0,"IsNewPlayer":true,)"
    R"("PlayerIdSelected":0,"PlayerSkinInfo":[],"BagSkinInfo":[],)"
    R"("HatSkinInfo":[{"Id":5001,"UnlockType":1,"UnlockStatue":3,"Cost":0,"UnlockProgress":100}],)"
    R"("WeaponSkinInfo":[{"Id":6001,"UnlockType":2,"UnlockStatue":2,"Cost":200,"UnlockProgress":0}],)"
    R"("ShoppingBagIdSelected":0,"ShoppingHatIdSelected":0,"ShoppingWeaponIdSelected":6001,)"
    R"("Diamond":0})";

// Must describe the same record as KnownStateText. Just the two lists are filled; the other
// members keep their start values, which is why the text holds a selected weapon 6001 that is not
// set here.
UserSetting KnownState() {
    UserSetting user;
    user.HatSkinInfo.push_back({5001, UnlockType::Default, UnlockStatue::Unlock, 0, 100});
    user.WeaponSkinInfo.push_back({6001, UnlockType::GoldUnlock, UnlockStatue::Lock, 200, 0});
    return user;
}

// Text that does not parse fails the test but does not end it: value_or hands FromJson a default
// Json instead of dereferencing an empty optional.
UserSetting Read(const char* text) {
    std::optional<Json> json = ParseJson(text);
    EXPECT_TRUE(json) << text;
    return UserSetting::FromJson(json.value_or(Json()));
}

TEST(UserSettingTest, KnownStateWritesTheStoredTextByteForByte) {
    EXPECT_EQ(DumpJson(KnownState().ToJson()), KnownStateText);
}

TEST(UserSettingTest, NewRecordHasTheStartValues) {
    UserSetting user;
    EXPECT_EQ(user.LevelIndex, 1);
    EXPECT_EQ(user.UILevelIndex, 1);
    EXPECT_TRUE(user.IsNewPlayer);
    EXPECT_EQ(user.ShoppingWeaponIdSelected, 6001);
    EXPECT_EQ(user.ShoppingHatIdSelected, 0);
    // The full dump also covers the members not checked above, and shows that empty lists are
    // written as [] and not left out.
    EXPECT_EQ(DumpJson(user.ToJson()),
              R"({"LevelIndex":1,"UILevelIndex":1,"GameCountFromNowOn":0,"IsNewPlayer":true,)"
              R"("PlayerIdSelected":0,"PlayerSkinInfo":[],"BagSkinInfo":[],"HatSkinInfo":[],)"
              R"("WeaponSkinInfo":[],"ShoppingBagIdSelected":0,"ShoppingHatIdSelected":0,)"
              R"("ShoppingWeaponIdSelected":6001,"Diamond":0})");
}

// Each member differs here from its start value, so one that is lost in writing or reading would
// come back as the default and break the equality. LevelIndex and UILevelIndex also differ from
// each other, which would expose a swap.
TEST(UserSettingTest, EveryFieldSurvivesAWriteAndRead) {
    UserSetting user = KnownState();
    user.LevelIndex = 7;
    user.UILevelIndex = 23;
    user.GameCountFromNowOn = 4;
    user.IsNewPlayer = false;
    user.PlayerIdSelected = 1002;
    user.PlayerSkinInfo.push_back({1002, UnlockType::VideoUnlock, UnlockStatue::Unlock, 0, 100});
    user.BagSkinInfo.push_back({2003, UnlockType::GoldUnlock, UnlockStatue::None, 40, 0});
    user.ShoppingBagIdSelected = 2003;
    user.ShoppingHatIdSelected = 5004;
    user.ShoppingWeaponIdSelected = 6002;
    user.Diamond = 987;

    EXPECT_EQ(UserSetting::FromJson(user.ToJson()), user);
    EXPECT_EQ(Read(KnownStateText), KnownState());
}

TEST(UserSettingTest, ReadsWhatItCanAndDefaultsTheRest) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(UserSetting&)> expected;  // applied to a new record
    };
    // A value of the wrong type is not converted: "4" does not become 4, 2.5 is not rounded, and 0
    // for IsNewPlayer does not mean false. A negative Diamond such as -40 ends as the start value
    // 0.
    const Case cases[] = {
        {"empty object", "{}", [](UserSetting&) {}},
        {"members missing", R"({"UILevelIndex":9,"Diamond":15})",
         [](UserSetting& u) {
             u.UILevelIndex = 9;
             u.Diamond = 15;
         }},
        {"unknown members ignored",
         R"({"Extra":{"a":1},"LevelIndex":3,"Later":[1,2],"IsNewPlayer":false})",
         [](UserSetting& u) {
             u.LevelIndex = 3;
             u.IsNewPlayer = false;
         }},
        {"wrong types keep defaults",
         R"({"LevelIndex":"4","UILevelIndex":2.5,"IsNewPlayer":0,"PlayerIdSelected":null,)"
         R"("HatSkinInfo":{"Id":5001},"ShoppingWeaponIdSelected":true,"Diamond":12})",
         [](UserSetting& u) { u.Diamond = 12; }},
        {"number too big for an int", R"({"Diamond":99999999999,"LevelIndex":2})",
         [](UserSetting& u) { u.LevelIndex = 2; }},
        {"negative gold reads as none", R"({"Diamond":-40})", [](UserSetting&) {}},
        {"list elements that are not objects are skipped",
         R"({"WeaponSkinInfo":[5,{"Id":6002,"Cost":"x","UnlockStatue":3},null,[]]})",
         [](UserSetting& u) {
             // Of the four elements one is an object. Its Id and UnlockStatue are read, Cost "x"
             // stays 0 and the absent UnlockType stays Default; 5, null and [] leave no empty
             // entries behind.
             u.WeaponSkinInfo.push_back({6002, UnlockType::Default, UnlockStatue::Unlock, 0, 0});
         }},
        {"enum values out of range keep the new-entry values",
         R"({"HatSkinInfo":[{"Id":5003,"UnlockType":7,"UnlockStatue":0,"UnlockProgress":100}]})",
         [](UserSetting& u) {
             // UnlockType 7 falls back to Default while Id and UnlockProgress are still taken, so
             // one bad value does not cost the player the entry.
             u.HatSkinInfo.push_back({5003, UnlockType::Default, UnlockStatue::None, 0, 100});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSetting expected;
        c.expected(expected);
        EXPECT_EQ(Read(c.text), expected);
    }
}

TEST(UserSettingTest, ReportsEachMemberThatIsThereButCannotBeRead) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> unreadable;
    };
    // An entry is the member's name, a space and its value as JSON. The order is that of the
    // record's fields: Diamond comes first in the text of the "several" case but last in its list.
    // A long value keeps its first 40 characters, here the opening quote and 39 digits, followed
    // by three dots.
    const Case cases[] = {
        {"a level that is text", R"({"LevelIndex":"abc","Diamond":12})", {R"(LevelIndex "abc")"}},
        {"a level with a fraction", R"({"LevelIndex":2.5})", {"LevelIndex 2.5"}},
        {"a level beyond any int", R"({"LevelIndex":1e300})", {"LevelIndex 1e+300"}},
        {"gold too big for an int", R"({"Diamond":99999999999})", {"Diamond 99999999999"}},
        {"several, in field order",
         R"({"Diamond":null,"IsNewPlayer":0,"HatSkinInfo":{"Id":5001},"UILevelIndex":true})",
         {"UILevelIndex true", "IsNewPlayer 0", R"(HatSkinInfo {"Id":5001})", "Diamond null"}},
        {"a long value is cut short",
         R"({"PlayerIdSelected":"0123456789012345678901234567890123456789xyz"})",
         {R"(PlayerIdSelected "012345678901234567890123456789012345678...)"}},
        {"missing and unknown members are not unreadable", R"({"Extra":"x","LevelIndex":3})", {}},
        {"odd list elements are skipped, not reported", R"({"WeaponSkinInfo":[5,null]})", {}},
        {"negative gold reads as none", R"({"Diamond":-40})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Json> json = ParseJson(c.text);
        ASSERT_TRUE(json);
        std::vector<std::string> unreadable;
        UserSetting::FromJson(*json, &unreadable);
        EXPECT_EQ(unreadable, c.unreadable);
    }
}

// Tries both sides of the limit. A list of MaxItems is kept whole; one more item drops the entire
// list, not just the surplus, and reports it.
TEST(UserSettingTest, AListOfMoreItemsThanAnyShopIsNotRead) {
    for (size_t count : {UserSetting::MaxItems, UserSetting::MaxItems + 1}) {
        SCOPED_TRACE(count);
        Json items = Json::array();
        for (size_t i = 0; i < count; ++i) {
            items.push_back({{"Id", 5001 + static_cast<int>(i)}});
        }
        std::vector<std::string> unreadable;
        UserSetting user =
            UserSetting::FromJson({{"HatSkinInfo", items}, {"Diamond", 7}}, &unreadable);

        bool kept = count <= UserSetting::MaxItems;
        EXPECT_EQ(user.HatSkinInfo.size(), kept ? count : 0u);
        // Refusing the list must not stop the reading of the other members.
        EXPECT_EQ(user.Diamond, 7);
        // Has to be an ASSERT, because unreadable[0] is used below.
        ASSERT_EQ(unreadable.size(), kept ? 0u : 1u);
        if (!kept) {
            EXPECT_TRUE(unreadable[0].starts_with(R"(HatSkinInfo [{"Id":5001})")) << unreadable[0];
        }
    }
}

// These texts are valid JSON, so Read's own check passes and what is tested is FromJson with a
// top-level value that has no members.
TEST(UserSettingTest, AnythingButAnObjectGivesANewRecord) {
    for (const char* text : {"[]", "42", "\"text\"", "null"}) {
        EXPECT_EQ(Read(text), UserSetting{}) << text;
    }
}

}  // namespace
}  // namespace Zandrel
