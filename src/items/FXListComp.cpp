/*
 * Hides the group's direct children at the start and uses the hasOpen latch to let a single
 * contact decide whether they show.
 */
#include "items/FXListComp.h"

#include "data/SoundExtension.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

void FXListComp::Start() {
    SetChildrenActive(false);
}

void FXListComp::OnTriggerEnter(Collider* other) {
    if (hasOpen) {
        return;
    }
    // Latched before the layer test, so that a contact by something other than the player uses up
    // the chance too.
    hasOpen = true;
    if (other->gameObject()->Layer() != Layers::NameToLayer(Layers::PlayerLayerName)) {
        return;
    }
    SoundExtension::PlaySound(EnterSoundId);
    SetChildrenActive(true);
}

void FXListComp::SetChildrenActive(bool active) {
    Transform* group = transform();
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        group->GetChild(i)->gameObject()->SetActive(active);
    }
}

}  // namespace Zandrel
