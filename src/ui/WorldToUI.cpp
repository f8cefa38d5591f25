#include "ui/WorldToUI.h"

#include "items/MainCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

std::optional<Vector2> WorldToUI(const UIRect& rect, Vector3 world) {
    Engine& engine = rect.gameObject()->GetEngine();
    std::optional<MainCamera> camera = MainCamera::Find(engine);
    std::optional<Vector2> screen =
        camera ? camera->WorldToScreenPoint(world, engine.Touch().ScreenSize) : std::nullopt;
    Vector2 local;
    if (!screen || !rect.ScreenPointToLocalPoint(*screen, local)) {
        return std::nullopt;
    }
    return local;
}

}  // namespace Zandrel
