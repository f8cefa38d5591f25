/*
 * Exercises the helpers that open, find and close forms by id, set localized text and sprites, and
 * fade a group's opacity. The tests run on a copy of the shipped assets, so the form table and the
 * dictionary supply the expected values. A test first calls Load, or its steps one by one when it
 * wants a step left out, and then checks both the returned value and what the UI manager holds.
 * Where a call should fail, a log capture started just before it checks the warning as well.
 */
#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameEntry.h"
#include "data/DRUIForm.h"
#include "data/DataLoader.h"
#include "data/GameDataFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/UIManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/LogCapture.h"
#include "ui/FormBase.h"

namespace Zandrel {
namespace {

// The shipped content loaded, the form groups added.
class UIExtensionTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CopyShippedAssets();
    }

    // Kept apart from SetUp so that a test can edit a table file before it is read, or load the
    // data without adding the form groups.
    void Load() {
        CreateHub();
        std::string error;
        ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
        UIExtension::AddFormGroups();
    }

    // Sets the AllowMultiInstance cell of a row of the shipped UI form table.
    void AllowMultiInstance(const std::string& rowStart) {
        // Works on the table file, so it has no effect on tables already loaded: call it before
        // Load.
        std::filesystem::path file = GameMainFile("DataTables/UIForm.txt");
        std::string text = ReadFile(file);
        size_t row = text.find(rowStart);
        ASSERT_NE(row, std::string::npos);
        // Takes the first "False" after the given start of the row, so rowStart must reach up to
        // the AllowMultiInstance cell, and that cell must hold "False"; otherwise the search runs
        // on to a later cell or row. The 5 is the length of "False".
        size_t cell = text.find("False", row + rowStart.size());
        WriteFile(file, text.replace(cell, 5, "True"));
    }

    Engine engine;
};

TEST_F(UIExtensionTest, AnIdWithoutARowOpensNothing) {
    Load();
    // Started after Load, so that the exact list below holds nothing logged while loading.
    TestSupport::LogCapture capture;
    EXPECT_EQ(UIExtension::OpenUIForm(UIFormId::Undefined), std::nullopt);
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              std::vector<std::string>{"Can not load UI form '0' from data table."});
    EXPECT_TRUE(GameEntry::UI().GetAllLoadedUIForms().empty());
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::Undefined));
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::Undefined), nullptr);
}

struct OpenCase {
    UIFormId Id;
    const char* Asset;
    const char* Group;
    bool PauseCovered;
};

class UIExtensionOpenTest : public UIExtensionTest,
                            public ::testing::WithParamInterface<OpenCase> {};

TEST_P(UIExtensionOpenTest, OpensTheTablesAssetInTheTablesGroup) {
    Load();
    const OpenCase& c = GetParam();
    std::optional<int> serialId = UIExtension::OpenUIForm(c.Id, 42);
    ASSERT_TRUE(serialId.has_value());
    // Opening gives a serial id and not the form, so the form is fetched from the manager to
    // compare its asset, group and pause flag with the table's row.
    UIFormLogic* form = GameEntry::UI().GetUIForm(*serialId);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIFormAssetName(), c.Asset);
    EXPECT_EQ(form->UIGroupName(), c.Group);
    EXPECT_EQ(form->PauseCoveredUIForm(), c.PauseCovered);
    EXPECT_TRUE(UIExtension::HasUIForm(c.Id));

    UIExtension::CloseUIForm(*serialId);
    EXPECT_FALSE(UIExtension::HasUIForm(c.Id));
}

// The dialog differs from the other two in both group and pause flag, so a fixed value for either
// would fail a case. Test names come from the asset's file name, "HomeForm" for the first;
// GoogleTest needs them unique and without punctuation.
INSTANTIATE_TEST_SUITE_P(
    ShippedRows, UIExtensionOpenTest,
    ::testing::Values(OpenCase{UIFormId::HomeForm, "Assets/GameMain/UI/UIForms/HomeForm.form",
                               "Default", false},
                      OpenCase{UIFormId::BattleForm, "Assets/GameMain/UI/UIForms/BattleForm.form",
                               "Default", false},
                      OpenCase{UIFormId::DialogForm, "Assets/GameMain/UI/UIForms/DialogForm.form",
                               "Dialog", true}),
    [](const auto& info) { return std::filesystem::path(info.param.Asset).stem().string(); });

