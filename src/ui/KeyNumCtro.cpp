/*
 * Gathers the active elements below the component once into a flat list, then switches each one by
 * its place in that list.
 */
#include "ui/KeyNumCtro.h"

#include "platform/engine/GameObject.h"

namespace Zandrel {

namespace {

void CollectActive(Transform& at, std::vector<ObjectRef<GameObject>>& found) {
    for (size_t i = 0; i < at.ChildCount(); ++i) {
        Transform* child = at.GetChild(i);
        // An inactive child is skipped together with everything below it.
        if (child->gameObject()->ActiveInHierarchy()) {
            found.push_back(child->gameObject());
            CollectActive(*child, found);
        }
    }
}

}  // namespace

void KeyNumCtro::Awake() {
    Collect();
}

void KeyNumCtro::SetKeyNum(int keynum) {
    if (!m_collected) {
        Collect();
    }
    Number = keynum;
    for (size_t i = 0; i < keyTranform.size(); ++i) {
        if (GameObject* key = keyTranform[i].Get()) {
            // With Number 2 and three elements, places 0 and 1 show and 2 hides; zero or less
            // hides all.
            key->SetActive(static_cast<int>(i) < Number);
        }
    }
}

void KeyNumCtro::Collect() {
    keyTranform.clear();
    CollectActive(*transform(), keyTranform);
    m_collected = true;
}

}  // namespace Zandrel
