/*
 * Resolves an element's name to a game object, works out its middle on the screen, and queues a
 * finger tap there if a raycast at that point meets the element first. The public overloads look
 * the object up through Find or FindInOpenForms and hand it, possibly null, to the private ones,
 * where ScreenPosition turns null into no point and so into false. No state is kept between calls:
 * the layout and the raycast are done afresh each time.
 */
#include "app/FormFinger.h"

#include <vector>

#include "core/GameEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIManager.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "ui/FormBase.h"
#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

// Walks up from the hit, so a label inside a button counts as the button, while a panel around the
// button does not. A null hit gives false.
bool IsAtOrBelow(const GameObject* hit, const GameObject* element) {
    for (const Transform* at = hit ? hit->transform() : nullptr; at != nullptr; at = at->Parent()) {
        if (at->gameObject() == element) {
            return true;
        }
    }
    return false;
}

// The first shown object of that name below root, children before grandchildren.
GameObject* FindShown(Transform& root, std::string_view name) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        GameObject* child = root.GetChild(i)->gameObject();
        if (child->ActiveSelf() && child->Name() == name) {
            return child;
        }
    }
    // Not a full level-by-level search: the first child's whole subtree is searched before the
    // second child's. Hidden children are passed over with all that lies below them.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->gameObject()->ActiveSelf()) {
            if (GameObject* found = FindShown(*child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

GameObject* FormFinger::Find(UIFormId form, std::string_view element) {
    FormBase* open = UIExtension::GetUIForm(form);
    if (open == nullptr) {
        return nullptr;
    }
    Transform* found = FindChildByChild(open->transform(), element);
    // Only the one match is checked: when it is hidden the answer is null, and no other element of
    // that name is tried.
    return found && found->gameObject()->ActiveInHierarchy() ? found->gameObject() : nullptr;
}

GameObject* FormFinger::FindInOpenForms(std::string_view element) {
    std::vector<UIFormLogic*> forms = GameEntry::UI().GetAllLoadedUIForms();
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        // FindShown looks only below its root, so the form itself must be checked here.
        if ((*form)->gameObject()->ActiveInHierarchy()) {
            if (GameObject* found = FindShown(*(*form)->transform(), element)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::optional<Vector2> FormFinger::ScreenPosition(GameObject* element) {
    if (element == nullptr) {
        return std::nullopt;
    }
    // Laid out for the screen the pointer events use.
    if (UICanvas* canvas = UICanvas::RootOf(*element->transform())) {
        canvas->Rebuild(element->GetEngine().Touch().ScreenSize);
    }
    UIRect::Placement placement = UIRect::ToScreen(*element->transform());
    // The middle is taken in the element's own space, then mapped: a box from (0, 0) to (100, 40)
    // gives (50, 20) before the map.
    return placement.Map.Apply((placement.Local.Min + placement.Local.Max) * 0.5f);
}

bool FormFinger::CanPress(GameObject* element) {
    // Most often asked of what is not shown: then the pointer events need not be looked for.
    std::optional<Vector2> point = ScreenPosition(element);
    if (!point) {
        return false;
    }
    UIEventSystem* events = GameEntry::UI().PointerEvents();
    if (events == nullptr) {
        return false;
    }
    std::vector<GameObject*> hits;
    events->RaycastAll(*point, hits);
    // Only the front hit counts; the element further down the list is covered.
    return !hits.empty() && IsAtOrBelow(hits.front(), element);
}

bool FormFinger::Press(Engine& engine, GameObject* element) {
    if (!CanPress(element)) {
        return false;
    }
    // CanPress returned true, so the position is there to dereference.
    Vector2 point = *ScreenPosition(element);
    engine.Touch().FingerDown(FingerIndex, point);
    engine.Touch().FingerUp(FingerIndex, point);
    return true;
}

std::optional<Vector2> FormFinger::ScreenPosition(UIFormId form, std::string_view element) {
    return ScreenPosition(Find(form, element));
}

bool FormFinger::CanPress(UIFormId form, std::string_view element) {
    return CanPress(Find(form, element));
}

bool FormFinger::Press(Engine& engine, UIFormId form, std::string_view element) {
    return Press(engine, Find(form, element));
}

bool FormFinger::Press(Engine& engine, std::string_view element) {
    return Press(engine, FindInOpenForms(element));
}

}  // namespace Zandrel
