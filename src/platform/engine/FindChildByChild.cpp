#include "platform/engine/FindChildByChild.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

namespace {

// Pre-order through root's descendants: the first one named `first` that also has `rest`
// below it (when a path was given).
Transform* FindDeep(const Transform* root, std::string_view first, std::string_view rest) {
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->Name() == first) {
            Transform* match = rest.empty() ? child : child->Find(rest);
            if (match != nullptr) {
                return match;
            }
        }
        if (Transform* found = FindDeep(child, first, rest)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Transform* FindChildByChild(Transform* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (Transform* direct = root->Find(name)) {
        return direct;
    }
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    return FindDeep(root, first, rest);
}

GameObject* FindChildByChild(GameObject* root, std::string_view name) {
    Transform* found = FindChildByChild(root != nullptr ? root->transform() : nullptr, name);
    return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace Zandrel
