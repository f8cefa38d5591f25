/*
 * Drives a group of three radio items, by taps through the touch input and by direct calls, and
 * compares what it tells its items and its listener with an expected log. The items and the change
 * callback write into one shared log, so the order of the calls is checked along with their
 * content. The parameterised cases start with the first item selected and expect a refused choice
 * to leave both the index and the log untouched.
 */
#include "ui/KvRadioButtonGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UITestSupport.h"
#include "ui/CommonButton.h"

namespace Zandrel {
namespace {

// Records what the group tells it.
class LoggingItem : public KvRadioButtonItem {
public:
    LoggingItem(Transform* transform, std::vector<std::string>& log)
        : KvRadioButtonItem(transform), m_log(log) {}
    void OnSelected() override {
        // The base handler still runs, so the item behaves as usual and the log entry only comes
        // on top.
        KvRadioButtonItem::OnSelected();
        m_log.push_back("select " + std::to_string(index));
    }
    void OnUnSelected() override {
        KvRadioButtonItem::OnUnSelected();
        m_log.push_back("unselect " + std::to_string(index));
    }

private:
    std::vector<std::string>& m_log;
};

// Three 100 x 100 items in a row across the middle of a 720 x 1280 canvas.
class KvRadioButtonGroupTest : public ::testing::Test {
protected:
    KvRadioButtonGroupTest()
        : m_canvas(TestSupport::MakeCanvas(m_engine)), m_group(m_canvas.transform()) {
        m_canvas.gameObject()->AddComponent<UIEventSystem>()->AddCanvas(&m_canvas);
        for (int i = 0; i < 3; ++i) {
            GameObject& element = TestSupport::AddElement(m_engine, *m_canvas.gameObject(),
                                                          "item" + std::to_string(i), {100, 100},
                                                          {-150.0f + 150 * i, 0});
            TestSupport::AddImage(element);
            m_group.AddItem(std::make_unique<LoggingItem>(element.transform(), m_log));
        }
        m_group.OnSelectedItemChanged = [this](int index) {
            m_log.push_back("changed " + std::to_string(index));
        };
    }

    void Tap(int item) {
        // The items stand at -150, 0 and 150 from the canvas centre. Item 1 gives 210 + 150 = 360,
        // half of the 720 width, and 640 is half the height.
        Vector2 at{210.0f + 150 * item, 640};
        m_engine.Touch().FingerDown(0, at);
        // A tick follows the press and another the release, so that the two are handled in
        // separate frames.
        m_engine.Tick(0.02f);
        m_engine.Touch().FingerUp(0, at);
        m_engine.Tick(0.02f);
    }

    Engine m_engine;
    UICanvas& m_canvas;
    KvRadioButtonGroup m_group;
    std::vector<std::string> m_log;
};

TEST_F(KvRadioButtonGroupTest, ATapSelectsTheItemAndUnselectsTheOthersOnce) {
    Tap(1);
    EXPECT_EQ(m_group.SelectedIndex, 1);
    // Items are told in index order and the change callback comes last. Nothing was selected
    // before, yet items 0 and 2 are told that they are unselected.
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"unselect 0", "select 1", "unselect 2", "changed 1"}));
    m_log.clear();
    Tap(2);
    EXPECT_EQ(m_log, (std::vector<std::string>{"unselect 1", "select 2", "changed 2"}))
        << "an item already unselected is not told again";
    EXPECT_FALSE(m_group.Items[0]->transform->gameObject()->GetComponent<CommonButton>()->Fade);
}

// One choice made while item 0 is selected. With three items, -1 and 3 lie just outside the range
// 0 to 2.
struct RefusedCase {
    const char* name;
    int index;
    bool lock;
    bool refuse;
};

class KvRadioButtonGroupRefusedTest : public KvRadioButtonGroupTest,
                                      public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(KvRadioButtonGroupRefusedTest, NothingHappens) {
    m_group.SelectIndex(0);
    m_log.clear();
    int asked = 0;
    // The lock is set only after item 0 has been selected, as a locked group would refuse that
    // choice too.
    m_group.Lock = GetParam().lock;
    m_group.BeforeItemSelected = [&](int) {
        ++asked;
        return !GetParam().refuse;
    };
    m_group.SelectIndex(GetParam().index);
    EXPECT_EQ(m_group.SelectedIndex, 0);
    EXPECT_TRUE(m_log.empty());
    // The range, the present selection and the lock are checked before the callback is asked, so
    // only the case it refuses itself counts one call.
    EXPECT_EQ(asked, GetParam().refuse ? 1 : 0) << "only a real choice is asked about";
}

INSTANTIATE_TEST_SUITE_P(Cases, KvRadioButtonGroupRefusedTest,
                         ::testing::Values(RefusedCase{"Negative", -1, false, false},
                                           RefusedCase{"PastTheEnd", 3, false, false},
                                           RefusedCase{"AlreadySelected", 0, false, false},
                                           RefusedCase{"Locked", 1, true, false},
                                           RefusedCase{"RefusedBeforehand", 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
