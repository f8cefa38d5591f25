/*
 * Looks up a transform by name, asking Find at each level before descending; the GameObject
 * overload only wraps the Transform one.
 */
#include "platform/engine/FindChildByChild.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

Transform* FindChildByChild(Transform* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (Transform* direct = root->Find(name)) {
        return direct;
    }
    // The first child's whole subtree is searched before the second child, so a deep match there
    // beats a shallower one further along.
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        if (Transform* found = FindChildByChild(root->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* FindChildByChild(GameObject* root, std::string_view name) {
    Transform* found = FindChildByChild(root != nullptr ? root->transform() : nullptr, name);
    return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace Zandrel
