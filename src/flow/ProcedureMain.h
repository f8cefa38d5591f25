#pragma once

#include "platform/framework/EventBus.h"
#include "platform/framework/ProcedureBase.h"

namespace Zandrel {

// The procedure that plays the game: sets up the user record and the driver on entry, then
// runs the driver every frame.
class ProcedureMain final : public ProcedureBase {
public:
    // Cleared by the first level-scene load after entry.
    bool CanShowSplash = true;
    // Dialogs are game forms, not native ones.
    bool UseNativeDialog() const { return false; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    EventSubscription m_loadSceneSuccess = 0;
};

}  // namespace Zandrel
