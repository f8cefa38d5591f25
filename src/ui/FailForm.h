#pragma once

#include <any>
#include <memory>

#include "flow/GameArgs.h"
#include "platform/framework/EventBus.h"
#include "ui/FormBase.h"

namespace Zandrel {

class CommonButton;
class UIText;

// The lost-level form: the level number, the gold balance and one button that hands the form's
// result to the driver's CompleteGame, after which the same level is played again.
class FailForm : public FormBase {
public:
    // The record given on open; none when the user data was not a GameResultArgs.
    std::shared_ptr<GameResultArgs> Data;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void OnUserDataChanged(void* sender, const GameEventArgs& e);
    void reloadData();
    void OnNextBtnClick();

    CommonButton* nextBtn = nullptr;
    UIText* m_LevelText = nullptr;
    UIText* diamondText = nullptr;
    EventSubscription m_userDataChanged = 0;
};

}  // namespace Zandrel
