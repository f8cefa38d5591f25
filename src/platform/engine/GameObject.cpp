/*
 * Keeps an object's active state, behaviours and copies in step with the engine. Name, tag and
 * active changes clear the engine's lookup caches, and an active change then runs down the subtree
 * to refresh behaviours. Cloning builds an inactive tree with CopyTree, moves it under its parent
 * and switches it on last; copied and newly added behaviours alike go through Attach.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel {

GameObject::GameObject(ConstructionKey, Engine& engine, std::string name)
    : m_engine(engine), m_name(std::move(name)) {}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &m_transform; t != nullptr; t = t->Parent()) {
        const GameObject* object = t->gameObject();
        // A destroyed ancestor counts as inactive too, even while its own flag is still set.
        if (!object->m_activeSelf || object->m_destroyed) {
            return false;
        }
    }
    return true;
}

void GameObject::SetName(std::string name) {
    m_name = std::move(name);
    m_engine.HierarchyChanged();
}

void GameObject::SetTag(std::string tag) {
    m_tag = std::move(tag);
    m_engine.HierarchyChanged();
}

void GameObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) {
        return;
    }
    // The flag is set and the caches are cleared before any callback runs, so code called from
    // there already sees the new state.
    m_activeSelf = active;
    m_engine.HierarchyChanged();
    RefreshActiveState();
}

Scene* GameObject::GetScene() {
    return m_transform.Root()->gameObject()->m_scene;
}

GameObject* GameObject::Clone(Transform* parent) const {
    if (m_destroyed) {
        Log::Error("Clone of '{0}' refused: the object is destroyed", m_name);
        return nullptr;
    }
    // Built apart and moved at the end, so a parent inside this subtree is not copied into
    // itself.
    GameObject* copy = CopyTree(nullptr);
    copy->m_transform.SetParent(parent, false);
    // CopyTree left the root off; this wakes the finished copy, or returns at once when the source
    // is off itself.
    copy->SetActive(m_activeSelf);
    return copy;
}

GameObject* GameObject::CopyTree(Transform* parent) const {
    GameObject* copy = m_engine.CreateGameObject(m_name, parent);
    // The root, with no parent, is switched off. Children take the source's own flag, which wakes
    // nothing while the root is off.
    copy->SetActive(parent != nullptr && m_activeSelf);
    copy->m_tag = m_tag;
    copy->m_layer = m_layer;
    copy->m_transform.SetLocalPosition(m_transform.LocalPosition());
    copy->m_transform.SetLocalRotation(m_transform.LocalRotation());
    copy->m_transform.SetLocalScale(m_transform.LocalScale());
    for (const auto& behaviour : m_behaviours) {
        if (std::unique_ptr<Behaviour> clone = Usable(*behaviour) ? behaviour->Clone() : nullptr) {
            copy->Attach(std::move(clone));
        }
    }
    for (size_t i = 0; i < m_transform.ChildCount(); ++i) {
        m_transform.GetChild(i)->gameObject()->CopyTree(&copy->m_transform);
    }
    return copy;
}

bool GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    if (m_destroyed) {
        Log::Error("AddComponent on '{0}' ignored: the object is destroyed", m_name);
        return false;
    }
    Behaviour* added = behaviour.get();
    added->m_gameObject = this;
    m_behaviours.push_back(std::move(behaviour));
    // A remembered null for this kind would otherwise hide the new behaviour from GetComponent.
    ForgetFoundComponents();
    m_engine.Register(added);
    // Refresh comes last because it can run callbacks, which need the owner set and the behaviour
    // already listed and registered.
    added->Refresh();
    return true;
}

void GameObject::RefreshActiveState() {
    // By index and over a copy of the children: callbacks may add behaviours or move objects.
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        m_behaviours[i]->Refresh();
    }
    // A child switched off itself is off whatever its parents do, and so is its subtree.
    m_engine.ForEachChildOf(m_transform, [](Transform* child) {
        if (GameObject* object = child->gameObject(); object->m_activeSelf) {
            object->RefreshActiveState();
        }
    });
}

}  // namespace Zandrel
