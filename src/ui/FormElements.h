#pragma once

#include <string_view>

#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"

namespace Zandrel {

class CommonButton;
class Transform;

// How the home and result forms find the elements their layouts must carry, by name below the
// form (FindChildByChild). A missing element or part is a warning naming the form's layout file
// and the element, and the form goes on without it.
class FormElements {
public:
    static GameObject* Element(Transform& form, std::string_view name);

    // The element's T; nullptr when the element or its T is not there.
    template <typename T>
    static T* Part(Transform& form, std::string_view name) {
        GameObject* element = Element(form, name);
        if (element == nullptr) {
            return nullptr;
        }
        T* part = element->GetComponent<T>();
        if (part == nullptr) {
            WarnMissingPart(form, name);
        }
        return part;
    }

    // The element's CommonButton, put on it when it has none.
    static CommonButton* AddedButton(Transform& form, std::string_view name);

private:
    static void WarnMissingPart(Transform& form, std::string_view name);
};

}  // namespace Zandrel
