/*
 * Runs the base update first, then requests the preload procedure without any condition.
 */
#include "flow/ProcedureSplash.h"

#include "flow/ProcedurePreload.h"

namespace Zandrel {

void ProcedureSplash::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    ChangeState<ProcedurePreload>();
}

}  // namespace Zandrel
