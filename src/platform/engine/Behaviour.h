#pragma once

#include <memory>

#include "platform/engine/Routine.h"

namespace Zandrel {

class Collider;
class GameObject;
class Transform;

// Base of the game's scripts. Attach with GameObject::AddComponent; the engine calls the
// moments below, and only while the behaviour is enabled on an object that is active in the
// hierarchy:
//   Awake      once, the first time its object is active in the hierarchy (maybe at once)
//   OnEnable   after Awake and whenever it becomes active and enabled again
//   Start      once, at the start of the update phase of the frame after it became enabled,
//              before its first FixedUpdate, Update or LateUpdate
//   FixedUpdate, Update, LateUpdate   each frame (FixedUpdate once per fixed step)
//   OnDisable  whenever it stops being active and enabled, destruction included
//   OnDestroy  once, when it or its object is destroyed, after OnDisable (only if it woke)
// gameObject() is not set yet in the constructor: do set-up work in Awake.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    // A detached copy of its settings, for GameObject::Clone; nullptr for the kinds that are
    // not copied (game logic, which sets itself up in Awake).
    virtual std::unique_ptr<Behaviour> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Contacts with a trigger collider: the first fixed step of an overlap, every later step
    // of it, and the step it ends.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return m_activeAndEnabled; }
    bool IsDestroyed() const;
    // Shared with ObjectRef; turns false when the behaviour is destroyed.
    std::shared_ptr<const bool> AliveFlag() const { return m_alive; }

    // Runs on the engine, owned by this behaviour and its object: it ends with either.
    RoutineHandle StartCoroutine(Routine routine);

protected:
    // For Clone: the copy belongs to no object yet and has run no moment; it keeps only the
    // enabled flag.
    Behaviour(const Behaviour& other) : m_enabled(other.m_enabled) {}

private:
    friend class Engine;
    friend class GameObject;

    // Brings Awake/OnEnable/OnDisable in line with the object's state and the enabled flag.
    void Refresh();

    GameObject* m_gameObject = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_activeAndEnabled = false;
    bool m_destroyed = false;
};

}  // namespace Zandrel
