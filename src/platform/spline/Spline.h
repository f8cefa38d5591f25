#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Spline;

// A way on from a junction: a control point of a spline.
struct SplinePath {
    ObjectRef<Spline> Target;
    size_t Point = 0;
};

// A junction at one of a spline's control points, and the paths a follower can take there.
struct SplineConnection {
    size_t Point = 0;
    std::vector<SplinePath> Paths;
};

// A smooth path through control points given in the object's local space, such as a level's
// track. The curve is cached in world space: call Refresh after moving the object or changing
// the points. Queries work on distances along the curve.
class Spline : public Behaviour {
public:
    // Bounds on the curve, whatever its points: the shipped tracks are a few hundred units
    // long, and a million approximation points take about 30 MB.
    static constexpr float MaxLength = 10000;
    static constexpr size_t MaxSampleCount = 1000000;

    std::vector<Vector3> Points;
    // Also joins the last point back to the first (when there are more than two).
    bool Closed = false;
    std::vector<SplineConnection> Connections;

    // Rebuilds the curve (centripetal Catmull-Rom, so it neither loops nor overshoots at
    // uneven spacing) as approximation points a few centimetres apart. False when the points
    // make no curve within the bounds (see CurveProblem): then there is no curve, as without
    // points, and Problem says why.
    bool Refresh();
    // Why the last Refresh built no curve; empty when it did.
    const std::string& Problem() const { return m_problem; }
    // Why a curve through these world points would pass the bounds (a point not finite, too
    // long, too many approximation points); empty when it would not. Builds nothing.
    static std::string CurveProblem(const std::vector<Vector3>& worldPoints, bool closed);
    float Length() const { return m_length; }
    // Distances are clamped to [0, Length].
    Vector3 GetPointAtDistance(float distance) const;
    // Unit length; forward when there is no curve.
    Vector3 GetTangentAtDistance(float distance) const;
    float GetNearestDistance(Vector3 worldPoint) const;
    const std::vector<Vector3>& ApproximationPoints() const { return m_samples; }

    // Of the last Refresh.
    size_t PointCount() const { return m_worldPoints.size(); }
    // A world control point of the last Refresh; the index is clamped, zero when there are none.
    Vector3 GetPoint(size_t index) const;
    // How far along the curve a control point lies; the index is clamped, 0 when there are none.
    float GetPointDistance(size_t index) const;
    // The first junction a follower meets going from one distance on to a further one: the
    // connection whose point lies after from and at or before to. None when there is none.
    const SplineConnection* ConnectionBetween(float from, float to) const;

private:
    // A run of consecutive approximation segments, boxed for the nearest-point search.
    struct Chunk {
        size_t First = 0;
        size_t End = 0;  // one past the last segment
        Bounds Box;
    };

    // Returns the distance of each of the points along the curve.
    std::vector<float> BuildCurve(const std::vector<Vector3>& points, bool closed);
    void AddSegment(const std::array<Vector3, 4>& neighbours);
    void BuildChunks();
    // The approximation segment holding the distance, and how far along it (0..1).
    size_t FindSegment(float distance, float& t) const;
    // Improves the best squared distance found so far, and its distance along the curve.
    void SearchChunk(const Chunk& chunk, Vector3 point, float& bestSqr, float& bestDistance) const;

    std::vector<Vector3> m_worldPoints;
    // Per control point, the curve's distance there (repeated points share one).
    std::vector<float> m_pointDistances;
    std::vector<Vector3> m_samples;
    std::vector<Vector3> m_tangents;
    std::vector<float> m_distances;
    std::vector<Chunk> m_chunks;
    // GetNearestDistance's distances to the chunks' boxes, sized with them so that asking
    // needs no new memory.
    mutable std::vector<float> m_boxDistances;
    float m_length = 0;
    std::string m_problem;
};

}  // namespace Zandrel
