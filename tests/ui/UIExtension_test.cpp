#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameEntry.h"
#include "data/DRUIForm.h"
#include "data/DataLoader.h"
#include "data/GameDataFixture.h"
#include "platform/engine/Engine.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/UIManager.h"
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

    void Load() {
        CreateHub();
        std::string error;
        ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
        UIExtension::AddFormGroups();
    }

    // Sets the AllowMultiInstance cell of a row of the shipped UI form table.
    void AllowMultiInstance(const std::string& rowStart) {
        std::filesystem::path file = GameMainFile("DataTables/UIForm.txt");
        std::string text = ReadFile(file);
        size_t row = text.find(rowStart);
        ASSERT_NE(row, std::string::npos);
        size_t cell = text.find("False", row + rowStart.size());
        WriteFile(file, text.replace(cell, 5, "True"));
    }

    Engine engine;
};

TEST_F(UIExtensionTest, AnIdWithoutARowOpensNothing) {
    Load();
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
    UIFormLogic* form = GameEntry::UI().GetUIForm(*serialId);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIFormAssetName(), c.Asset);
    EXPECT_EQ(form->UIGroupName(), c.Group);
    EXPECT_EQ(form->PauseCoveredUIForm(), c.PauseCovered);
    EXPECT_TRUE(UIExtension::HasUIForm(c.Id));

    UIExtension::CloseUIForm(*serialId);
    EXPECT_FALSE(UIExtension::HasUIForm(c.Id));
}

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
    EXPECT_EQ(UIExtension::OpenUIForm(UIFormId::GameForm), std::nullopt);
    EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(GameEntry::UI().GetAllLoadedUIForms().size(), 1u);

    UIExtension::CloseUIForm(*first);
    EXPECT_TRUE(UIExtension::OpenUIForm(UIFormId::GameForm).has_value()) << "closed, so allowed";
}

TEST_F(UIExtensionTest, AMultiInstanceFormOpensAgain) {
    AllowMultiInstance("\t105\tShopForm\tShopForm\tDefault\t");
    Load();
    std::optional<int> first = UIExtension::OpenUIForm(UIFormId::ShopForm);
    std::optional<int> second = UIExtension::OpenUIForm(UIFormId::ShopForm);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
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
    CreateHub();
    std::string error;
    ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
    TestSupport::LogCapture capture;
    EXPECT_EQ(UIExtension::OpenUIForm(UIFormId::HomeForm), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Default"));
}

TEST_F(UIExtensionTest, GetUIFormGivesTheOpenFormBase) {
    Load();
    GameEntry::UI().RegisterFormLogic("Assets/GameMain/UI/UIForms/ShopForm.form",
                                      UIManager::LogicOf<FormBase>());
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::ShopForm), nullptr);
    std::optional<int> serialId = UIExtension::OpenUIForm(UIFormId::ShopForm);
    ASSERT_TRUE(serialId.has_value());
    FormBase* form = UIExtension::GetUIForm(UIFormId::ShopForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SerialId(), *serialId);
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::HomeForm), nullptr);

    form->Close(true);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::ShopForm));
    EXPECT_EQ(UIExtension::GetUIForm(UIFormId::ShopForm), nullptr);
}

}  // namespace
}  // namespace Zandrel
