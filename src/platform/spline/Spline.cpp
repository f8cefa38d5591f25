#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

// Approximation points are at most about this far apart.
constexpr float kSpacing = 0.05f;
// Each curve segment is measured in this many pieces first, so the spacing holds where the
// curve speeds up or slows down.
constexpr int kPieces = 8;
// Control points closer than this are one point: the curve needs distinct neighbours.
constexpr float kSameControlPoint = 1e-5f;

Vector3 Direction(Vector3 v, Vector3 fallback) {
    const Vector3 unit = v.Normalized();
    return unit.SqrMagnitude() > 0 ? unit : fallback.Normalized();
}

float SqrDistanceToBox(Vector3 p, const Bounds& box) {
    const auto axis = [](float value, float min, float max) {
        const float outside = std::max({min - value, value - max, 0.0f});
        return outside * outside;
    };
    return axis(p.x, box.Min.x, box.Max.x) + axis(p.y, box.Min.y, box.Max.y) +
           axis(p.z, box.Min.z, box.Max.z);
}

// The cubic of one curve segment, t in [0, 1].
struct Cubic {
    Vector3 A, B, C, D;

    Vector3 Point(float t) const { return ((A * t + B) * t + C) * t + D; }
    Vector3 Velocity(float t) const { return (A * (3 * t) + B * 2) * t + C; }
};

// Centripetal Catmull-Rom through p[1] and p[2]: knot intervals grow with the square root of
// the chord length.
Cubic CatmullRom(const std::array<Vector3, 4>& p) {
    const float dt0 = std::sqrt(Vector3::Distance(p[0], p[1]));
    const float dt1 = std::sqrt(Vector3::Distance(p[1], p[2]));
    const float dt2 = std::sqrt(Vector3::Distance(p[2], p[3]));
    const Vector3 m1 =
        ((p[1] - p[0]) / dt0 - (p[2] - p[0]) / (dt0 + dt1) + (p[2] - p[1]) / dt1) * dt1;
    const Vector3 m2 =
        ((p[2] - p[1]) / dt1 - (p[3] - p[1]) / (dt1 + dt2) + (p[3] - p[2]) / dt2) * dt1;
    return {p[1] * 2 - p[2] * 2 + m1 + m2, p[2] * 3 - p[1] * 3 - m1 * 2 - m2, m1, p[1]};
}

float PieceStart(int piece) {
    return static_cast<float>(piece) / kPieces;
}

float PieceLength(const Cubic& cubic, int piece) {
    return Vector3::Distance(cubic.Point(PieceStart(piece)), cubic.Point(PieceStart(piece + 1)));
}

// Approximation steps of one piece, in double so that any length gives a number, not an
// overflow.
double PieceSteps(float pieceLength) {
    return std::max(1.0, std::ceil(static_cast<double>(pieceLength) / kSpacing));
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// indexOf gets, for each point, the index of the distinct point it became.
std::vector<Vector3> WithoutRepeats(const std::vector<Vector3>& points,
                                    std::vector<size_t>& indexOf) {
    std::vector<Vector3> distinct;
    for (Vector3 point : points) {
        if (distinct.empty() || Vector3::Distance(distinct.back(), point) > kSameControlPoint) {
            distinct.push_back(point);
        }
        indexOf.push_back(distinct.size() - 1);
    }
    return distinct;
}

// The points the curve passes through, and whether it closes.
struct Path {
    std::vector<Vector3> Points;
    bool Closed = false;
    // For each world point, the index of the distinct point it became.
    std::vector<size_t> IndexOf;
};

Path MakePath(const std::vector<Vector3>& worldPoints, bool closed) {
    Path path;
    path.Points = WithoutRepeats(worldPoints, path.IndexOf);
    path.Closed = closed && path.Points.size() > 2;
    if (path.Closed &&
        Vector3::Distance(path.Points.back(), path.Points.front()) <= kSameControlPoint) {
        path.Points.pop_back();
        path.Closed = path.Points.size() > 2;
    }
    return path;
}

// Calls visit with the four points around each segment. Open ends get a mirrored neighbour,
// so the curve leaves along the first chord.
template <typename Visit>
void ForEachSegment(const std::vector<Vector3>& points, bool closed, Visit visit) {
    // Signed and wide: the neighbours of the ends lie at -1 and count.
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    const auto at = [&](std::ptrdiff_t i) {
        if (closed) {
            return points[static_cast<size_t>((i % count + count) % count)];
        }
        if (i < 0) {
            return points[0] * 2 - points[1];
        }
        if (i >= count) {
            return points[count - 1] * 2 - points[count - 2];
        }
        return points[static_cast<size_t>(i)];
    };
    const std::ptrdiff_t segments = count < 2 ? 0 : (closed ? count : count - 1);
    for (std::ptrdiff_t i = 0; i < segments; ++i) {
        visit(std::array<Vector3, 4>{at(i - 1), at(i), at(i + 1), at(i + 2)});
    }
}

// What building the curve would make, without building it.
struct Measure {
    double Length = 0;
    double Samples = 1;
};

Measure MeasureCurve(const Path& path) {
    Measure measure;
    ForEachSegment(path.Points, path.Closed, [&](const std::array<Vector3, 4>& neighbours) {
        const Cubic cubic = CatmullRom(neighbours);
        for (int piece = 0; piece < kPieces; ++piece) {
            const float pieceLength = PieceLength(cubic, piece);
            measure.Length += pieceLength;
            measure.Samples += PieceSteps(pieceLength);
        }
    });
    return measure;
}

}  // namespace

