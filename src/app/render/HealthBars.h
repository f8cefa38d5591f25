#pragma once

#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"

namespace Zandrel {

class GameObject;

// While the battle form is open, a small bar over the character's head and one over the
// boss's: what is left of their hit points, filled from the left. Drawn over the picture.
class HealthBars {
public:
    static constexpr Color PlayerFill{0.3f, 0.85f, 0.4f, 1};
    static constexpr Color BossFill{1, 0.23f, 0.19f, 1};

    // Whether Draw draws anything: while the battle form is open.
    static bool Shown();
    // boss: the object the boss's behaviour is on, or none.
    static void Draw(const GameObject* boss, const Camera& camera, Framebuffer& frame);
    // A bar just over the highest point of the object's shown meshes, fraction (0..1) of it
    // filled; nothing when the object shows no mesh or the point is behind the camera.
    static void DrawOver(const GameObject& object, float fraction, Color fill, const Camera& camera,
                         Framebuffer& frame);
};

}  // namespace Zandrel
