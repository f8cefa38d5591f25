/*
 * Sets a hint text from the number in the object's name and reports contact by firing an event
 * that carries the same number. Awake must settle DialogType before ShowHint, which picks the
 * dictionary key from it.
 */
#include "items/SceneDialog.h"

#include <optional>

#include "core/GameEntry.h"
#include "items/NumberInName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Transform.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LocalizationManager.h"
#include "player/PlayerEvents.h"

namespace Zandrel {

namespace {

// Goes through the direct children in order and returns the first text found under one of them, or
// null.
TextMesh* FirstTextBelow(const Transform& root) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        if (auto* text = root.GetChild(i)->gameObject()->GetComponentInChildren<TextMesh>(true)) {
            return text;
        }
    }
    return nullptr;
}

}  // namespace

void SceneDialog::Awake() {
    // A name that yields no number leaves DialogType at its default 1, the release hint;
    // "DialogBox2" gives 2 and so the hold hint.
    if (std::optional<int> type = NumberInName(*gameObject(), "DialogBox")) {
        DialogType = *type;
    }
    ShowHint();
}

void SceneDialog::ShowHint() {
    TextMesh* text = FirstTextBelow(*transform());
    if (!text) {
        return;
    }
    text->Text = GameEntry::Localization().GetString(DialogType == 1 ? ReleaseKey : HoldKey);
}

CheckPointType SceneDialog::IGetCheckPointTye() {
    GameEntry::Event().Fire<PlayerCheckDialogEvent>(this, DialogType);
    return CheckPointType::DialogPoint;
}

void SceneDialog::IOnSetActive(Vector3 /*pos*/) {
    // Only the flag changes here; the box's object is not switched off.
    m_IsDead = true;
}

}  // namespace Zandrel
