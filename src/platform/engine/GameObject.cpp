#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel {

GameObject::GameObject(ConstructionKey, Engine& engine, std::string name)
    : m_engine(engine), m_name(std::move(name)) {}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &m_transform; t != nullptr; t = t->Parent()) {
        const GameObject* object = t->gameObject();
        if (!object->m_activeSelf || object->m_destroyed) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshActiveState();
}

Scene* GameObject::GetScene() {
    return m_transform.Root()->gameObject()->m_scene;
}

bool GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    if (m_destroyed) {
        Log::Error("AddComponent on '{0}' ignored: the object is destroyed", m_name);
        return false;
    }
    Behaviour* added = behaviour.get();
    added->m_gameObject = this;
    m_behaviours.push_back(std::move(behaviour));
    m_engine.Register(added);
    added->Refresh();
    return true;
}

void GameObject::RefreshActiveState() {
    // By index and over a copy of the children: callbacks may add behaviours or move objects.
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        m_behaviours[i]->Refresh();
    }
    std::vector<Transform*> children;
    for (size_t i = 0; i < m_transform.ChildCount(); ++i) {
        children.push_back(m_transform.GetChild(i));
    }
    for (Transform* child : children) {
        child->gameObject()->RefreshActiveState();
    }
}

}  // namespace Zandrel
