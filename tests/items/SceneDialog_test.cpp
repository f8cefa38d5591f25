/*
 * Checks how a SceneDialog gets its type from its object's name, which hint that type shows, and
 * that it reports the type once when the player touches it. AddDialog builds the box with two
 * texts, of which only the nested one may change. The contact test lets the player run through the
 * box and gathers the PlayerCheckDialogEvent messages from the bus.
 */
#include "items/SceneDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "items/ItemSession.h"
#include "platform/engine/TextMesh.h"
#include "platform/framework/EventBus.h"
#include "player/PlayerEvents.h"

namespace Zandrel {
namespace {

// The dialog box spans the track 3 m from the start.
constexpr Vector3 DialogAt{0, 1, 3};

class SceneDialogTest : public TestSupport::ItemSession {
protected:
    // The hint text sits one level down; a second text further on is not the hint.
    SceneDialog* AddDialog(const char* name) {
        GameObject* dialog = AddTrigger(DialogAt, {6, 2, 0.3f});
        // The name has to be set before SceneDialog is added: the tests read the type and the hint
        // straight afterwards, without running a frame.
        dialog->SetName(name);
        m_Hint = AddPart(AddPart(dialog, "Frame"), "Hint")->AddComponent<TextMesh>();
        m_Other = AddPart(dialog, "Note")->AddComponent<TextMesh>();
        m_Other->Text = "note";
        return dialog->AddComponent<SceneDialog>();
    }

    TextMesh* m_Hint = nullptr;
    TextMesh* m_Other = nullptr;
};

struct TypeCase {
    const char* name;
    const char* objectName;
    int type;
    const char* hint;
};

class SceneDialogTypeTest : public SceneDialogTest,
                            public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SceneDialogTypeTest, TakesItsTypeFromItsNameAndShowsItsHint) {
    const TypeCase& c = GetParam();
    SceneDialog* dialog = AddDialog(c.objectName);

    EXPECT_EQ(dialog->DialogType, c.type);
    EXPECT_EQ(m_Hint->Text, c.hint);
    EXPECT_EQ(m_Other->Text, "note");
}

// Type 1 is also the fallback, both for a name without "DialogBox" and for one whose ending is not
// a number. Only type 1 shows "Release"; 2 and 3 both show "Hold".
INSTANTIATE_TEST_SUITE_P(
    Items, SceneDialogTypeTest,
    ::testing::Values(TypeCase{"OneReleases", "DialogBox1", 1, "Release"},
                      TypeCase{"TwoHolds", "DialogBox2", 2, "Hold"},
                      TypeCase{"AnyOtherTypeHolds", "DialogBox3", 3, "Hold"},
                      TypeCase{"WithoutDialogBoxInTheNameReleases", "Sign", 1, "Release"},
                      TypeCase{"ABadNumberReleases", "DialogBoxTwo", 1, "Release"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDialogTest, TellsTheGameFormItsTypeOnTheFirstContactOnly) {
    SceneDialog* dialog = AddDialog("DialogBox2");
    std::vector<int> types;
    EventBus& events = GameEntry::Event();
    // The handler refers to local variables of this test, so the subscription must end before they
    // do.
    EventSubscription subscription = events.Subscribe(
        PlayerCheckDialogEvent::EventId(), [&](void* sender, const GameEventArgs& e) {
            // The level's own dialog boxes speak on the same bus.
            if (sender == dialog) {
                types.push_back(static_cast<const PlayerCheckDialogEvent&>(e).CheckType);
            }
        });
    StartRunAs(MyPlayerState::Body);

    // Reached after about 0.4 s.
    RunSeconds(1);
    EXPECT_EQ(types, std::vector<int>{2});
    EXPECT_TRUE(dialog->IsDead());

    // Put ahead of the player again, it is touched a second time and stays quiet.
    dialog->transform()->SetPosition(Player()->transform()->Position() + Vector3{0, 1, 1.5f});
    RunSeconds(0.5f);
    // The player must have got past the box; otherwise the missing second event could simply mean
    // that the two never met.
    EXPECT_GT(Player()->transform()->Position().z, dialog->transform()->Position().z);
    EXPECT_EQ(types, std::vector<int>{2});
    events.Unsubscribe(PlayerCheckDialogEvent::EventId(), subscription);
}

TEST_F(SceneDialogTest, IsADialogPoint) {
    SceneDialog* dialog = AddDialog("DialogBox1");
    EXPECT_EQ(dialog->IGetCheckPointTye(), CheckPointType::DialogPoint);
}

}  // namespace
}  // namespace Zandrel
