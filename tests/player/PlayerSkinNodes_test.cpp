/*
 * Runs a live player session and checks which hat and weapon children of the skin nodes are
 * active, which animation plays and where the camera is heading. An item is recognised by its
 * child's name, which is its id in decimal. Tests dress the player either by storing ids and
 * calling InitShopSkinNode, or through the select calls, whose result tells whether the preview
 * changed. The last fixture edits a copy of the player entity before the session loads it.
 */
#include "player/PlayerSkinNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "items/CameraFollower.h"
#include "items/CameraViewPortSetting.h"
#include "platform/engine/Animator.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// The names of the node's active children.
std::vector<std::string> Worn(Transform* node) {
    std::vector<std::string> names;
    // The null test sits in the loop condition, so a missing node gives an empty list. The child's
    // own flag is read here; whether the node above is shown is left to NodesShown.
    for (size_t i = 0; node && i < node->ChildCount(); ++i) {
        if (node->GetChild(i)->gameObject()->ActiveSelf()) {
            names.push_back(node->GetChild(i)->gameObject()->Name());
        }
    }
    return names;
}

class PlayerSkinNodesTest : public TestSupport::PlayerSession {
protected:
    PlayerSkinNodes& Skin() { return Player()->Skin(); }
    std::vector<std::string> Hat() { return Worn(Skin().HatNode()); }
    std::vector<std::string> Weapon() { return Worn(Skin().WeaponNode()); }
    bool NodesShown() {
        return Skin().HatNode()->gameObject()->ActiveSelf() &&
               Skin().WeaponNode()->gameObject()->ActiveSelf();
    }
    std::string Animation() { return Player()->GetAnimator()->CurrentStateName(); }

    // Whether the camera rig is easing to the preset.
    bool CameraHeadsFor(const CameraViewPortSettingSo& preset) {
        // Compares the camera's targets, not its present pose, so the answer holds as soon as a
        // preset is chosen, with no frames run. The z target is the negated preset offset: an
        // offset of 4 matches a target of -4.
        const CameraFollower* camera = Player()->CameraFollower.Get();
        return camera->targetHRotateEuler.y == preset.rotate &&
               camera->targetVRotateEuler.x == preset.evel &&
               camera->scaleTargetPointPos.x == preset.offset.x &&
               camera->scaleTargetPointPos.y == preset.offset.y &&
               camera->scaleTargetPointPos.z == -preset.offset.z;
    }
    static const CameraViewPortSetting& Presets() { return *CameraViewPortSetting::instance(); }
};

TEST_F(PlayerSkinNodesTest, AFreshRecordShowsNoHatAndTheStoredWeapon) {
    EXPECT_TRUE(Hat().empty());
    EXPECT_EQ(Weapon(), std::vector<std::string>{"6001"});
}

struct StoredCase {
    const char* title;
    int hat;
    int weapon;
    std::vector<std::string> hatShown;
    std::vector<std::string> weaponShown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in StoredCase's namespace;
// without it a failure prints raw bytes.
void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.title;
}

class PlayerStoredSkinTest : public PlayerSkinNodesTest,
                             public ::testing::WithParamInterface<StoredCase> {};

