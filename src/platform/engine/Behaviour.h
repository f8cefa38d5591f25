#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/engine/BlockPool.h"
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
//
// The engine calls FixedUpdate, Update and LateUpdate only on behaviours whose class declares
// them: AddComponent reads that from the type (see MomentsOf).
class Behaviour {
public:
    // The per-frame moments, as bits.
    enum Moment : uint8_t {
        FixedUpdateMoment = 1 << 0,
        UpdateMoment = 1 << 1,
        LateUpdateMoment = 1 << 2,
        AllMoments = FixedUpdateMoment | UpdateMoment | LateUpdateMoment,
    };

    // The per-frame moments that T or a class between it and Behaviour declares: &T::Update
    // names Behaviour's own only when none does. One that cannot be named from here (not
    // public) counts as declared.
    template <typename T>
    static constexpr uint8_t MomentsOf() {
        using Own = void (Behaviour::*)();
        uint8_t moments = AllMoments;
        if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Own>; }) {
            moments &= ~FixedUpdateMoment;
        }
        if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Own>; }) {
            moments &= ~UpdateMoment;
        }
        if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Own>; }) {
            moments &= ~LateUpdateMoment;
        }
        return moments;
    }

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
    // enabled flag (and, being of the same class, the moments it has).
    Behaviour(const Behaviour& other) : m_enabled(other.m_enabled), m_moments(other.m_moments) {}

private:
    friend class Engine;
    friend class GameObject;

    // Brings Awake/OnEnable/OnDisable in line with the object's state and the enabled flag.
    void Refresh();

    GameObject* m_gameObject = nullptr;
    std::shared_ptr<bool> m_alive = MakePooledShared<bool>(true);
    bool m_enabled = true;
    // Set by AddComponent; a behaviour attached without knowing its class gets them all.
    uint8_t m_moments = AllMoments;
    // Its place in the engine's attach order, which its moments run in.
    uint64_t m_order = 0;
    bool m_awoken = false;
    bool m_started = false;
    bool m_activeAndEnabled = false;
    bool m_destroyed = false;
};

}  // namespace Zandrel
