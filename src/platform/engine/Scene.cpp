#include "platform/engine/Scene.h"

#include <algorithm>

namespace Zandrel {

void Scene::RemoveRoot(GameObject* object) {
    std::erase(m_roots, object);
}

}  // namespace Zandrel
