#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

class Engine;
class Scene;

// A thing in a scene: a name, tag and layer, an active flag, its Transform and the behaviours
// attached to it. Made and destroyed only through the Engine, which owns it.
class GameObject {
public:
    // Only the engine can make one: use Engine::CreateGameObject.
    class ConstructionKey {
        friend class Engine;
        ConstructionKey() = default;
    };
    GameObject(ConstructionKey, Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag);
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    // Active itself and every parent up to the root; never once destroyed.
    bool ActiveInHierarchy() const;
    // Runs OnEnable/OnDisable through the subtree for every behaviour whose state changes.
    void SetActive(bool active);

    Transform* transform() { return &m_transform; }
    const Transform* transform() const { return &m_transform; }
    Engine& GetEngine() const { return m_engine; }
    // The scene of the hierarchy's root.
    Scene* GetScene();
    bool IsDestroyed() const { return m_destroyed; }
    // Shared with ObjectRef; turns false when the object is destroyed.
    std::shared_ptr<const bool> AliveFlag() const { return m_alive; }

    // Awake and OnEnable run inside this call when the object is active. nullptr (and an error
    // in the log) on a destroyed object.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components are Behaviours");
        auto behaviour = std::make_unique<T>(std::forward<A>(args)...);
        behaviour->m_moments = Behaviour::MomentsOf<T>();
        T* added = behaviour.get();
        return Attach(std::move(behaviour)) ? added : nullptr;
    }

    // A copy of this object and its subtree (names, tags, layers, active flags, local
    // transforms and the behaviours that can be copied, see Behaviour::Clone) as the parent's
    // last child, or a root of the active scene when parent is nullptr. The copy's behaviours
    // wake only once the whole copy exists. nullptr (and an error in the log) on a destroyed
    // object.
    GameObject* Clone(Transform* parent = nullptr) const;

    // T may be any class a behaviour derives from, interfaces included. The answer for the
    // last few kinds asked is remembered until a behaviour is added or destroyed: many are
    // asked for every frame, and each search casts every behaviour. So a lookup may write:
    // one object is not to be asked from two threads at once.
    template <typename T>
    T* GetComponent() const {
        const void* kind = &KindKey<T>;
        for (const FoundComponent& found : m_found) {
            if (found.Kind == kind) {
                return static_cast<T*>(found.Component);
            }
        }
        T* component = FindComponent<T>();
        m_found[m_nextFound] = {kind, component};
        m_nextFound = (m_nextFound + 1) % m_found.size();
        return component;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& behaviour : m_behaviours) {
            if (T* match = Usable(*behaviour) ? dynamic_cast<T*>(behaviour.get()) : nullptr) {
                found.push_back(match);
            }
        }
        return found;
    }

    // GetComponents without making the list: visit(T*) for each match among the behaviours
    // attached when the call began, in attach order.
    template <typename T, typename Visit>
    void ForEachComponent(const Visit& visit) const {
        const size_t count = m_behaviours.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = m_behaviours[i].get();
            if (T* match = Usable(*behaviour) ? dynamic_cast<T*>(behaviour) : nullptr) {
                visit(match);
            }
        }
    }

    // This object first, then its children depth first; inactive objects are skipped unless
    // asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (size_t i = 0; i < m_transform.ChildCount(); ++i) {
            const GameObject* child = m_transform.GetChild(i)->gameObject();
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class Transform;

    // A behaviour destroyed on its own is gone from lookups at once; on an object being
    // destroyed they stay reachable until it is freed, so OnDestroy can tidy up with siblings.
    static bool Usable(const Behaviour& behaviour) { return !behaviour.m_destroyed; }

    // One remembered answer of GetComponent: the kind asked (the address of its KindKey) and
    // the component found for it, null when there was none.
    struct FoundComponent {
        const void* Kind = nullptr;
        void* Component = nullptr;
    };
    // Only its address is used: one per kind asked for.
    template <typename T>
    static constexpr char KindKey = 0;

    template <typename T>
    T* FindComponent() const {
        for (const auto& behaviour : m_behaviours) {
            if (T* found = Usable(*behaviour) ? dynamic_cast<T*>(behaviour.get()) : nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    // Called whenever the usable behaviours change.
    void ForgetFoundComponents() const { m_found = {}; }
    bool Attach(std::unique_ptr<Behaviour> behaviour);
    // The copy of Clone, built below parent; a copy made as a root stays inactive.
    GameObject* CopyTree(Transform* parent) const;
    // Brings the behaviours of this object and its subtree in line with their active state.
    void RefreshActiveState();

    Engine& m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    std::shared_ptr<bool> m_alive = MakePooledShared<bool>(true);
    // Only meaningful on a root: the scene whose root list holds it.
    Scene* m_scene = nullptr;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
    // Enough for the kinds one system asks of an object each frame; the oldest goes first.
    mutable std::array<FoundComponent, 8> m_found{};
    mutable size_t m_nextFound = 0;
};

}  // namespace Zandrel
