/*
 * Builds flat-shaded triangle lists for the unit shapes and for ribbons along a path. The round
 * shapes are lists of (radius, height) rings that AddBands joins into quads, and these, like the
 * box's faces, pass through AddQuad to AddOutward, which settles the winding and drops collapsed
 * triangles. That test needs a shape convex around the origin, so the plane, the coil and the
 * ribbon orient their faces in their own ways. Unit keeps shared meshes for the whole run, while
 * BuildRibbon fills a vector its caller owns.
 */
#include "app/render/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace Zandrel {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Every unit shape is convex around the origin, so a face turned inward is simply flipped.
void AddOutward(std::vector<Triangle>& out, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // Where a ring has radius 0 two corners of a quad meet, so one of its halves has no area and
    // no usable normal. The threshold also catches poles whose radius is only nearly 0, as sin(Pi)
    // is in floats.
    if (normal.SqrMagnitude() < 1e-12f) {
        return;
    }
    // a + b + c is three times the face's centre; only the sign of the product matters, so it is
    // not divided.
    if (Vector3::Dot(normal, a + b + c) < 0) {
        std::swap(b, c);
        normal = -normal;
    }
    out.push_back({a, b, c, normal.Normalized()});
}

// The corners must follow one another round the edge, since the split runs along a to c; either
// direction will do, as each half is oriented by itself.
void AddQuad(std::vector<Triangle>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    AddOutward(out, a, b, c);
    AddOutward(out, a, c, d);
}

// A point on a ring of the given radius at height y.
Vector3 Ring(int slice, int slices, float radius, float y) {
    float angle = 2 * Pi * static_cast<float>(slice) / static_cast<float>(slices);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Bands of a round shape given as (radius, height) per ring, bottom to top.
void AddBands(std::vector<Triangle>& out, const std::vector<std::pair<float, float>>& rings,
              int slices) {
    // Written as ring + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        auto [r0, y0] = rings[ring];
        auto [r1, y1] = rings[ring + 1];
        for (int s = 0; s < slices; ++s) {
            AddQuad(out, Ring(s, slices, r0, y0), Ring(s + 1, slices, r0, y0),
                    Ring(s + 1, slices, r1, y1), Ring(s, slices, r1, y1));
        }
    }
}

// Rings of a half-sphere of radius 0.5 around centreY, from its pole (up or down) to its rim.
void AddCapRings(std::vector<std::pair<float, float>>& rings, int stacks, float centreY, bool top) {
    for (int i = 0; i <= stacks; ++i) {
        // The top cap counts its steps backwards so that both caps list their rings bottom to top,
        // as AddBands expects. With 5 stacks and centreY 0.5 the top runs from radius 0.5 at
        // height 0.5 to radius 0 at height 1.
        int step = top ? stacks - i : i;
        float angle = 0.5f * Pi * static_cast<float>(step) / static_cast<float>(stacks);
        float y = 0.5f * std::cos(angle);
        rings.push_back({0.5f * std::sin(angle), top ? centreY + y : centreY - y});
    }
}

}  // namespace

const std::vector<Triangle>& MeshBuilder::Unit(MeshKind kind) {
    // The first call builds every mesh, whichever kind it asks for; later calls only pick one, and
    // the references stay valid until the program exits.
    static const std::vector<Triangle> box = Box();
    static const std::vector<Triangle> sphere = Sphere(14, 10);
    static const std::vector<Triangle> capsule = Capsule(14, 5);
    static const std::vector<Triangle> cylinder = Cylinder(16);
    static const std::vector<Triangle> plane = Plane();
    static const std::vector<Triangle> cone = Cone(16);
    static const std::vector<Triangle> coil = Coil(3, 14, 6);
    static const std::vector<Triangle> none;
    switch (kind) {
        case MeshKind::Box:
            return box;
        case MeshKind::Sphere:
            return sphere;
        case MeshKind::Capsule:
            return capsule;
        case MeshKind::Cylinder:
            return cylinder;
        case MeshKind::Plane:
            return plane;
        case MeshKind::Cone:
            return cone;
        case MeshKind::Coil:
            return coil;
        case MeshKind::Ribbon:
            return none;
    }
    return none;
}

std::vector<Triangle> MeshBuilder::Box() {
    std::vector<Triangle> out;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            // The four corners of the face whose axis coordinate is side.
            Vector3 corners[4];
            const float u[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
            // Read together, u and v walk round the face's edge, which is the corner order AddQuad
            // needs.
            const float v[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                float values[3];
                values[axis] = side;
                values[(axis + 1) % 3] = u[i];
                values[(axis + 2) % 3] = v[i];
                corners[i] = {values[0], values[1], values[2]};
            }
            AddQuad(out, corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return out;
}

std::vector<Triangle> MeshBuilder::Sphere(int slices, int stacks) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= stacks; ++i) {
        // Counts down from Pi to 0 so the rings rise: with 10 stacks, i = 0 is the pole at y =
        // -0.5, i = 5 the equator of radius 0.5 and i = 10 the upper pole.
        float angle = Pi * static_cast<float>(stacks - i) / static_cast<float>(stacks);
        rings.push_back({0.5f * std::sin(angle), 0.5f * std::cos(angle)});
    }
    std::vector<Triangle> out;
    AddBands(out, rings, slices);
    return out;
}