TEST_F(UIExtensionTest, ASingleInstanceFormIsRefusedWhileOpen) {
    Load();
    std::optional<int> first = UIExtension::OpenUIForm(UIFormId::GameForm);
    ASSERT_TRUE(first.has_value());
    TestSupport::LogCapture capture;
    // The refusal shows in three ways: no serial id, one warning, and still a single loaded form.
    EXPECT_EQ(UIExtension::OpenUIForm(UIFormId::GameForm), std::nullopt);
    EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(GameEntry::UI().GetAllLoadedUIForms().size(), 1u);

    UIExtension::CloseUIForm(*first);
    EXPECT_TRUE(UIExtension::OpenUIForm(UIFormId::GameForm).has_value()) << "closed, so allowed";
}

TEST_F(UIExtensionTest, AMultiInstanceFormOpensAgain) {
    // The prefix ends with the tab after the group cell, which puts the search right at the cell
    // to change.
    AllowMultiInstance("\t105\tShopForm\tShopForm\tDefault\t");
    Load();
    std::optional<int> first = UIExtension::OpenUIForm(UIFormId::ShopForm);
    std::optional<int> second = UIExtension::OpenUIForm(UIFormId::ShopForm);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    // Each opened copy has its own serial id, which is how two forms of the same kind can be told
    // apart and closed singly.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(GameEntry::UI().GetAllLoadedUIForms().size(), 2u);
}

TEST_F(UIExtensionTest, EveryGroupTheTableNamesIsAdded) {
    Load();
    for (const auto& row : GameEntry::DataTable().GetDataTable<DRUIForm>()->GetAllDataRows()) {
        EXPECT_TRUE(GameEntry::UI().HasUIGroup(row->UIGroupName)) << row->UIGroupName;
    }
}

TEST_F(UIExtensionTest, AFormWhoseGroupIsMissingGivesNone) {
    // These are the steps of Load without AddFormGroups, so the table is there but the group its
    // row names is not.
    CreateHub();
    std::string error;
    ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
    TestSupport::LogCapture capture;
    EXPECT_EQ(UIExtension::OpenUIForm(UIFormId::HomeForm), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Default"));
}

TEST_F(UIExtensionTest, GetUIFormGivesTheOpenFormBase) {
    Load();
    // Registered before the form opens, so that the opened form has a FormBase for GetUIForm to
    // return.
    GameEntry::UI().RegisterFormLogic("Assets/GameMain/UI/UIForms/ShopForm.form",
                                      UIManager::LogicOf<FormBase>());
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::ShopForm), nullptr);
    std::optional<int> serialId = UIExtension::OpenUIForm(UIFormId::ShopForm);
    ASSERT_TRUE(serialId.has_value());
    FormBase* form = UIExtension::GetUIForm(UIFormId::ShopForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SerialId(), *serialId);
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::HomeForm), nullptr);

    // No tick follows, so the checks below need the form to be gone as soon as Close returns.
    form->Close(true);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::ShopForm));
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::ShopForm), nullptr);
}

struct LocalTextCase {
    const char* name;
    const char* key;
    std::vector<FormatArg> pars;
    const char* shown;
};

class UIExtensionLocalTextTest : public UIExtensionTest,
                                 public ::testing::WithParamInterface<LocalTextCase> {};

