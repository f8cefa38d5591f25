/*
 * Presses one button through the engine's touch layer and checks the opacity it has at each
 * pointer moment, along with its rules for listeners, disabling and cloning. The fixture hangs a
 * recorder on five moments, and a record holds the moment's name and the alpha at that instant, so
 * a single log compares order and fade together. Tap runs one frame after the press and one after
 * the release.
 */
#include "ui/CommonButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UITestSupport.h"

namespace Zandrel {
namespace {

// One 200 x 200 button at the centre of a 720 x 1280 canvas, tapped with the touch layer.
class CommonButtonTest : public ::testing::Test {
protected:
    CommonButtonTest() : m_canvas(TestSupport::MakeCanvas(m_engine)) {
        m_canvas.gameObject()->AddComponent<UIEventSystem>()->AddCanvas(&m_canvas);
        GameObject& element =
            TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "btn", {200, 200});
        TestSupport::AddImage(element);
        m_button = element.AddComponent<CommonButton>();
        for (const char* moment : {"hover", "exit", "down", "up", "click"}) {
            Listen(moment);
        }
    }

    void Listen(const std::string& moment) {
        // The alpha is read when the listener runs, not here. The moment is captured by copy
        // because the string behind the reference is gone once the loop in the constructor moves
        // on.
        auto record = [this, moment] { m_log.push_back(moment + " " + AlphaText()); };
        if (moment == "hover") {
            m_button->OnHover().push_back(record);
        } else if (moment == "exit") {
            m_button->AddOnPointerExitListen(record);
        } else if (moment == "down") {
            m_button->AddOnPointerDownListen(record);
        } else if (moment == "up") {
            m_button->AddOnPointerUpListen(record);
        } else {
            m_button->AddClickListen(record);
        }
    }

    std::string AlphaText() const {
        // to_string writes six decimals, so 0.9 becomes "0.900000" and is cut to "0.90". The rest
        // is dropped, not rounded.
        return std::to_string(m_button->CanvasGroup()->Alpha).substr(0, 4);
    }

    void Tap() {
        m_engine.Touch().FingerDown(0, Centre);
        Frame();
        m_engine.Touch().FingerUp(0, Centre);
        Frame();
    }

    void Frame() { m_engine.Tick(0.1f); }

    static constexpr Vector2 Centre{360, 640};
    // Has to stand before m_canvas: members are built in declaration order, and the canvas is made
    // from this engine.
    Engine m_engine;
    UICanvas& m_canvas;
    CommonButton* m_button = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(CommonButtonTest, ATapDimsThePressAndFadesBack) {
    Tap();
    // Enter starts a fade towards 0.7 whose first step runs at once; down and up set the
    // alpha outright, and the exit fade starts from there.
    EXPECT_EQ(m_log, (std::vector<std::string>{"hover 0.90", "down 0.60", "up 0.70", "click 0.70",
                                               "exit 0.80"}));
    // The exit fade stands at 0.80 here. Five more frames give it half a second to end, and it
    // must land on exactly 1.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(m_button->CanvasGroup()->Alpha, 1);
}

TEST_F(CommonButtonTest, WithoutFadeTheOpacityStaysButListenersAreCalled) {
    m_button->Fade = false;
    Tap();
    EXPECT_EQ(m_log, (std::vector<std::string>{"hover 1.00", "down 1.00", "up 1.00", "click 1.00",
                                               "exit 1.00"}));
}

TEST_F(CommonButtonTest, ARegistrationReplacesAndAnAdditionKeeps) {
    int replaced = 0;
    int added = 0;
    m_button->AddClickListen([&] { ++replaced; });
    m_button->AddClickListen([&] { ++replaced; });
    m_button->OnClick().push_back([&] { ++added; });
    Tap();
    EXPECT_EQ(replaced, 1) << "the second registration replaced the first";
    EXPECT_EQ(added, 1);
}

TEST_F(CommonButtonTest, ADisabledButtonIsOpaque) {
    m_engine.Touch().FingerDown(0, Centre);
    Frame();
    // Makes sure there is a dimmed alpha to restore. No frame runs after the disabling, so the
    // reset has to happen within that call.
    ASSERT_LT(m_button->CanvasGroup()->Alpha, 1);
    m_button->SetEnabled(false);
    EXPECT_EQ(m_button->CanvasGroup()->Alpha, 1);
}

TEST_F(CommonButtonTest, ACopyKeepsItsFadeAndNoListeners) {
    // A button fades unless told otherwise, so only a false value shows that the copy took the
    // setting over. The fixture's click recorder plays the same part for the listeners.
    m_button->Fade = false;
    auto copy = m_button->Clone();
    auto* button = dynamic_cast<CommonButton*>(copy.get());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Fade);
    EXPECT_TRUE(button->OnClick().empty());
}

}  // namespace
}  // namespace Zandrel
