/*
 * Takes a world point to the screen through the main camera, then from the screen into a
 * rectangle's own space.
 */
#include "ui/WorldToUI.h"

#include "items/MainCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

std::optional<Vector2> WorldToUI(const UIRect& rect, Vector3 world) {
    std::optional<MainCamera> camera = MainCamera::Find(rect.gameObject()->GetEngine());
    return camera ? WorldToUI(rect, *camera, world) : std::nullopt;
}

std::optional<Vector2> WorldToUI(const UIRect& rect, const MainCamera& camera, Vector3 world) {
    std::optional<Vector2> screen =
        camera.WorldToScreenPoint(world, rect.gameObject()->GetEngine().Touch().ScreenSize);
    Vector2 local;
    // The order matters: the screen point is dereferenced only once it is known to exist.
    if (!screen || !rect.ScreenPointToLocalPoint(*screen, local)) {
        return std::nullopt;
    }
    return local;
}

}  // namespace Zandrel
