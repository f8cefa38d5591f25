/*
 * Plays the shop form in a running game session: taps, swipes and video answers go in, and labels,
 * sprites, the worn hat, the camera, the light and the stored record are read back. The session
 * has the shop open when a test begins, so tests about other forms close it first. Purchases are
 * checked both in memory and in the stored record, since the two change at different moments of a
 * roll. Further fixtures run the session with a damaged layout and with different video answers.
 */
#include "ui/ShopForm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShopSession.h"
#include "data/ConfigKeys.h"
#include "flow/LevelReader.h"
#include "items/CameraFollower.h"
#include "items/CameraViewPortSetting.h"
#include "platform/framework/ConfigManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIImage.h"
#include "player/PlayerSkinNodes.h"

namespace Zandrel {
namespace {

class ShopFormTest : public TestSupport::ShopSession {
protected:
    // Read from the game's configuration at each call, so that the expected gold follows the
    // configured price.
    static int Price() { return GameEntry::Config().GetInt(ConfigKeys::ShopRandomUnlock); }
    static int VideoGold() { return GameEntry::Config().GetInt(ConfigKeys::ShopVideoAdd); }

    // The hats the record owns.
    static std::set<int> OwnedHats(const std::vector<ItemSetting>& items) {
        std::set<int> owned;
        for (const ItemSetting& item : items) {
            if (item.UnlockStatue == UnlockStatue::Unlock) {
                owned.insert(item.Id);
            }
        }
        return owned;
    }

    // The hat the character wears: its active child of the hat node.
    int WornHat() {
        // The children of the hat node are named by item id, so the name of the first active one
        // is the answer. Without a hat node or an active child the result is 0.
        Transform* hat = Player()->Skin().HatNode();
        for (size_t i = 0; hat && i < hat->ChildCount(); ++i) {
            if (hat->GetChild(i)->gameObject()->ActiveSelf()) {
                return std::stoi(hat->GetChild(i)->gameObject()->Name());
            }
        }
        return 0;
    }

    // Compares the camera's values with the preset exactly, without a tolerance. The preset's z
    // offset counts with its sign turned.
    bool CameraHeadsFor(const CameraViewPortSettingSo& preset) {
        const CameraFollower* camera = Player()->CameraFollower.Get();
        return camera->targetHRotateEuler.y == preset.rotate &&
               camera->scaleTargetPointPos.z == -preset.offset.z;
    }

    float LightYaw() {
        float yaw = LevelReader::instance()->LightTransform()->LocalRotation().EulerAngles().y;
        // Maps angles above 180 to negative ones, so that a light resting at 359.995 reads as
        // -0.005 and still passes a check for nearly 0.
        return yaw > 180 ? yaw - 360 : yaw;
    }

    // The element must exist; an element without an image or a sprite gives an empty name.
    std::string SpriteOf(const std::string& name) const {
        const UIImage* image = Element(name)->GetComponent<UIImage>();
        return image && image->Sprite ? image->Sprite->Name : "";
    }

