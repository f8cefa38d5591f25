/*
 * Runs a state machine whose procedures are owned here and found by their dynamic type. A
 * requested change waits in m_pending until ApplyPendingChanges carries it out, at once or after
 * the running OnUpdate. m_inHook is set during updates, changes and shutdown, so that a request
 * made then is only noted.
 */
#include "platform/framework/ProcedureManager.h"

#include "platform/framework/Log.h"

namespace Zandrel {

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

void ProcedureManager::AddProcedure(std::unique_ptr<ProcedureBase> procedure) {
    if (!procedure) {
        Log::Error("Can not add an empty procedure.");
        return;
    }
    // typeid of a reference to a polymorphic object gives the derived class, so one procedure of
    // each class can be held.
    const ProcedureBase& added = *procedure;
    std::type_index type(typeid(added));
    if (GetProcedure(type) != nullptr) {
        Log::Error("Procedure '{0}' is already added.", type.name());
        return;
    }
    procedure->m_manager = this;
    m_procedures.push_back(std::move(procedure));
    m_procedures.back()->OnInit();
}

ProcedureBase* ProcedureManager::GetProcedure(std::type_index procedure) const {
    for (const auto& held : m_procedures) {
        const ProcedureBase& candidate = *held;
        if (std::type_index(typeid(candidate)) == procedure) {
            return held.get();
        }
    }
    return nullptr;
}

void ProcedureManager::StartProcedure(std::type_index procedure) {
    if (m_current != nullptr || m_pending) {
        Log::Error("Can not start procedure '{0}': the procedures are already running.",
                   procedure.name());
        return;
    }
    RequestChange(procedure);
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_current == nullptr || m_inHook) {
        return;
    }
    m_inHook = true;
    m_current->OnUpdate(elapseSeconds, realElapseSeconds);
    m_inHook = false;
    ApplyPendingChanges();
}

// A second call finds no current procedure and an empty list, so the destructor may follow an
// explicit shutdown.
void ProcedureManager::Shutdown() {
    m_pending.reset();
    m_inHook = true;
    if (ProcedureBase* current = m_current) {
        m_current = nullptr;
        current->OnLeave(true);
    }
    for (const auto& procedure : m_procedures) {
        procedure->OnDestroy();
    }
    m_procedures.clear();
    // A change asked for while shutting down has nowhere to go.
    m_pending.reset();
    m_inHook = false;
}

void ProcedureManager::RequestChange(std::type_index procedure) {
    if (GetProcedure(procedure) == nullptr) {
        Log::Error("Can not change to procedure '{0}': it is not added.", procedure.name());
        return;
    }
    // A later request replaces an earlier one: if one OnUpdate asks for A and then B, only B is
    // entered.
    m_pending = procedure;
    if (!m_inHook) {
        ApplyPendingChanges();
    }
}

// A procedure may change again in its OnEnter; that change follows at once.
void ProcedureManager::ApplyPendingChanges() {
    m_inHook = true;
    while (m_pending) {
        ProcedureBase* next = GetProcedure(*m_pending);
        // Cleared before the hooks run, so that a request made in them survives for the next turn.
        // If A is current and B's OnEnter asks for C, the calls are A's OnLeave, B's OnEnter, B's
        // OnLeave and C's OnEnter.
        m_pending.reset();
        if (m_current != nullptr) {
            m_current->OnLeave(false);
        }
        m_current = next;
        m_current->OnEnter();
    }
    m_inHook = false;
}

}  // namespace Zandrel
