#pragma once

#include <vector>

#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"

namespace Zandrel {

class GameObject;

// While the battle form is open, a small bar over the character's head and one over the
// boss's: what is left of their hit points, filled from the left. Placed from the game on one
// thread, then painted over the picture, a band of rows at a time if need be.
class HealthBars {
public:
    static constexpr Color PlayerFill{0.3f, 0.85f, 0.4f, 1};
    static constexpr Color BossFill{1, 0.23f, 0.19f, 1};

    // Whether Place places anything: while the battle form is open.
    static bool Shown();
    // Forgets the bars placed before. boss: the object the boss's behaviour is on, or none.
    void Place(const GameObject* boss, const Camera& camera, const Framebuffer& frame);
    // Adds a bar just over the highest point of the object's shown meshes, fraction (0..1) of
    // it filled; nothing when the object shows no mesh or the point is behind the camera.
    void PlaceOver(const GameObject& object, float fraction, Color fill, const Camera& camera,
                   const Framebuffer& frame);
    // Blends the part of the placed bars within the rows and columns of part.
    void Paint(Framebuffer& frame, PixelRect part) const;

private:
    struct Box {
        PixelRect Area;
        Color Tint;
    };

    // Kept between frames, in painting order.
    std::vector<Box> m_boxes;
};

}  // namespace Zandrel
