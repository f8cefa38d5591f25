#pragma once

#include <any>
#include <memory>

#include "flow/GameArgs.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/EventBus.h"
#include "ui/FormBase.h"

namespace Zandrel {

class CommonButton;
class UIImage;

// The form of the boss fight past the battle line: the boss's and the player's hit-point bars,
// and one big attack button with a tapping hand; each tap is one attack of the player.
class BattleForm : public FormBase {
public:
    void OnAttackBtnClick();

    // The record the form was opened with; nullptr when it was given none.
    const GameResultArgs* Data() const { return m_Data.get(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void OnUserDataChanged(void* sender, const GameEventArgs& e);
    void PlayHandAni();
    void UpdateProgress();

    ObjectRef<UIImage> m_PlayerPro;
    ObjectRef<UIImage> m_BossPro;
    ObjectRef<CommonButton> attackBtn;
    std::shared_ptr<GameResultArgs> m_Data;
    EventSubscription m_UserDataChanged = 0;
};

}  // namespace Zandrel
