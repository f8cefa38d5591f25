#include "app/FormFinger.h"

#include <vector>

#include "core/GameEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIManager.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "ui/FormBase.h"
#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

bool IsAtOrBelow(const GameObject* hit, const GameObject* element) {
    for (const Transform* at = hit ? hit->transform() : nullptr; at != nullptr; at = at->Parent()) {
        if (at->gameObject() == element) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameObject* FormFinger::Find(UIFormId form, std::string_view element) {
    FormBase* open = UIExtension::GetUIForm(form);
    if (open == nullptr) {
        return nullptr;
    }
    Transform* found = FindChildByChild(open->transform(), element);
    return found && found->gameObject()->ActiveInHierarchy() ? found->gameObject() : nullptr;
}

std::optional<Vector2> FormFinger::ScreenPosition(UIFormId form, std::string_view element) {
    GameObject* found = Find(form, element);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Laid out for the screen the pointer events use.
    if (UICanvas* canvas = UICanvas::RootOf(*found->transform())) {
        canvas->Rebuild(found->GetEngine().Touch().ScreenSize);
    }
    UIRect::Placement placement = UIRect::ToScreen(*found->transform());
    return placement.Map.Apply((placement.Local.Min + placement.Local.Max) * 0.5f);
}

bool FormFinger::CanPress(UIFormId form, std::string_view element) {
    std::optional<Vector2> point = ScreenPosition(form, element);
    UIEventSystem* events = GameEntry::UI().PointerEvents();
    if (!point || events == nullptr) {
        return false;
    }
    std::vector<GameObject*> hits;
    events->RaycastAll(*point, hits);
    return !hits.empty() && IsAtOrBelow(hits.front(), Find(form, element));
}

bool FormFinger::Press(Engine& engine, UIFormId form, std::string_view element) {
    if (!CanPress(form, element)) {
        return false;
    }
    Vector2 point = *ScreenPosition(form, element);
    engine.Touch().FingerDown(FingerIndex, point);
    engine.Touch().FingerUp(FingerIndex, point);
    return true;
}

}  // namespace Zandrel