std::string Spline::CurveProblem(const std::vector<Vector3>& worldPoints, bool closed) {
    for (size_t i = 0; i < worldPoints.size(); ++i) {
        if (!IsFinite(worldPoints[i])) {
            return Format("point {0} is not finite", i);
        }
    }
    const Measure measure = MeasureCurve(MakePath(worldPoints, closed));
    // Points near the float range's end overflow the curve's arithmetic.
    if (!std::isfinite(measure.Length)) {
        return "the curve is too large to measure";
    }
    if (measure.Length > MaxLength) {
        return Format("the curve is {0:F0} units long, more than {1:F0}", measure.Length,
                      MaxLength);
    }
    if (measure.Samples > static_cast<double>(MaxSampleCount)) {
        return Format("the curve needs {0:F0} approximation points, more than {1}", measure.Samples,
                      MaxSampleCount);
    }
    return {};
}

bool Spline::Refresh() {
    m_worldPoints.clear();
    for (Vector3 point : Points) {
        m_worldPoints.push_back(transform()->TransformPoint(point));
    }
    m_samples.clear();
    m_tangents.clear();
    m_distances.clear();
    m_chunks.clear();
    m_pointDistances.clear();
    m_length = 0;
    m_problem = CurveProblem(m_worldPoints, Closed);
    if (!m_problem.empty()) {
        return false;
    }
    const Path path = MakePath(m_worldPoints, Closed);
    std::vector<float> knots;
    if (path.Points.size() == 1) {
        m_samples = path.Points;
        m_tangents = {Vector3::Forward()};
        m_distances = {0};
    } else if (path.Points.size() > 1) {
        knots = BuildCurve(path.Points, path.Closed);
    }
    for (size_t index : path.IndexOf) {
        // A closing point that repeats the first is the end of the loop.
        m_pointDistances.push_back(index < knots.size() ? knots[index] : m_length);
    }
    BuildChunks();
    return true;
}

std::vector<float> Spline::BuildCurve(const std::vector<Vector3>& points, bool closed) {
    m_samples.push_back(points[0]);
    m_tangents.push_back(Vector3::Forward());
    m_distances.push_back(0);
    std::vector<float> knots = {0};
    ForEachSegment(points, closed, [&](const std::array<Vector3, 4>& neighbours) {
        AddSegment(neighbours);
        knots.push_back(m_distances.back());
    });
    m_length = m_distances.back();
    knots.resize(points.size());
    return knots;
}

void Spline::AddSegment(const std::array<Vector3, 4>& neighbours) {
    const Cubic cubic = CatmullRom(neighbours);
    const Vector3 end = neighbours[2];
    const Vector3 chord = end - neighbours[1];
    m_tangents.back() = Direction(cubic.Velocity(0), chord);
    // Summed in double: long tracks are thousands of short steps.
    double distance = m_distances.back();
    for (int piece = 0; piece < kPieces; ++piece) {
        const float from = PieceStart(piece);
        const float to = PieceStart(piece + 1);
        // Fits: CurveProblem has held the whole curve to MaxSampleCount.
        const int steps = static_cast<int>(PieceSteps(PieceLength(cubic, piece)));
        for (int step = 1; step <= steps; ++step) {
            const float t = from + (to - from) * static_cast<float>(step) / steps;
            const Vector3 point = t >= 1 ? end : cubic.Point(t);
            distance += Vector3::Distance(m_samples.back(), point);
            m_samples.push_back(point);
            m_tangents.push_back(Direction(cubic.Velocity(t), chord));
            m_distances.push_back(static_cast<float>(distance));
        }
    }
}

