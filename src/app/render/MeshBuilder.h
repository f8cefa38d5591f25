#pragma once

#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// One flat-shaded triangle; the normal is Cross(B - A, C - A), normalised.
struct Triangle {
    Vector3 A;
    Vector3 B;
    Vector3 C;
    Vector3 Normal;
};

// The unit shapes objects are drawn with, before their transform scales them: box and sphere
// 1 across, capsule and cylinder 1 across and 2 tall (along y), plane 1 by 1 in x and z facing
// up, cone and coil 1 across and 1 tall, the cone pointing up. All are centred on the origin.
class MeshBuilder {
public:
    // The shared unit mesh of a kind; a Ribbon has none (see BuildRibbon) and gives an empty one.
    static const std::vector<Triangle>& Unit(MeshKind kind);
    // Whether the back of the shape can never be seen, so back faces can be skipped.
    static bool IsClosed(MeshKind kind) {
        return kind != MeshKind::Plane && kind != MeshKind::Ribbon;
    }

    // A flat strip facing up along a path, width wide, into out (cleared first). Points closer
    // than spacing to the last kept one are skipped, so a finely sampled path stays cheap.
    static void BuildRibbon(const std::vector<Vector3>& path, float width, float spacing,
                            std::vector<Triangle>& out);

    static std::vector<Triangle> Box();
    static std::vector<Triangle> Sphere(int slices, int stacks);
    // Half-spheres on a cylinder; total height 2, radius 0.5.
    static std::vector<Triangle> Capsule(int slices, int capStacks);
    static std::vector<Triangle> Cylinder(int slices);
    static std::vector<Triangle> Plane();
    static std::vector<Triangle> Cone(int slices);
    // A wire wound turns times round the y axis from the bottom to the top.
    static std::vector<Triangle> Coil(int turns, int segmentsPerTurn, int sides);
};

}  // namespace Zandrel