std::vector<Triangle> MeshBuilder::Capsule(int slices, int capStacks) {
    std::vector<std::pair<float, float>> rings;
    AddCapRings(rings, capStacks, -0.5f, false);
    // The bottom cap ends at (0.5, -0.5) and this one starts at (0.5, 0.5), so the band between
    // those two rings becomes the straight wall. The bottom cap has to be added first.
    AddCapRings(rings, capStacks, 0.5f, true);
    std::vector<Triangle> out;
    AddBands(out, rings, slices);
    return out;
}

std::vector<Triangle> MeshBuilder::Cylinder(int slices) {
    std::vector<Triangle> out;
    // The rings of radius 0 close the ends: each slice of those bands collapses to one triangle of
    // a disc. With 16 slices that is 16 + 32 + 16 = 64 triangles.
    AddBands(out, {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, slices);
    return out;
}

std::vector<Triangle> MeshBuilder::Plane() {
    // The plane passes through the origin, so AddOutward's test would give about 0 and could not
    // tell up from down; winding and normal are set by hand.
    Vector3 up = Vector3::Up();
    Vector3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
    // Counter-clockwise seen from above, in +x right, +z forward axes.
    return {{a, d, c, up}, {a, c, b, up}};
}

std::vector<Triangle> MeshBuilder::Cone(int slices) {
    std::vector<Triangle> out;
    AddBands(out, {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, slices);
    return out;
}

std::vector<Triangle> MeshBuilder::Coil(int turns, int segmentsPerTurn, int sides) {
    constexpr float wire = 0.08f;
    const int segments = turns * segmentsPerTurn;
    // The wire's centre line, and a point on its surface, at step i along it and j around it.
    auto centre = [&](int i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float angle = 2 * Pi * static_cast<float>(turns) * t;
        // The centre line is inset by the wire's radius, to 0.42 from the axis and from y = -0.42
        // to 0.42, so the wire's surface stays within the unit size.
        return Vector3{(0.5f - wire) * std::cos(angle), -0.5f + wire + (1 - 2 * wire) * t,
                       (0.5f - wire) * std::sin(angle)};
    };
    auto surface = [&](int i, int j) {
        Vector3 c = centre(i);
        // The cross-section is spanned by this horizontal direction and up, so it stands upright
        // and does not tilt with the wire's climb.
        Vector3 outward = Vector3{c.x, 0, c.z}.Normalized();
        float around = 2 * Pi * static_cast<float>(j) / static_cast<float>(sides);
        return c + (outward * std::cos(around) + Vector3::Up() * std::sin(around)) * wire;
    };
    std::vector<Triangle> out;
    // Not convex round the origin: each face is turned away from the wire's centre line.
    auto add = [&out](Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        Vector3 normal = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(normal, (a + b + c) * (1.0f / 3) - inside) < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        out.push_back({a, b, c, normal.Normalized()});
    };
    for (int i = 0; i < segments; ++i) {
        // The middle of the segment's centre line lies inside the wire, which gives add a point to
        // turn the faces away from.
        Vector3 inside = (centre(i) + centre(i + 1)) * 0.5f;
        for (int j = 0; j < sides; ++j) {
            Vector3 a = surface(i, j), b = surface(i + 1, j);
            Vector3 c = surface(i + 1, j + 1), d = surface(i, j + 1);
            add(a, b, c, inside);
            add(a, c, d, inside);
        }
    }
    return out;
}

void MeshBuilder::BuildRibbon(const std::vector<Vector3>& path, float width, float spacing,
                              std::vector<Triangle>& out) {
    out.clear();
    if (path.size() < 2) {
        return;
    }
    float half = width / 2;
    Vector3 lastLeft, lastRight, lastKept = path.front();
    bool started = false;
    for (size_t i = 0; i < path.size(); ++i) {
        bool last = i + 1 == path.size();
        // The distance is taken from the last kept point, so short steps add up: with points 0.4
        // apart and spacing 1, every third is kept. The first and last points are kept regardless,
        // so the strip spans the whole path.
        if (started && !last && Vector3::Distance(path[i], lastKept) < spacing) {
            continue;
        }
        // The direction comes from the neighbours in the full path, even skipped ones; at either
        // end the point itself stands in for the missing neighbour.
        Vector3 ahead = path[std::min(i + 1, path.size() - 1)];
        Vector3 behind = path[i == 0 ? 0 : i - 1];
        Vector3 tangent = ahead - behind;
        // Flattened so that the strip's edges are level with each other and it never banks on a
        // slope.
        tangent.y = 0;
        Vector3 side = Vector3::Cross(Vector3::Up(), tangent.Normalized()) * half;
        Vector3 left = path[i] - side, right = path[i] + side;
        if (started) {
            Vector3 normal = Vector3::Cross(lastRight - lastLeft, left - lastLeft).Normalized();
            if (normal.y < 0) {
                normal = -normal;
            }
            out.push_back({lastLeft, left, right, normal});
            out.push_back({lastLeft, right, lastRight, normal});
        }
        lastLeft = left;
        lastRight = right;
        lastKept = path[i];
        started = true;
    }
}

}  // namespace Zandrel
