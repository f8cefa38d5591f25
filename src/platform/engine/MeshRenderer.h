#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"

namespace Zandrel {

// The built-in shapes a front end knows how to draw. Ribbon is the flat strip laid along a
// track's spline.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Ribbon };

// Render data of one object: which shape, drawn with which material. The headless front end
// never reads it.
class MeshRenderer : public Behaviour {
public:
    MeshKind Kind = MeshKind::Box;
    Zandrel::Material Material;
    bool CastShadows = true;
};

}  // namespace Zandrel
