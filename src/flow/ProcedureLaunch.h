#pragma once

#include "platform/framework/ProcedureBase.h"

namespace Zandrel {

// First of the start-up chain: starts the vendor ad bridge, reads the sound settings, then
// hands over to the splash.
class ProcedureLaunch final : public ProcedureBase {
protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Zandrel
