#pragma once

#include <string_view>

namespace Zandrel {

class GameObject;
class Transform;

// The root's direct child called `name` ("a/b" paths work too) wins; failing that, the same
// lookup below each child in turn, so at every level the direct children are tried before
// anything deeper. Inactive objects count. nullptr when there is none or root is null.
GameObject* FindChildByChild(GameObject* root, std::string_view name);
Transform* FindChildByChild(Transform* root, std::string_view name);

}  // namespace Zandrel