    // The roll's highlight steps and a little more.
    void LetTheRollEnd() { RunSeconds(CellView::RollSteps * CellView::RollStepSeconds + 0.3f); }
};

TEST_F(ShopFormTest, OpensOnTheHatsWithItsPricesAndNoComplaint) {
    GiveGold(1234);
    RunFrames(2);
    EXPECT_EQ(Label("diamondText"), "1234");
    EXPECT_EQ(Label("RandomBuyGoldLable"), std::to_string(Price()));
    EXPECT_EQ(Label("videoGold"), "+" + std::to_string(VideoGold()));
    EXPECT_EQ(Shop()->shopPage, ShopPage::hat);
    EXPECT_EQ(SpriteOf("HatBtn"), "shop/button_2");
    EXPECT_EQ(SpriteOf("WeaponBtn"), "shop/button_1");
    EXPECT_TRUE(Shown("RandomUnlock"));
    EXPECT_FALSE(Shown("Mask"));
    // Fourteen hats at six to a page make three pages.
    EXPECT_EQ(Grid().NumberOfCells(), 3);
    // The cap owned from the start is the one selected, and the character wears it.
    ASSERT_NE(CellOf(5001), nullptr);
    EXPECT_TRUE(CellOf(5001)->SelectionPanelShown());
    EXPECT_EQ(WornHat(), 5001);
    EXPECT_TRUE(CameraHeadsFor(CameraViewPortSetting::instance()->Shop));
    EXPECT_NEAR(LightYaw(), 90, 0.01f);
    // The message after << is evaluated only when the check fails, so [0] is not reached with an
    // empty list.
    EXPECT_TRUE(m_log.Messages(LogLevel::Warning).empty()) << m_log.Messages(LogLevel::Warning)[0];
}

TEST_F(ShopFormTest, ARandomUnlockBuysAHatThatIsWornSavedAndKeptAfterARestart) {
    GiveGold(Price() + 200);
    RunFrames(1);
    const std::set<int> ownedBefore = OwnedHats(User().Data().HatSkinInfo);

    Tap("RandomUnlock");
    // The gold leaves the balance in memory at the tap, while the mask takes the place of the
    // button for the length of the roll.
    EXPECT_EQ(User().GetDiamond(), 200);
    EXPECT_FALSE(Shown("RandomUnlock"));
    EXPECT_TRUE(Shown("Mask"));
    // The price is saved with the hat the roll wins, not before.
    EXPECT_EQ(StoredRecord().Diamond, Price() + 200);

    LetTheRollEnd();
    EXPECT_TRUE(Shown("RandomUnlock"));
    EXPECT_FALSE(Shown("Mask"));
    std::set<int> won = OwnedHats(User().Data().HatSkinInfo);
    // Which hat wins is not known beforehand, so it is found as the difference: taking the hats
    // owned earlier from those owned now must leave exactly one.
    for (int id : ownedBefore) {
        won.erase(id);
    }
    ASSERT_EQ(won.size(), 1u);
    const int hat = *won.begin();
    // One of the locked hats of the page on screen: the first six.
    EXPECT_GE(hat, 5002);
    EXPECT_LE(hat, 5006);
    EXPECT_TRUE(CellOf(hat)->SelectionPanelShown());
    EXPECT_FALSE(CellOf(5001)->SelectionPanelShown());
    EXPECT_EQ(WornHat(), hat);
    EXPECT_TRUE(CameraHeadsFor(CameraViewPortSetting::instance()->Shop));
    // Once the roll is over, the gold, the unlocked hat and the selection must all have reached
    // the stored record.
    UserSetting stored = StoredRecord();
    EXPECT_EQ(stored.Diamond, 200);
    EXPECT_EQ(StatusOf(stored.HatSkinInfo, hat), UnlockStatue::Unlock);
    EXPECT_EQ(stored.ShoppingHatIdSelected, hat);

    // Chosen again by hand after another.
    TapItem(5001);
    EXPECT_EQ(WornHat(), 5001);
    EXPECT_EQ(StoredRecord().ShoppingHatIdSelected, 5001);
    TapItem(hat);
    EXPECT_EQ(WornHat(), hat);
    EXPECT_TRUE(CellOf(hat)->SelectionPanelShown());
    EXPECT_EQ(StoredRecord().ShoppingHatIdSelected, hat);

    Restart();
    // After the restart these values can come only from the stored record. The worn hat is checked
    // before the shop is opened again, so it must not depend on the form.
    EXPECT_EQ(User().GetSelectedShoppingHatId(), hat);
    EXPECT_EQ(User().GetDiamond(), 200);
    EXPECT_EQ(StatusOf(User().Data().HatSkinInfo, hat), UnlockStatue::Unlock);
    EXPECT_EQ(WornHat(), hat);
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_TRUE(CellOf(hat)->SelectionPanelShown());
}

TEST_F(ShopFormTest, TooLittleGoldRefusesTheUnlock) {
    // One coin short is the boundary; other tests here buy with exactly the price.
    GiveGold(Price() - 1);
    RunFrames(1);
    Tap("RandomUnlock");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough gold!"});
    // As much time passes as a roll would take, so that one started in spite of the refusal would
    // show in the gold or in the owned hats.
    LetTheRollEnd();
    EXPECT_EQ(User().GetDiamond(), Price() - 1);
    EXPECT_EQ(OwnedHats(User().Data().HatSkinInfo), std::set<int>{5001});
    EXPECT_TRUE(Shown("RandomUnlock"));
    EXPECT_FALSE(Shown("Mask"));
}

TEST_F(ShopFormTest, APageOwnedThroughoutRefusesTheUnlock) {
    // With 5001 owned from the start, these five complete the first page of six. Hats on later
    // pages stay locked, so the refusal concerns the page on screen and not the whole list.
    for (int id = 5002; id <= 5006; ++id) {
        OwnHat(id);
    }
    // The gold is enough for the price, so that a lack of it cannot be the reason for the refusal.
    GiveGold(Price());
    RunFrames(1);
    Tap("RandomUnlock");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Everything on this page is unlocked!"});
    EXPECT_EQ(User().GetDiamond(), Price());
    EXPECT_TRUE(Shown("RandomUnlock"));
}

TEST_F(ShopFormTest, TheRollBlocksTheShopUntilItEnds) {
    GiveGold(Price());
    RunFrames(1);
    Tap("RandomUnlock");
    // This tap falls within the roll and must leave the form open; the same tap closes it once the
    // roll has ended.
    Tap("CloseBtn");
    EXPECT_NE(Shop(), nullptr);
    LetTheRollEnd();
    Tap("CloseBtn");
    EXPECT_EQ(Shop(), nullptr);
}

TEST_F(ShopFormTest, ATabChangeToFewerPagesGoesToTheLastPage) {
    // Two swipes lead from page 0 to page 2, the last page of hats.
    Swipe(-200);
    Swipe(-200);
    ASSERT_EQ(Grid().CurrentPageIndex, 2);

    Tap("WeaponBtn");
    EXPECT_EQ(Shop()->shopPage, ShopPage::weapon);
    EXPECT_EQ(Grid().NumberOfCells(), 2);
    // The weapons fill only two pages, so index 2 is brought down to 1, the last one there.
    EXPECT_EQ(Grid().CurrentPageIndex, 1);
    // Gives the scroll time to settle before its position is compared with the end of the list.
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Grid().ScrollPosition(), Grid().ScrollSize());
    EXPECT_NE(CellOf(6007), nullptr);
    EXPECT_NE(CellOf(6008), nullptr);
    EXPECT_EQ(SpriteOf("WeaponBtn"), "shop/button_2");
    EXPECT_EQ(SpriteOf("HatBtn"), "shop/button_1");

