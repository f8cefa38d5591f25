#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/KvFSMState.h"
#include "platform/framework/Log.h"

namespace Zandrel::Kv::Fsm {

// A small finite state machine keyed by an enumeration. The key type needs an `EnumName(key)`
// function (found by argument-dependent lookup) that gives the member's name for the warnings.
//
// States are shared: after Shutdown the machine forgets them, but CurrentState and LastState
// stay readable and Update still reaches the last state, which the player relies on.
template <typename TOwner, typename TStateKey>
class KvFSM {
public:
    using State = KvFSMState<TOwner, TStateKey>;
    using StatePtr = std::shared_ptr<State>;
    using StateList = std::vector<std::pair<TStateKey, StatePtr>>;

    explicit KvFSM(TOwner* owner) : m_Owner(owner) {}

    TOwner* Owner() const { return m_Owner; }
    TStateKey CurrentStateKey() const { return m_CurrentStateKey; }
    State* CurrentState() const { return m_CurrentState.get(); }
    State* LastState() const { return m_LastState.get(); }
    // No operation gives global states a meaning; they are kept so the machine's shape is whole.
    State* CurrentGlobalState() const { return nullptr; }
    const StateList& States() const { return states; }
    const StateList& GlobalStates() const { return globalStates; }

    void AddState(TStateKey key, StatePtr state) {
        if (IsContainState(key)) {
            Log::Warning("State <color=#F8F868>{0}</color> is already exist!!", EnumName(key));
            return;
        }
        state->OnInit(m_Owner, *this);
        states.emplace_back(key, std::move(state));
    }

    void LaunchWithState(TStateKey key) { ChangeState(key); }

    void Update(float dt) {
        if (m_CurrentState) {
            // Held while it runs: a shutdown inside the update must not free it.
            StatePtr current = m_CurrentState;
            current->OnUpdate(m_Owner, *this, dt);
        }
    }

    void FireEvent(void* sender, int eventId, const std::any& userData = {}) {
        if (m_CurrentState) {
            StatePtr current = m_CurrentState;
            current->OnEvent(*this, sender, eventId, userData);
        }
    }

    void SetData(const std::string& key, std::any value) { data[key] = std::move(value); }

    // An empty std::any when the key was never set.
    std::any GetData(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? std::any() : it->second;
    }

    void Shutdown() {
        if (m_CurrentState) {
            StatePtr current = m_CurrentState;
            current->OnExit(m_Owner, *this, true);
        }
        // A copy: a state's OnDestroy may not disturb the walk over the others.
        StateList registered = states;
        for (auto& [key, state] : registered) {
            state->OnDestroy(m_Owner, *this);
        }
        states.clear();
        globalStates.clear();
        data.clear();
    }

private:
    friend class KvFSMState<TOwner, TStateKey>;

    bool IsContainState(TStateKey key) const { return Find(key) != nullptr; }

    StatePtr Find(TStateKey key) const {
        for (const auto& [stateKey, state] : states) {
            if (stateKey == key) {
                return state;
            }
        }
        return nullptr;
    }

    void ChangeState(TStateKey key) {
        StatePtr next = Find(key);
        if (!next) {
            Log::Warning("State <color=#F8F868>{0}</color> Not Exist!!", EnumName(key));
            return;
        }
        if (m_CurrentState) {
            StatePtr current = m_CurrentState;
            current->OnExit(m_Owner, *this, false);
        }
        m_LastState = m_CurrentState;
        m_CurrentState = next;
        m_CurrentStateKey = key;
        next->OnEnter(m_Owner, *this);
    }

    StateList states;
    StateList globalStates;
    std::map<std::string, std::any> data;
    TStateKey m_CurrentStateKey{};
    TOwner* m_Owner;
    StatePtr m_CurrentState;
    StatePtr m_LastState;
};

}  // namespace Zandrel::Kv::Fsm
