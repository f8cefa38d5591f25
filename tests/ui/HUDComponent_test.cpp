/*
 * Shows counts floating over the player in the shipped game and checks their texts, place,
 * lifetime and return to the pool. Most tests call the component directly with an anchor on the
 * player, while one lets a real bubble and real magma cause the numbers. Shown gathers what is
 * visible at that moment, so tests that wait for a number sample it frame by frame. The last test
 * covers the diamond pop-up, a separate component with its own pool.
 */
#include "ui/HUDComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "items/SceneBubble.h"
#include "items/SceneMagma.h"
#include "platform/engine/Collider.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"
#include "ui/DimondHUDComponent.h"
#include "ui/WorldToUI.h"

namespace Zandrel {
namespace {

// The shipped game; with a setting of "HUD.SubVisiable" other than the shipped True when asked.
class HUDComponentTest : public TestSupport::PlayerSession {
protected:
    std::filesystem::path SessionAssets() override {
        if (m_showLosses) {
            return PlayerSession::SessionAssets();
        }
        // The copy is made just for the changed setting; otherwise the shipped content serves as
        // it is.
        CopyShippedAssets();
        const std::filesystem::path config = GameMainFile("Configs/DefaultConfig.txt");
        std::string text = ReadFile(config);
        // The description is searched together with its value, so another row that also ends in
        // True is not hit. If the row were missing, replace would throw instead of leaving the
        // setting unchanged.
        const std::string shown = "\tShow the number of a loss over the player\tTrue";
        text.replace(text.find(shown), shown.size(),
                     "\tShow the number of a loss over the player\tFalse");
        WriteFile(config, text);
        return AssetsDir();
    }

    static HUDComponent& Hud() { return GameEntry::HUD(); }
    Transform* Anchor() const { return Player()->GetHUDPosition(HUDPlace::Right); }

    // The texts of the pop-ups on screen, in showing order.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const ObjectRef<BagHudItem>& item : Hud().ActiveItems()) {
            UIText* label = item ? item->Label() : nullptr;
            // Empty references and inactive labels are passed over, so the result can be shorter
            // than the list of active items.
            if (label && label->gameObject()->ActiveInHierarchy()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    }

