/*
 * Turns a tap on an element into a selection request to the item's group, which then calls back
 * OnSelected or OnUnSelected.
 */
#include "ui/KvRadioButtonItem.h"

#include "platform/engine/GameObject.h"
#include "ui/CommonButton.h"
#include "ui/KvRadioButtonGroup.h"

namespace Zandrel {

KvRadioButtonItem::KvRadioButtonItem(Transform* transform) : transform(transform) {
    if (transform == nullptr) {
        return;
    }
    GameObject* object = transform->gameObject();
    CommonButton* button = object->GetComponent<CommonButton>();
    if (button == nullptr) {
        button = object->AddComponent<CommonButton>();
    }
    button->Fade = false;
    // The button belongs to the element and may outlast this item, so the listener tests a weak
    // reference before it touches this.
    std::weak_ptr<bool> alive = m_alive;
    button->OnClick().push_back([this, alive] {
        if (!alive.expired()) {
            OnClick();
        }
    });
}

void KvRadioButtonItem::OnClick() {
    if (Group != nullptr) {
        Group->SelectIndex(index);
    }
}

}  // namespace Zandrel
