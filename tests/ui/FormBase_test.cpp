/*
 * Opens bare forms in a small hub, without the shipped game, and checks their sorting orders,
 * their fades and the texts of their static labels. SetUp ties three asset names to a plain
 * FormBase and makes two groups; Open then goes through the form manager and hands back the form's
 * logic. Two tests register a function of their own instead, which builds child objects before it
 * adds the FormBase.
 */
#include "ui/FormBase.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/UIManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIText.h"

namespace Zandrel {
namespace {

// A hub with a form manager, two groups and a two-entry dictionary; frames of 0.1 s.
class FormBaseTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // The lookups through GameEntry below need the hub, so it is made first.
        CreateHub();
        std::string error;
        // One line holds a key and its text with a tab between them. A failed assertion in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(
            GameEntry::Localization().LoadDictionary("title\tThe title\n", "Test.txt", error))
            << error;
        for (const char* asset : {"Home", "Game", "Dialog"}) {
            UI().RegisterFormLogic(asset, UIManager::LogicOf<FormBase>());
        }
        UI().AddUIGroup("Default", 0);
        UI().AddUIGroup("Dialog", 1);
    }

    static UIManager& UI() { return GameEntry::UI(); }

    FormBase* Open(const char* asset, const char* group = "Default") {
        // Gives null when no form was opened or its logic is not a FormBase, so some tests assert
        // the result before using it.
        return dynamic_cast<FormBase*>(UI().GetUIForm(UI().OpenUIForm(asset, group)));
    }

    void Frame() { engine.Tick(0.1f); }

    Engine engine;
};

TEST_F(FormBaseTest, SortsByGroupDepthThenPlaceInGroup) {
    FormBase* game = Open("Game");
    FormBase* home = Open("Home");
    FormBase* dialog = Open("Dialog", "Dialog");
    ASSERT_TRUE(game && home && dialog);
    EXPECT_EQ(game->OriginalDepth(), 0);
    EXPECT_EQ(game->SortingOrder(), 0);
    // Each place in a group adds one DepthFactor: the first form has 0, the second 1 x
    // DepthFactor.
    EXPECT_EQ(home->SortingOrder(), FormBase::DepthFactor);
    // The group's depth of 1 counts 10000, and the dialog is first in its group, which adds
    // nothing.
    EXPECT_EQ(dialog->SortingOrder(), 10000);
    EXPECT_TRUE(home->gameObject()->GetComponent<UICanvas>()->OverrideSorting);

    UI().CloseUIForm(game->SerialId());
    EXPECT_EQ(home->SortingOrder(), 0) << "moved down when the form below closed";
    FormBase* reopened = Open("Game");
    // The same object comes back after closing, so a form must not rely on being new when it
    // opens.
    EXPECT_EQ(reopened, game);
    EXPECT_EQ(game->SortingOrder(), FormBase::DepthFactor) << "now on top";
}

TEST_F(FormBaseTest, ACanvasInsideTheFormMovesWithIt) {
    GameObject* inner = engine.CreateGameObject("Inner");
    UI().RegisterFormLogic("Nested", [inner](GameObject& object) -> UIFormLogic* {
        inner->transform()->SetParent(object.transform(), false);
        inner->AddComponent<UICanvas>()->SortingOrder = 5;
        return object.AddComponent<FormBase>();
    });
    // Takes the first place, so that the nested form gets the second. In the first place the
    // offset would be 0 and the inner canvas would stay at 5 either way.
    Open("Game");
    FormBase* nested = Open("Nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(inner->GetComponent<UICanvas>()->SortingOrder, 5 + FormBase::DepthFactor);
}

TEST_F(FormBaseTest, OpeningFadesTheWholeFormIn) {
    FormBase* form = Open("Game");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GroupAlpha()->Alpha, 0);
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(form->GroupAlpha()->Alpha, 1);
}

TEST_F(FormBaseTest, CloseFadesOutFirstUnlessToldNotTo) {
    FormBase* form = Open("Game");
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    form->Close();
    EXPECT_TRUE(form->IsOpen());
    // No frame has run since Close, so the first step of the fade belongs to the call itself.
    EXPECT_LT(form->GroupAlpha()->Alpha, 1);
    // Bounded to four frames, so a fade that does not end fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 4 && form->IsOpen(); ++i) {
        Frame();
    }
    EXPECT_FALSE(form->IsOpen());
    EXPECT_EQ(form->GroupAlpha()->Alpha, 0);

    FormBase* again = Open("Game");
    again->Close(true);
    EXPECT_FALSE(again->IsOpen());
}

TEST_F(FormBaseTest, StaticLabelsShowTheirKeysText) {
    GameObject* title = nullptr;
    GameObject* hidden = nullptr;
    // Runs inside Open, which is why both pointers are set by the time the checks read them.
    UI().RegisterFormLogic("Labelled", [&](GameObject& object) -> UIFormLogic* {
        title = engine.CreateGameObject("Title", object.transform());
        title->AddComponent<UIText>()->SetText("title");
        hidden = engine.CreateGameObject("Hidden", object.transform());
        hidden->AddComponent<UIText>()->SetText("title");
        hidden->SetActive(false);
        engine.CreateGameObject("Empty", object.transform())->AddComponent<UIText>();
        return object.AddComponent<FormBase>();
    });
    FormBase* form = Open("Labelled");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(title->GetComponent<UIText>()->Text(), "The title");
    EXPECT_EQ(hidden->GetComponent<UIText>()->Text(), "The title") << "inactive ones too";
    // An empty text is no key to look up; the label stays empty.
    EXPECT_EQ(FindChildByChild(form->gameObject(), "Empty")->GetComponent<UIText>()->Text(), "");
}

}  // namespace
}  // namespace Zandrel
