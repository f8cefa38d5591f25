/*
 * Keeps a script's awake and active flags in step with its object and the engine's lists.
 * SetEnabled passes a real change to Refresh, which compares the wanted state with the last one
 * applied and runs the callbacks for the difference.
 */
#include "platform/engine/Behaviour.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Zandrel {

Transform* Behaviour::transform() const {
    return m_gameObject->transform();
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    Refresh();
}

bool Behaviour::IsDestroyed() const {
    return m_destroyed || m_gameObject->IsDestroyed();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return m_gameObject->GetEngine().StartRoutine(this, std::move(routine));
}

void Behaviour::Refresh() {
    auto live = [this] { return !IsDestroyed() && m_gameObject->ActiveInHierarchy(); };
    if (!m_awoken && live()) {
        // Set before the call, so a Refresh reached from inside Awake does not run it again.
        m_awoken = true;
        Awake();
    }
    // Asked again: Awake may have switched things off.
    const bool activeAndEnabled = m_enabled && live();
    if (activeAndEnabled == m_activeAndEnabled) {
        return;
    }
    // Stored before the callbacks, so a nested Refresh compares with the new state.
    m_activeAndEnabled = activeAndEnabled;
    Engine& engine = m_gameObject->GetEngine();
    if (activeAndEnabled) {
        if (m_started) {
            engine.JoinMoments(this);
        } else {
            engine.m_startsDue.push_back(this);
        }
        OnEnable();
    } else {
        if (m_started) {
            engine.LeaveMoments(this);
        }
        OnDisable();
    }
}

}  // namespace Zandrel