TEST_P(PlayerStoredSkinTest, TheShowDressesTheStoredIds) {
    GameEntry::User().Data().ShoppingHatIdSelected = GetParam().hat;
    GameEntry::User().Data().ShoppingWeaponIdSelected = GetParam().weapon;
    // The ids must be in the record before this call. The session has already put weapon 6001 on,
    // so the case with ids 0 and 0 also proves that the call takes an old item off.
    Skin().InitShopSkinNode();
    EXPECT_EQ(Hat(), GetParam().hatShown);
    EXPECT_EQ(Weapon(), GetParam().weaponShown);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, PlayerStoredSkinTest,
    ::testing::Values(StoredCase{"ChosenItems", 5012, 6004, {"5012"}, {"6004"}},
                      StoredCase{"NothingChosenShowsNothing", 0, 0, {}, {}},
                      StoredCase{"AnIdWithoutAnItemShowsNothing", 5999, 6001, {}, {"6001"}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(PlayerSkinNodesTest, TheItemsShowWithTheBodyOnly) {
    StartRun();
    RunSeconds(1);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Bubble);
    EXPECT_FALSE(NodesShown());

    GetEngine().Touch().FingerDown(1, {360, 900});
    RunSeconds(1);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EXPECT_TRUE(NodesShown());
}

TEST_F(PlayerSkinNodesTest, TheBattleIsFoughtInTheDefaultHatAndWeapon) {
    // Both choices differ from the expected 5001 and 6001, so the checks can pass only if reaching
    // the battle line changes the items.
    Skin().SetHatSelectId(5008);
    Skin().SetWeaponSelectId(6006);
    StartRun();
    Player()->CheckBattleLine();
    RunFrames(2);
    EXPECT_EQ(Hat(), std::vector<std::string>{"5001"});
    EXPECT_EQ(Weapon(), std::vector<std::string>{"6001"});
    EXPECT_TRUE(NodesShown());
}

TEST_F(PlayerSkinNodesTest, ChoosingAHatShowsItOnceAndTurnsTheCameraToTheShop) {
    Player()->PlayAni_Run(0);
    EXPECT_TRUE(Skin().SetHatSelectId(5004));
    EXPECT_EQ(Hat(), std::vector<std::string>{"5004"});
    EXPECT_EQ(Animation(), "Ani_Idle1");
    EXPECT_TRUE(CameraHeadsFor(Presets().Shop));

    Player()->PlayAni_Run(0);
    // The run animation is restarted first, so its survival shows that a repeated choice returns
    // false without going back to idle.
    EXPECT_FALSE(Skin().SetHatSelectId(5004));
    EXPECT_EQ(Animation(), "Ani_Run1");
}

TEST_F(PlayerSkinNodesTest, EveryWeaponButTheDefaultIsTakenUp) {
    Player()->PlayAni_Run(0);
    // Weapon 6001 is already on the node, yet this returns true: the result compares with the
    // preview's last choice, not with what is worn.
    EXPECT_TRUE(Skin().SetWeaponSelectId(6001));
    EXPECT_EQ(Animation(), "Ani_Run1");
    EXPECT_EQ(Weapon(), std::vector<std::string>{"6001"});

    EXPECT_TRUE(Skin().SetWeaponSelectId(6007));
    EXPECT_EQ(Animation(), "Ani_idle3");
    EXPECT_EQ(Weapon(), std::vector<std::string>{"6007"});
    EXPECT_TRUE(CameraHeadsFor(Presets().Shop));
    EXPECT_FALSE(Skin().SetWeaponSelectId(6007));
}

TEST_F(PlayerSkinNodesTest, TheSameCharacterAgainResetsThePreviewOnlyAfterABag) {
    EXPECT_TRUE(Skin().SetShopSelectId(1000));
    EXPECT_FALSE(Skin().SetShopSelectId(1000));
    EXPECT_TRUE(Skin().SetBagSelectId(2001));
    EXPECT_FALSE(Skin().SetBagSelectId(2001));
    // Choosing the bag in between makes the same character 1000 count as a change, and that change
    // drops the cached bag.
    EXPECT_TRUE(Skin().SetShopSelectId(1000));
    EXPECT_EQ(Skin().CachedBagId(), PlayerSkinNodes::NoItem);
}

TEST_F(PlayerSkinNodesTest, LeavingTheShopKeepsTheItemsOnAndReturnsTheCamera) {
    Skin().SetHatSelectId(5002);
    Skin().SetWeaponSelectId(6003);
    EXPECT_TRUE(Skin().ClearAllShopData());
    EXPECT_EQ(Skin().CachedHatId(), PlayerSkinNodes::NoItem);
    EXPECT_EQ(Skin().CachedWeaponId(), PlayerSkinNodes::NoItem);
    EXPECT_TRUE(CameraHeadsFor(Presets().CPI));
    EXPECT_EQ(Hat(), std::vector<std::string>{"5002"});
    EXPECT_EQ(Weapon(), std::vector<std::string>{"6003"});
    // The preview starts over: the same hat counts as a change again.
    EXPECT_TRUE(Skin().SetHatSelectId(5002));
}

// The shipped player, its hat node given a child that is not named by an item id.
class PlayerUnnamedSkinTest : public TestSupport::PlayerSession {
protected:
    std::filesystem::path SessionAssets() override {
        CopyShippedAssets();
        const auto file = GameMainFile("Entities/Player.entity");
        std::string text = ReadFile(file);
        const std::string children = "\"children\": [";
        // Finds the hat's name first, then the first children list after it, so the name has to
        // precede the list in the file. If the name is missing, the outer search starts at npos
        // and yields npos too, so one check covers both.
        const size_t at = text.find(children, text.find("\"name\": \"Hat\""));
        EXPECT_NE(at, std::string::npos);
        text.insert(at + children.size(), "{\"name\": \"Feather\"},");
        WriteFile(file, text);
        return AssetsDir();
    }

    // The session can reach the SessionAssets override only after this fixture is constructed, so
    // the capture is already running when the edited player is loaded.
    TestSupport::LogCapture m_log;
};

TEST_F(PlayerUnnamedSkinTest, ItIsReportedOnceAndNeverShown) {
    Player()->Skin().InitShopSkinNode();
    std::vector<std::string> warnings = m_log.Messages(LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) {
                                return line.find("the child 'Feather' of 'Hat'") !=
                                       std::string::npos;
                            }),
              1);
    Transform* hat = Player()->Skin().HatNode();
    // Worn gives an empty list for a null node, so without this stop the last check would pass
    // with no hat node.
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(Worn(hat).empty());
}

}  // namespace
}  // namespace Zandrel
