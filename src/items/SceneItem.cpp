/*
 * Switches off the whole object of a pick-up, children included.
 */
#include "items/SceneItem.h"

#include "platform/engine/GameObject.h"

namespace Zandrel {

void SceneItem::Inactive() {
    gameObject()->SetActive(false);
}

}  // namespace Zandrel