void Spline::BuildChunks() {
    if (m_samples.size() < 2) {
        return;
    }
    const size_t segments = m_samples.size() - 1;
    // About the square root of the segment count per chunk keeps both passes short.
    const size_t chunkSize =
        std::max<size_t>(16, static_cast<size_t>(std::sqrt(static_cast<double>(segments))));
    for (size_t first = 0; first < segments; first += chunkSize) {
        Chunk chunk{
            first, std::min(first + chunkSize, segments), {m_samples[first], m_samples[first]}};
        for (size_t i = first + 1; i <= chunk.End; ++i) {
            const Vector3 p = m_samples[i];
            chunk.Box.Min = {std::min(chunk.Box.Min.x, p.x), std::min(chunk.Box.Min.y, p.y),
                             std::min(chunk.Box.Min.z, p.z)};
            chunk.Box.Max = {std::max(chunk.Box.Max.x, p.x), std::max(chunk.Box.Max.y, p.y),
                             std::max(chunk.Box.Max.z, p.z)};
        }
        m_chunks.push_back(chunk);
    }
    m_boxDistances.resize(m_chunks.size());
}

size_t Spline::FindSegment(float distance, float& t) const {
    const float clamped = std::clamp(distance, 0.0f, m_length);
    // At least 1: the first distance is 0.
    const auto above = static_cast<size_t>(
        std::upper_bound(m_distances.begin(), m_distances.end(), clamped) - m_distances.begin());
    const size_t segment = std::min(above - 1, m_distances.size() - 2);
    const float length = m_distances[segment + 1] - m_distances[segment];
    t = length > 0 ? std::clamp((clamped - m_distances[segment]) / length, 0.0f, 1.0f) : 0.0f;
    return segment;
}

Vector3 Spline::GetPointAtDistance(float distance) const {
    if (m_samples.size() < 2) {
        return m_samples.empty() ? Vector3::Zero() : m_samples[0];
    }
    float t = 0;
    const size_t segment = FindSegment(distance, t);
    return Vector3::Lerp(m_samples[segment], m_samples[segment + 1], t);
}

Vector3 Spline::GetTangentAtDistance(float distance) const {
    if (m_samples.size() < 2) {
        return Vector3::Forward();
    }
    float t = 0;
    const size_t segment = FindSegment(distance, t);
    return Direction(Vector3::Lerp(m_tangents[segment], m_tangents[segment + 1], t),
                     m_samples[segment + 1] - m_samples[segment]);
}

float Spline::GetNearestDistance(Vector3 worldPoint) const {
    if (m_chunks.empty()) {
        return 0;
    }
    // The closest box first gives a tight bound that rules out most of the others.
    size_t closest = 0;
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        m_boxDistances[i] = SqrDistanceToBox(worldPoint, m_chunks[i].Box);
        if (m_boxDistances[i] < m_boxDistances[closest]) {
            closest = i;
        }
    }
    float bestSqr = std::numeric_limits<float>::max();
    float bestDistance = 0;
    SearchChunk(m_chunks[closest], worldPoint, bestSqr, bestDistance);
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        if (i != closest && m_boxDistances[i] < bestSqr) {
            SearchChunk(m_chunks[i], worldPoint, bestSqr, bestDistance);
        }
    }
    return bestDistance;
}

void Spline::SearchChunk(const Chunk& chunk, Vector3 point, float& bestSqr,
                         float& bestDistance) const {
    for (size_t i = chunk.First; i < chunk.End; ++i) {
        const Vector3 a = m_samples[i];
        const Vector3 ab = m_samples[i + 1] - a;
        const float lengthSqr = ab.SqrMagnitude();
        const float t =
            lengthSqr > 0 ? std::clamp(Vector3::Dot(point - a, ab) / lengthSqr, 0.0f, 1.0f) : 0.0f;
        const float sqr = (a + ab * t - point).SqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            bestDistance = m_distances[i] + (m_distances[i + 1] - m_distances[i]) * t;
        }
    }
}

float Spline::GetPointDistance(size_t index) const {
    if (m_pointDistances.empty()) {
        return 0;
    }
    return m_pointDistances[std::min(index, m_pointDistances.size() - 1)];
}

const SplineConnection* Spline::ConnectionBetween(float from, float to) const {
    const SplineConnection* first = nullptr;
    float firstDistance = 0;
    for (const SplineConnection& connection : Connections) {
        const float distance = GetPointDistance(connection.Point);
        if (distance > from && distance <= to && (first == nullptr || distance < firstDistance)) {
            first = &connection;
            firstDistance = distance;
        }
    }
    return first;
}

Vector3 Spline::GetPoint(size_t index) const {
    if (m_worldPoints.empty()) {
        return Vector3::Zero();
    }
    return m_worldPoints[std::min(index, m_worldPoints.size() - 1)];
}

}  // namespace Zandrel
