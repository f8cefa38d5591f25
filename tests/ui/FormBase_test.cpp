#include "ui/FormBase.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/framework/UIManager.h"

namespace Zandrel {
namespace {

class FormBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* asset : {"Home", "Game", "Dialog"}) {
            ui.RegisterFormLogic(asset, UIManager::LogicOf<FormBase>());
        }
        ui.AddUIGroup("Default", 0);
        ui.AddUIGroup("Dialog", 1);
    }

    FormBase* Open(const char* asset, const char* group) {
        return dynamic_cast<FormBase*>(ui.GetUIForm(ui.OpenUIForm(asset, group)));
    }

    Engine engine;
    UIManager ui{engine};
};

TEST_F(FormBaseTest, SortsByGroupDepthThenPlaceInGroup) {
    FormBase* game = Open("Game", "Default");
    FormBase* home = Open("Home", "Default");
    FormBase* dialog = Open("Dialog", "Dialog");
    ASSERT_TRUE(game && home && dialog);
    EXPECT_EQ(game->OriginalDepth(), 0);
    EXPECT_EQ(game->SortingOrder(), 0);
    EXPECT_EQ(home->SortingOrder(), FormBase::DepthFactor);
    EXPECT_EQ(dialog->SortingOrder(), 10000);

    ui.CloseUIForm(game->SerialId());
    EXPECT_EQ(home->SortingOrder(), 0) << "moved down when the form below closed";
    FormBase* reopened = Open("Game", "Default");
    EXPECT_EQ(reopened, game);
    EXPECT_EQ(game->SortingOrder(), FormBase::DepthFactor) << "now on top";
}

}  // namespace
}  // namespace Zandrel
