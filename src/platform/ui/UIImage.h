#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/ui/Sprite.h"

namespace Zandrel {

// How much of an image is drawn: all of it, or FillAmount of it, cut along one axis or swept
// round its centre.
enum class ImageFill { None, Horizontal, Vertical, Radial };

// Where the filled part starts: Left or Right for a horizontal fill, Bottom or Top for a
// vertical one, and the edge whose middle a radial sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

// A picture on an element's rectangle: its sprite stretched over the rectangle (or fitted inside
// it, keeping the sprite's shape, with PreserveAspect), each pixel multiplied by Color; without a
// sprite, a rectangle of Color.
class UIImage : public Behaviour {
public:
    std::shared_ptr<const Zandrel::Sprite> Sprite;
    Zandrel::Color Color;
    ImageFill Fill = ImageFill::None;
    // 0..1; values outside count as the nearer end.
    float FillAmount = 1;
    FillOrigin Origin = FillOrigin::Left;
    // The direction of a radial sweep.
    bool Clockwise = true;
    bool PreserveAspect = false;
    // Whether the pointer can hit it.
    bool RaycastTarget = true;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<UIImage>(*this); }

    // Sizes the element's rectangle to the sprite's pixels; nothing without a sprite or a
    // UIRect.
    void SetNativeSize();
    // Whether the point (0..1 across and up the rectangle) lies in the filled part.
    bool IsFilled(float u, float v) const;
};

}  // namespace Zandrel