    bool m_showLosses = true;
};

struct CountCase {
    const char* name;
    int count;
    bool showLosses;
    std::vector<std::string> shown;
};

class HUDComponentCountTest : public HUDComponentTest,
                              public ::testing::WithParamInterface<CountCase> {
protected:
    void SetUp() override {
        // Comes before the base SetUp because the flag decides which content the session is given.
        m_showLosses = GetParam().showLosses;
        HUDComponentTest::SetUp();
    }
};

TEST_P(HUDComponentCountTest, ShowsTheSignedCount) {
    Hud().ShowBagHud(Anchor(), GetParam().count);
    EXPECT_EQ(Shown(), GetParam().shown);
    RunFrames(1);
    EXPECT_EQ(Shown(), GetParam().shown) << "one frame on";
}

// Zero takes a plus sign and is no loss, so it shows even while losses are hidden. With that
// setting -2 leaves no visible text at all.
INSTANTIATE_TEST_SUITE_P(Counts, HUDComponentCountTest,
                         ::testing::Values(CountCase{"Gain", 3, true, {"+3"}},
                                           CountCase{"Nothing", 0, true, {"+0"}},
                                           CountCase{"LossShown", -2, true, {"-2"}},
                                           CountCase{"LossHidden", -2, false, {}},
                                           CountCase{"GainWhileLossesHidden", 3, false, {"+3"}},
                                           CountCase{"NothingWhileLossesHidden", 0, false, {"+0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HUDComponentTest, APopUpFollowsItsAnchorRisesAndGoesBackToThePoolAfterItsAnimation) {
    const double start = GetEngine().GetTime().TotalTime;
    Hud().ShowBagHud(Anchor(), 3);
    RunSeconds(0.1f);
    BagHudItem* first = Hud().ActiveItems()[0].Get();
    // The anchor is projected into the parent's rectangle in the same frame as the pop-up was
    // placed, so the two agree closely although the player may move.
    std::optional<Vector2> over = WorldToUI(
        *first->transform()->Parent()->gameObject()->GetComponent<UIRect>(), Anchor()->Position());
    ASSERT_TRUE(over.has_value());
    EXPECT_NEAR(first->transform()->LocalPosition().x, over->x, 1e-3f);
    EXPECT_NEAR(first->transform()->LocalPosition().y, over->y, 1e-3f);
    // Shown 0.1 s after the first, so with the same 1.2 s animation it should leave at about 1.3
    // s.
    Hud().ShowBagHud(Anchor(), 4);
    ASSERT_EQ(Hud().ActiveItems().size(), 2u);
    std::vector<double> gone;
    size_t active = 2;
    // The limit of 2 s keeps the test from hanging if a pop-up is not taken down.
    while (!Hud().ActiveItems().empty() && GetEngine().GetTime().TotalTime - start < 2) {
        RunFrames(1);
        // Notes one time for a frame in which the number fell. Two pop-ups leaving together would
        // give a single entry and fail the size check below.
        if (Hud().ActiveItems().size() < active) {
            active = Hud().ActiveItems().size();
            gone.push_back(GetEngine().GetTime().TotalTime - start);
        }
    }
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_NEAR(gone[0], 1.2, 0.05);
    EXPECT_NEAR(gone[1], 1.3, 0.05);
    const size_t full = Hud().Pool()->Capacity();
    EXPECT_EQ(Hud().Pool()->CanSpawnCount(), full) << "both went back to the pool";

    Hud().ShowBagHud(Anchor(), 5);
    EXPECT_EQ(Hud().Pool()->Count(), full) << "the pool was filled at the start: none is made";
    // One pop-up is out again, so one fewer can be spawned while the pool's total stays the same.
    EXPECT_EQ(Hud().Pool()->CanSpawnCount(), full - 1);
}

TEST_F(HUDComponentTest, APopUpGoesTheFrameAfterTheMainCameraIsGone) {
    GetEngine().FindActiveObjectWithTag("CameraFollower")->SetActive(false);
    // Asked for with the camera already gone; the pop-up has no place on the screen to follow and
    // is dropped in the next frame.
    Hud().ShowBagHud(Anchor(), 3);
    RunFrames(1);
    EXPECT_TRUE(Hud().ActiveItems().empty());
}

TEST_F(HUDComponentTest, PickUpsAndMagmaFloatTheirCountsOverThePlayer) {
    AddItem<SceneBubble>({0, 1, 3});
    StartRun();
    std::vector<std::string> seen;
    // Stops at the first pop-up seen, before a later one could join it in the list; 60 frames is
    // the limit.
    for (int frame = 0; frame < 60 && seen.empty(); ++frame) {
        RunFrames(1);
        seen = Shown();
    }
    EXPECT_EQ(seen, std::vector<std::string>{"+1"});

    // Longer than the 1.2 s a pop-up lasts, so the bubble's number is gone before the magma comes.
    RunSeconds(1.5f);
    // Magma under the player: a loss on the way in, and a drain every half second in it.
    TestSupport::LogCapture capture;
    AddItem<SceneMagma>(Player()->transform()->Position(), {6, 4, 40});
    bool lossSeen = false;
    for (int frame = 0; frame < 70; ++frame) {
        RunFrames(1);
        std::vector<std::string> shown = Shown();
        lossSeen = lossSeen || std::find(shown.begin(), shown.end(), "-1") != shown.end();
    }
    EXPECT_TRUE(lossSeen);
    // The losses are counted in the log because one pop-up stays for many frames, and seeing "-1"
    // twice would not prove two losses.
    std::vector<std::string> logged = capture.Messages(LogLevel::Info);
    EXPECT_GE(std::count(logged.begin(), logged.end(), "COUNT:::-1"), 2)
        << "the entry and at least one drain";
}

TEST_F(HUDComponentTest, TheDiamondPopUpShowsTheDiamondAndGoesWhenItHasFlown) {
    DimondHUDComponent& diamonds = GameEntry::DiamondHud();
    diamonds.ShowDiamonHud(Player()->transform()->Position());
    ASSERT_EQ(diamonds.ActiveItems().size(), 1u);
    EXPECT_EQ(diamonds.ActiveItems()[0]->Label()->Text(), "<sprite=2>");
    // Still there at 1.4 s and gone at 1.6 s, so the flight ends in between.
    RunSeconds(1.4f);
    EXPECT_EQ(diamonds.ActiveItems().size(), 1u);
    RunSeconds(0.2f);
    EXPECT_TRUE(diamonds.ActiveItems().empty());
    EXPECT_EQ(diamonds.Pool()->CanSpawnCount(), diamonds.Pool()->Capacity());
}

}  // namespace
}  // namespace Zandrel