    // Back to more pages, the page is kept.
    Tap("HatBtn");
    // Page 1 exists among the three pages of hats, so the index needs no change; the earlier page
    // 2 is not restored.
    EXPECT_EQ(Grid().CurrentPageIndex, 1);
}

TEST_F(ShopFormTest, TheShownTabAgainDoesNothing) {
    // The address of the first item is kept, not its content: a list built anew could hold equal
    // content, but the same object in front shows that it was left alone.
    const CellData* first = Shop()->controller()->Data().front().get();
    RunSeconds(0.5f);
    // The click must not be set before the tap, or the check after it would say nothing about the
    // tap.
    ASSERT_FALSE(Clicked());
    Tap("HatBtn");
    EXPECT_FALSE(Clicked());
    EXPECT_EQ(Shop()->controller()->Data().front().get(), first);

    Tap("WeaponBtn");
    EXPECT_TRUE(Clicked());
}

TEST_F(ShopFormTest, ALockedHatOnlyClicksAndAnOwnedOneIsWornAndSaved) {
    RunSeconds(0.5f);
    TapItem(5003);
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(CellOf(5001)->SelectionPanelShown());
    EXPECT_FALSE(CellOf(5003)->SelectionPanelShown());
    EXPECT_EQ(WornHat(), 5001);
    // The record still holds 0 because no hat has been chosen yet, although the character already
    // wears 5001.
    EXPECT_EQ(User().GetSelectedShoppingHatId(), 0);

    OwnHat(5003);
    TapItem(5003);
    EXPECT_TRUE(CellOf(5003)->SelectionPanelShown());
    EXPECT_FALSE(CellOf(5001)->SelectionPanelShown());
    EXPECT_EQ(WornHat(), 5003);
    EXPECT_EQ(StoredRecord().ShoppingHatIdSelected, 5003);
}

TEST_F(ShopFormTest, ASwipeTurnsThePageAndTheDotsFollow) {
    Swipe(-200);
    EXPECT_EQ(Grid().CurrentPageIndex, 1);
    EXPECT_NE(CellOf(5007), nullptr);
    // A drag of 30 is too short to turn the page, while 200 in the same direction goes back to
    // page 0.
    Swipe(30);
    EXPECT_EQ(Grid().CurrentPageIndex, 1);
    Swipe(200);
    EXPECT_EQ(Grid().CurrentPageIndex, 0);
    EXPECT_NE(CellOf(5001), nullptr);
}

TEST_F(ShopFormTest, ASwipeStartingOnAnItemTurnsThePageAndSelectsNothing) {
    // The hat must be owned for this to prove anything: a locked one would not be selected by a
    // plain tap either.
    OwnHat(5002);
    Swipe(-200, ScreenCentre(*CellOf(5002)->gameObject()));
    EXPECT_EQ(Grid().CurrentPageIndex, 1);
    EXPECT_EQ(WornHat(), 5001);
    EXPECT_EQ(User().GetSelectedShoppingHatId(), 0);
}

TEST_F(ShopFormTest, ClosingEndsThePreviewAndTurnsTheLightBack) {
    Tap("CloseBtn");
    EXPECT_EQ(Shop(), nullptr);
    // Closing drops the cached preview, moves the camera from the shop's preset to the other one
    // and turns the light from 90 degrees back to 0.
    EXPECT_EQ(Player()->Skin().CachedHatId(), PlayerSkinNodes::NoItem);
    EXPECT_TRUE(CameraHeadsFor(CameraViewPortSetting::instance()->CPI));
    EXPECT_NEAR(LightYaw(), 0, 0.01f);
    // The hat last shown stays on.
    EXPECT_EQ(WornHat(), 5001);
}

TEST_F(ShopFormTest, TheFormsBelowAreHiddenWhileItIsOpen) {
    // The session's shop is closed first, so that the other form can be opened before it and lie
    // below it.
    Tap("CloseBtn");
    // A form of the game's kind, open under the shop as the home form is.
    UIExtension::RegisterFormLogic<FormBase>(UIFormId::LuckyBoxForm);
    UIExtension::OpenUIForm(UIFormId::LuckyBoxForm);
    auto* below = UIExtension::GetUIForm(UIFormId::LuckyBoxForm);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_EQ(below->GroupAlpha()->Alpha, 0);
    EXPECT_EQ(Shop()->GroupAlpha()->Alpha, 1);
    Tap("CloseBtn");
    EXPECT_EQ(below->GroupAlpha()->Alpha, 1);
}

TEST_F(ShopFormTest, AFormStillFadingInStaysHiddenBelowIt) {
    Tap("CloseBtn");
    UIExtension::RegisterFormLogic<FormBase>(UIFormId::LuckyBoxForm);
    UIExtension::OpenUIForm(UIFormId::LuckyBoxForm);
    auto* below = UIExtension::GetUIForm(UIFormId::LuckyBoxForm);
    ASSERT_NE(below, nullptr);
    RunFrames(1);
    // The fade must be unfinished here, otherwise the case under test would not arise.
    ASSERT_LT(below->GroupAlpha()->Alpha, 1) << "still fading in";
    // At once, as a quick tap on the shop button after the home form opened would.
    ASSERT_TRUE(UIExtension::OpenUIForm(UIFormId::ShopForm).has_value());
    // Twice the fade time is more than the fade needs, so one still running would have brought the
    // alpha up to 1 by now.
    RunSeconds(2 * FormBase::FadeTime);
    EXPECT_EQ(below->GroupAlpha()->Alpha, 0);
}

TEST_F(ShopFormTest, AVideoAnsweredAfterTheShopClosedPaysNothing) {
    GiveGold(100);
    // The answer is delayed so that the closing tap comes before it, and the ten frames run
    // afterwards leave it time to arrive.
    AnswerNextVideo(R"({"code":0})", 6);
    Tap("VideoBtn");
    Tap("CloseBtn");
    RunFrames(10);
    EXPECT_EQ(User().GetDiamond(), 100);
}

// The shipped game whose shop layout lacks its close button and its grid's controller.
class ShopBrokenLayoutTest : public TestSupport::ShopSession {
protected:
    std::filesystem::path SessionAssets() override {
        // The layout is damaged in a copy of the assets, which this session then loads.
        CopyShippedAssets();
        const auto file = GameMainFile("UI/UIForms/ShopForm.form");
        std::string text = ReadFile(file);
        const size_t close = text.find("element CloseBtn");
        const size_t panel = text.find("element Panel");
        EXPECT_TRUE(close != std::string::npos && panel != std::string::npos);
        // Cuts everything from the close button up to the panel element, which therefore has to
        // come later in the text.
        text.erase(close, panel - close);
        // The indentation and the line break belong to the search text, so that the whole line
        // goes and the lines around it keep their form.
        const std::string controller = "    behaviour Controller\n";
        const size_t at = text.find(controller);
        EXPECT_NE(at, std::string::npos);
        text.erase(at, controller.size());
        WriteFile(file, text);
        return AssetsDir();
    }
};

TEST_F(ShopBrokenLayoutTest, SaysWhatIsMissingAndKeepsWorking) {
    EXPECT_TRUE(
        m_log.Contains(LogLevel::Error, "ShopForm.form: the shop has no element 'CloseBtn'"));
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "ShopForm.form: the shop needs a scroll list"));
    GiveGold(10000);
    Tap("RandomUnlock");
    Tap("WeaponBtn");
    Tap("VideoBtn");
    RunSeconds(1);
    // Without its controller the grid offers no hat to win, so the unlock gives the same answer as
    // a page owned throughout and takes no gold. The other taps add no toast.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Everything on this page is unlocked!"});
    EXPECT_EQ(User().GetDiamond(), 10000);
    EXPECT_NE(Shop(), nullptr);
}

