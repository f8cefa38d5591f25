/*
 * Checks how the shop's grid lays out its items, how the roll for a random hat runs over them and
 * how selection is passed on. The roll is watched frame by frame through the rows on screen and
 * reduced to the sequence of highlighted items, from which the order and the winner are worked
 * out. The last test uses the cell data alone, without a session, to check its change notices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShopSession.h"
#include "ui/CellData.h"
#include "ui/Controller.h"
#include "ui/RowCellView.h"

namespace Zandrel {
namespace {

class ShopGridTest : public TestSupport::ShopSession {
protected:
    // The item highlighted in each step of a roll started now, until the roll ends: the
    // frames' highlights with repeats run together.
    std::vector<int> RollHighlights() {
        std::vector<int> steps;
        // The roll must already be running, as the button is hidden only during it; with the
        // button shown the result is empty. The limit of 300 frames ends the loop should the
        // button not return.
        for (int frame = 0; frame < 300 && !Shown("RandomUnlock"); ++frame) {
            RunFrames(1);
            int shown = 0;
            for (const ObjectRef<RowCellView>& ref : Shop()->CurrentPage()->Rows()) {
                RowCellView* row = ref.Get();
                // Rows without data are passed over. Should several rows be highlighted in one
                // frame, the last of them counts.
                if (row->Data() && row->SelectionPanelShown()) {
                    shown = row->Data()->itemData.Id;
                }
            }
            // Frames showing 5004, 5004, 5005 become 5004, 5005. A frame without a highlight adds
            // nothing, so an item shown again after a gap is still one entry.
            if (shown != 0 && (steps.empty() || steps.back() != shown)) {
                steps.push_back(shown);
            }
        }
        return steps;
    }

    int SelectedCount() const {
        const auto& data = Shop()->controller()->Data();
        // Counts in the data and not in the rows, so items on pages off screen are included.
        return static_cast<int>(std::count_if(data.begin(), data.end(),
                                              [](const auto& item) { return item->Selected(); }));
    }
};

TEST_F(ShopGridTest, FourteenHatsFillTwoFullPagesAndTwoCells) {
    EXPECT_EQ(Shop()->CurrentPage()->gameObject()->Name(), "Cell 0 to 5");
    Swipe(-200);
    Swipe(-200);
    CellView* last = Shop()->CurrentPage();
    ASSERT_NE(last, nullptr);
    // The name covers all six places of the third page, 12 to 17, though only the first two hold
    // hats.
    EXPECT_EQ(last->gameObject()->Name(), "Cell 12 to 17");
    std::vector<bool> shown;
    for (const ObjectRef<RowCellView>& row : last->Rows()) {
        shown.push_back(FindChildByChild(row->gameObject(), "container")->ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_NE(CellOf(5013), nullptr);
    EXPECT_NE(CellOf(5014), nullptr);
}

TEST_F(ShopGridTest, ALoneLockedHatIsHighlightedOnceAndWon) {
    // Together with 5001, owned from the start, this leaves 5006 as the only locked hat of the
    // first page.
    for (int id = 5002; id <= 5005; ++id) {
        OwnHat(id);
    }
    GiveGold(10000);
    const double start = GetEngine().GetTime().TotalTime;
    Tap("RandomUnlock");
    EXPECT_EQ(RollHighlights(), std::vector<int>{5006});
    // With one candidate the roll ends after about 0.1 seconds, against 1.0 for the ten steps over
    // three.
    EXPECT_NEAR(GetEngine().GetTime().TotalTime - start, 0.1, 0.05);
    EXPECT_EQ(StatusOf(User().Data().HatSkinInfo, 5006), UnlockStatue::Unlock);
    EXPECT_EQ(SelectedCount(), 1);
}

TEST_F(ShopGridTest, TenStepsRunOverThreeLockedHatsAndTheOneAfterTheLastWins) {
    OwnHat(5002);
    OwnHat(5003);
    GiveGold(10000);
    const double start = GetEngine().GetTime().TotalTime;
    Tap("RandomUnlock");
    std::vector<int> steps = RollHighlights();
    EXPECT_NEAR(GetEngine().GetTime().TotalTime - start, 1.0, 0.1);

    // Ten highlights cycling through the shuffled candidates, then the selection of the
    // prize: the candidate after the tenth (the first in the order), the second.
    ASSERT_EQ(steps.size(), 11u);
    // The order is shuffled, so it is read from the first three highlights; the set then shows
    // that each locked hat occurs once among them.
    const std::vector<int> order(steps.begin(), steps.begin() + 3);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{5004, 5005, 5006}));
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(steps[i], order[i % 3]) << i;
    }
    const int won = steps[10];
    // The tenth highlight has index 9, and 9 % 3 = 0 is the first candidate, so the next, 10 % 3 =
    // 1, wins.
    EXPECT_EQ(won, order[1]);
    for (int id : {5004, 5005, 5006}) {
        EXPECT_EQ(StatusOf(User().Data().HatSkinInfo, id),
                  id == won ? UnlockStatue::Unlock : UnlockStatue::Lock)
            << id;
    }
    // The prize has replaced the earlier selection instead of joining it.
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(CellOf(won)->SelectionPanelShown());
}

// Characters are in no list the shop shows; their cells still follow the same rules.
TEST_F(ShopGridTest, ACharacterWithoutARowIsComingSoonAndAChosenOneTellsItsPrice) {
    auto owned = [](int id, int cost) {
        ItemSetting item;
        item.Id = id;
        item.UnlockStatue = UnlockStatue::Unlock;
        item.Cost = cost;
        return item;
    };
    // Both characters are owned, so a lock cannot be the reason why 1001 is refused below.
    User().SetPlayerSkinInfo({owned(1000, 250), owned(1001, 0)});
    Shop()->controller()->LoadSkinData();
    RunFrames(2);
    // The price comes from the cost of the selected character, 1000.
    EXPECT_EQ(Shop()->BuyGoldOnce, 250);
    EXPECT_TRUE(CellOf(1000)->SelectionPanelShown());

    TapItem(1001);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Coming soon!"});
    EXPECT_TRUE(CellOf(1000)->SelectionPanelShown());
    EXPECT_FALSE(CellOf(1001)->SelectionPanelShown());
}

TEST(CellDataTest, OnlyAChangeIsToldAndEachOwnerListensOnce) {
    CellData data;
    std::vector<std::string> heard;
    int first = 0;
    int second = 0;
    data.AddSelectedChanged(&first,
                            [&](bool value) { heard.push_back("a" + std::to_string(value)); });
    // A second callback from the same owner replaces its first, so "a" is never heard.
    data.AddSelectedChanged(&first,
                            [&](bool value) { heard.push_back("b" + std::to_string(value)); });
    data.AddSelectedChanged(&second,
                            [&](bool value) { heard.push_back("c" + std::to_string(value)); });
    // The data starts unselected, so this is no change and nobody is told; the same holds for the
    // second true below.
    data.SetSelected(false);
    data.SetSelected(true);
    data.SetSelected(true);
    // Once removed, the second owner misses the last change, which leaves b0 without a c0.
    data.RemoveSelectedChanged(&second);
    data.SetSelected(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1", "c1", "b0"}));
}

}  // namespace
}  // namespace Zandrel
