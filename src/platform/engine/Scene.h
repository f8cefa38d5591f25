#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zandrel {

class GameObject;

// A named set of root objects, loaded and unloaded together. The engine owns scenes and their
// objects; a scene only lists its roots, in the order they joined.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    const std::vector<GameObject*>& RootObjects() const { return m_roots; }
    bool IsLoaded() const { return m_loaded; }

private:
    friend class Engine;
    friend class Transform;

    void AddRoot(GameObject* object) { m_roots.push_back(object); }
    void RemoveRoot(GameObject* object);

    std::string m_name;
    std::vector<GameObject*> m_roots;
    bool m_loaded = true;
};

}  // namespace Zandrel
