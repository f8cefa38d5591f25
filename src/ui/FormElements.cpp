/*
 * Finds elements by name below a form's transform and hands them back as raw pointers. Element is
 * the single lookup the others go through, so a missing element is logged once there and comes
 * back as nullptr, which the caller has to test.
 */
#include "ui/FormElements.h"

#include <string>

#include "platform/engine/Transform.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/Log.h"
#include "ui/CommonButton.h"

namespace Zandrel {

namespace {

// A form's object is named after its asset.
std::string LayoutOf(const Transform& form) {
    return AssetUtility::GetUIFormAsset(form.gameObject()->Name());
}

}  // namespace

GameObject* FormElements::Element(Transform& form, std::string_view name) {
    Transform* found = FindChildByChild(&form, name);
    if (found == nullptr) {
        Log::Warning("Layout '{0}' has no element '{1}'.", LayoutOf(form), name);
        return nullptr;
    }
    return found->gameObject();
}

CommonButton* FormElements::AddedButton(Transform& form, std::string_view name) {
    GameObject* element = Element(form, name);
    if (element == nullptr) {
        return nullptr;
    }
    CommonButton* button = element->GetComponent<CommonButton>();
    return button ? button : element->AddComponent<CommonButton>();
}

void FormElements::WarnMissingPart(Transform& form, std::string_view name) {
    // The placeholders are numbered: {1} prints the element first although the layout is the first
    // argument, the same argument order as in Element.
    Log::Warning("Element '{1}' of layout '{0}' lacks the part the form needs.", LayoutOf(form),
                 name);
}

}  // namespace Zandrel
