#pragma once

#include <typeindex>
#include <typeinfo>

namespace Zandrel {

class ProcedureManager;

// One state of the application's top-level state machine. The ProcedureManager calls the
// hooks: OnInit once when it is added, OnEnter when it becomes current, OnUpdate every frame
// while current, OnLeave when another takes over (isShutdown when the manager shuts down) and
// OnDestroy once at shutdown.
class ProcedureBase {
public:
    ProcedureBase() = default;
    ProcedureBase(const ProcedureBase&) = delete;
    ProcedureBase& operator=(const ProcedureBase&) = delete;
    virtual ~ProcedureBase() = default;

protected:
    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(bool /*isShutdown*/) {}
    virtual void OnDestroy() {}

    // Asked from a hook, the change happens once the hook returns.
    template <typename T>
    void ChangeState() {
        ChangeState(std::type_index(typeid(T)));
    }
    void ChangeState(std::type_index procedure);

private:
    friend class ProcedureManager;

    ProcedureManager* m_manager = nullptr;
};

}  // namespace Zandrel