TEST_P(UIExtensionLocalTextTest, ShowsTheEntryFormattedOrTheKey) {
    Load();
    GameObject* object = engine.CreateGameObject("label");
    UIText* label = object->AddComponent<UIText>();
    const LocalTextCase& c = GetParam();
    // Cases carry no argument or one: the default branch passes on just the first, so a case with
    // two needs a branch of its own. An empty list takes the call without arguments, which leaves
    // placeholders as they are.
    switch (c.pars.size()) {
        case 0:
            UIExtension::SetLocalText(label, c.key);
            break;
        default:
            UIExtension::SetLocalText(label, c.key, {c.pars[0]});
            break;
    }
    EXPECT_EQ(label->Text(), c.shown);
}

// With 12 the entry "Level {0}" becomes "Level 12"; without arguments the {0} stays in the text. A
// missing key is shown as it is, whether or not an argument comes with it.
INSTANTIATE_TEST_SUITE_P(
    Keys, UIExtensionLocalTextTest,
    ::testing::Values(LocalTextCase{"WithArgument", "home_level", {12}, "Level 12"},
                      LocalTextCase{"WithoutArgument", "home_level", {}, "Level {0}"},
                      LocalTextCase{"MissingWithArgument", "no_such_key", {12}, "no_such_key"},
                      LocalTextCase{"Missing", "no_such_key", {}, "no_such_key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIExtensionTest, AMissingKeyIsLoggedOnce) {
    Load();
    UIText* label = engine.CreateGameObject("label")->AddComponent<UIText>();
    TestSupport::LogCapture capture;
    // Four calls give two warnings: the second use of missing_a is silent even though it has an
    // argument, missing_b gets its own, and home_level exists.
    UIExtension::SetLocalText(label, "missing_a");
    UIExtension::SetLocalText(label, "missing_a", {3});
    UIExtension::SetLocalText(label, "missing_b");
    UIExtension::SetLocalText(label, "home_level", {1});
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "The dictionary has no entry for key 'missing_a'; the key is shown.",
                  "The dictionary has no entry for key 'missing_b'; the key is shown."}));
}

TEST_F(UIExtensionTest, FadeToAlphaRisesWithTimeAndEndsOnTheGoal) {
    Load();
    GameObject* object = engine.CreateGameObject("faded");
    OpacityGroup* group = object->AddComponent<OpacityGroup>();
    group->Alpha = 0;
    bool ended = false;
    // The fade takes its first step as soon as it is started, using the time of the latest frame,
    // so a tick of 0.1 seconds has to come first.
    engine.Tick(0.1f);
    engine.StartRoutine(object, UIExtension::FadeToAlpha(group, 1, 0.3f, [&] { ended = true; }));
    // Read before any further tick and already at 0.1 / 0.3, a third of the way.
    std::vector<float> seen{group->Alpha};
    for (int i = 0; i < 3; ++i) {
        engine.Tick(0.1f);
        seen.push_back(group->Alpha);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 1.0f / 3, 1e-5f);
    EXPECT_NEAR(seen[1], 2.0f / 3, 1e-5f);
    EXPECT_NEAR(seen[2], 1, 1e-5f);
    // Adding up steps of 0.1 / 0.3 may end a rounding error away from 1, which is why the third
    // value is compared with a tolerance. The last step must set the goal itself, so here the
    // comparison is exact.
    EXPECT_EQ(seen[3], 1.0f) << "exactly";
    EXPECT_TRUE(ended);
}

TEST_F(UIExtensionTest, SetImageSpritePutsTheSpriteInAndCanTakeItsSize) {
    Load();
    GameObject* object = engine.CreateGameObject("image");
    object->AddComponent<UIRect>();
    UIImage* image = object->AddComponent<UIImage>();
    // The last argument asks for the sprite's own size, which is written to the UIRect added
    // above.
    UIExtension::SetImageSprite("Common/coin", object, true);
    ASSERT_NE(image->Sprite, nullptr);
    EXPECT_EQ(object->GetComponent<UIRect>()->SizeDelta.x, image->Sprite->Width);

    // Started after the call that works, so the one warning belongs to the unknown name.
    TestSupport::LogCapture capture;
    UIExtension::SetImageSprite("no/such/sprite", object);
    EXPECT_EQ(image->Sprite->Name, "Common/coin") << "kept";
    EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace Zandrel
