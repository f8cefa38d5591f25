#pragma once

#include "platform/framework/ProcedureBase.h"

namespace Zandrel {

// The assets are read straight from the project folder, so there is nothing to unpack or
// check: it hands over to the preload on its first update.
class ProcedureSplash final : public ProcedureBase {
protected:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Zandrel
