/*
 * Passes a procedure's request for another state to its manager, or logs an error while it has
 * none.
 */
#include "platform/framework/ProcedureBase.h"

#include "platform/framework/Log.h"
#include "platform/framework/ProcedureManager.h"

namespace Zandrel {

void ProcedureBase::ChangeState(std::type_index procedure) {
    if (m_manager == nullptr) {
        Log::Error("Procedure '{0}' is not added to a procedure manager.", typeid(*this).name());
        return;
    }
    m_manager->RequestChange(procedure);
}

}  // namespace Zandrel