// One answer to a video; paid is the factor applied to the reward, 1 or 0.
struct VideoCase {
    const char* title;
    std::string answer;
    int paid;
};

// GoogleTest finds this function by the parameter's type and prints the title instead of the raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* out) {
    *out << c.title;
}

class ShopVideoTest : public ShopFormTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ShopVideoTest, OnlyAWatchedVideoPaysAndTheButtonWorksAgain) {
    GiveGold(100);
    AnswerNextVideo(GetParam().answer, 4);
    Tap("VideoBtn");
    // The second tap comes while the first video is still unanswered and must not ask for another,
    // hence a single call.
    Tap("VideoBtn");
    EXPECT_EQ(Calls("showVideo"), 1);
    EXPECT_EQ(User().GetDiamond(), 100);
    RunFrames(4);
    // A watched video gives 100 plus the configured reward, a skipped one leaves 100.
    const int gold = 100 + GetParam().paid * VideoGold();
    EXPECT_EQ(User().GetDiamond(), gold);
    EXPECT_EQ(StoredRecord().Diamond, gold);
    EXPECT_EQ(Label("diamondText"), std::to_string(gold));
    // The answer, whether paid or not, must free the button again, so this tap makes the second
    // call.
    Tap("VideoBtn");
    EXPECT_EQ(Calls("showVideo"), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopVideoTest,
                         ::testing::Values(VideoCase{"Watched", R"({"code":0})", 1},
                                           VideoCase{"Skipped", R"({"code":3})", 0}),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace Zandrel
