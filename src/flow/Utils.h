#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

// Binding helpers of the level reader: attach a behaviour to named scene objects.
class Utils {
public:
    // With a root: its direct child of that name ("a/b" paths too); without: the active scene
    // object of that name anywhere in the loaded scenes. nullptr when not found.
    template <typename T>
    static T* AddComponentToSingleGoInScene(std::string_view name, GameObject* rootGo = nullptr) {
        GameObject* target = Find(name, rootGo);
        return target ? target->AddComponent<T>() : nullptr;
    }

    // A new T on each direct child of the named group; empty when the group is missing.
    template <typename T>
    static std::vector<T*> AddComponentToGrounpGoInScene(std::string_view rootName,
                                                         GameObject* rootGo = nullptr) {
        GameObject* group = Find(rootName, rootGo);
        return group ? AddComponetToChildren<T>(group) : std::vector<T*>{};
    }

    // Grandchildren are left alone.
    template <typename T>
    static std::vector<T*> AddComponetToChildren(GameObject* root) {
        std::vector<T*> added;
        Transform* transform = root->transform();
        for (size_t i = 0; i < transform->ChildCount(); ++i) {
            if (T* behaviour = transform->GetChild(i)->gameObject()->AddComponent<T>()) {
                added.push_back(behaviour);
            }
        }
        return added;
    }

private:
    static GameObject* Find(std::string_view name, GameObject* rootGo) {
        if (rootGo) {
            Transform* child = rootGo->transform()->Find(name);
            return child ? child->gameObject() : nullptr;
        }
        Engine* engine = Engine::Current();
        return engine ? engine->FindActiveObject(name) : nullptr;
    }
};

}  // namespace Zandrel
