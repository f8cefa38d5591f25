/*
 * Presses a SceneButton and checks its cap and its bridge in the up and in the pressed state. The
 * button is pressed by asking it for its check point type, either directly or through the player
 * running into it, and only the body form has an effect. ExpectUp and ExpectPressed describe the
 * two end states, and the tests run the session long enough in between for the parts to move.
 */
#include "items/SceneButton.h"

#include <gtest/gtest.h>

#include <string>

#include "items/ItemSession.h"

namespace Zandrel {
namespace {

// The button lies in the middle of the track, 3 m from the start.
constexpr Vector3 ButtonAt{0, 1, 3};
constexpr float BlueUpY = 0.2f;
constexpr float BridgeAhead = 10;
constexpr float DeckHalfLength = 2.5f;

class SceneButtonTest : public TestSupport::ItemSession {
protected:
    void SetUp() override {
        ItemSession::SetUp();
        GameObject* button = AddTrigger(ButtonAt, {1.6f, 1, 1.6f});
        m_Blue = AddPart(button, "BlueBtn", {0, BlueUpY, 0});
        m_Green = AddPart(button, "GreenBtn", {0, 0.03f, 0});
        m_Bridge = AddPart(button, "Bridge", {0, 0, BridgeAhead});
        // The deck's centre sits 2.5 above the hinge while the bridge is upright, so its position
        // shows which way the bridge has swung.
        m_Deck = AddPart(m_Bridge, "Deck", {0, DeckHalfLength, 0});
        // Left the wrong way round, so the button's start shows which is which.
        m_Blue->SetActive(false);
        m_Button = button->AddComponent<SceneButton>();
    }

    void ExpectUp() {
        EXPECT_TRUE(m_Blue->ActiveSelf());
        EXPECT_FALSE(m_Green->ActiveSelf());
        EXPECT_FLOAT_EQ(m_Blue->transform()->LocalPosition().y, BlueUpY);
        EXPECT_LT(Quaternion::Angle(m_Bridge->transform()->LocalRotation(), Quaternion::Identity()),
                  0.01f);
    }

    // The cap is down and green, and the bridge lies flat towards the button.
    void ExpectPressed() {
        EXPECT_FALSE(m_Blue->ActiveSelf());
        EXPECT_TRUE(m_Green->ActiveSelf());
        EXPECT_NEAR(m_Blue->transform()->LocalPosition().y, 0, 1e-5f);
        EXPECT_LT(Quaternion::Angle(m_Bridge->transform()->LocalRotation(),
                                    Quaternion::Euler(SceneButton::BridgeDownX, 0, 0)),
                  0.01f);
        // Measured in the button's own space, because one test moves the button before it is
        // pressed.
        Vector3 deck =
            m_Button->transform()->InverseTransformPoint(m_Deck->transform()->Position());
        EXPECT_NEAR(deck.y, 0, 1e-4f);
        // Lying flat towards the button, the deck's centre is at 10 - 2.5 = 7.5; falling the other
        // way it would be at 12.5.
        EXPECT_NEAR(deck.z, BridgeAhead - DeckHalfLength, 1e-4f);
    }

    SceneButton* m_Button = nullptr;
    GameObject* m_Blue = nullptr;
    GameObject* m_Green = nullptr;
    GameObject* m_Bridge = nullptr;
    GameObject* m_Deck = nullptr;
};

struct FormCase {
    const char* name;
    MyPlayerState form;
    CheckPointType answer;
    bool pressed;
};

class SceneButtonFormTest : public SceneButtonTest,
                            public ::testing::WithParamInterface<FormCase> {};

TEST_P(SceneButtonFormTest, IsPressedByTheBodyOnly) {
    const FormCase& c = GetParam();
    ExpectUp();
    Player()->MyPlayerState = c.form;

    // This question is also the press: the button reads the player's form when asked, so the form
    // has to be set before.
    EXPECT_EQ(m_Button->IGetCheckPointTye(), c.answer);
    RunSeconds(0.5f);
    if (c.pressed) {
        ExpectPressed();
    } else {
        ExpectUp();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, SceneButtonFormTest,
    ::testing::Values(FormCase{"Body", MyPlayerState::Body, CheckPointType::ButtonPoint, true},
                      FormCase{"Bubble", MyPlayerState::Bubble, CheckPointType::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneButtonTest, ABubbleFloatsOverItAndTheBodyPressesItLater) {
    StartRunAs(MyPlayerState::Bubble);
    // Reached after about 0.4 s.
    RunSeconds(1);
    ExpectUp();

    GetEngine().Touch().FingerDown(1, {360, 900});
    // Waits for the change of form that the finger brings about, but gives up once the session's
    // clock reaches 3 s.
    while (Player()->MyPlayerState != MyPlayerState::Body && GetEngine().GetTime().TotalTime < 3) {
        RunFrames(1);
    }
    m_Button->transform()->SetPosition(Player()->transform()->Position() + Vector3{0, 1, 2});
    RunSeconds(1);
    ExpectPressed();
}

TEST_F(SceneButtonTest, ASecondPressReplaysFromWhereThePartsAre) {
    Player()->MyPlayerState = MyPlayerState::Body;
    m_Button->IGetCheckPointTye();
    RunSeconds(0.1f);
    ASSERT_TRUE(m_Blue->ActiveSelf());
    float halfway = m_Blue->transform()->LocalPosition().y;
    EXPECT_LT(halfway, BlueUpY);

    m_Button->IGetCheckPointTye();
    RunFrames(1);
    // The cap has to go on down from where it was; a replay from the top would put it back near
    // BlueUpY.
    EXPECT_LT(m_Blue->transform()->LocalPosition().y, halfway);
    // The cap turns green 0.2 s after the second press, not after the first.
    RunSeconds(0.15f);
    // The first press is now over 0.25 s old, so its own switch at 0.2 s would already show if the
    // second press had not replaced it.
    EXPECT_TRUE(m_Blue->ActiveSelf());
    RunSeconds(0.25f);
    ExpectPressed();
}

}  // namespace
}  // namespace Zandrel
