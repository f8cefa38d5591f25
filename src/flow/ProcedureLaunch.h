#pragma once

#include "platform/framework/ProcedureBase.h"

namespace Zandrel {

// First of the start-up chain: starts the vendor ad bridge, applies the stored language and
// the stored mute and volume of the sound groups, then hands over to the splash.
class ProcedureLaunch final : public ProcedureBase {
protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Zandrel
