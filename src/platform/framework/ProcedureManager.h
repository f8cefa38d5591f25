#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/framework/ProcedureBase.h"

namespace Zandrel {

// The application's top-level state machine: procedures found by their type, one current at
// a time, updated from the game loop. A change asked for inside a hook happens right after
// that hook returns (OnLeave of the old one, then OnEnter of the new one); outside a hook it
// happens at once.
class ProcedureManager {
public:
    ProcedureManager() = default;
    // Shuts down.
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Runs its OnInit. A second procedure of a type already held is an error and is dropped.
    void AddProcedure(std::unique_ptr<ProcedureBase> procedure);

    template <typename T>
    T* GetProcedure() const {
        return static_cast<T*>(GetProcedure(std::type_index(typeid(T))));
    }
    // nullptr when none of that type was added.
    ProcedureBase* GetProcedure(std::type_index procedure) const;

    template <typename T>
    void StartProcedure() {
        StartProcedure(std::type_index(typeid(T)));
    }
    // Enters the first procedure; an error once one is current.
    void StartProcedure(std::type_index procedure);

    // nullptr before the start and after shutdown.
    ProcedureBase* CurrentProcedure() const { return m_current; }

    void Update(float elapseSeconds, float realElapseSeconds);

    // Leaves the current procedure with isShutdown, then destroys every procedure in the
    // order they were added.
    void Shutdown();

private:
    friend class ProcedureBase;

    void RequestChange(std::type_index procedure);
    void ApplyPendingChanges();

    // In the order they were added.
    std::vector<std::unique_ptr<ProcedureBase>> m_procedures;
    ProcedureBase* m_current = nullptr;
    std::optional<std::type_index> m_pending;
    bool m_inHook = false;
};

}  // namespace Zandrel
