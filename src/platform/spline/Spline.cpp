#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"

namespace Zandrel {

namespace {

// Approximation points are at most about this far apart.
constexpr float kSpacing = 0.05f;
// Each curve segment is measured in this many pieces first, so the spacing holds where the
// curve speeds up or slows down.
constexpr int kPieces = 8;
// Control points closer than this are one point: the curve needs distinct neighbours.
constexpr float kSamePoint = 1e-5f;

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

// The cubic of one curve segment from p1 to p2, t in [0, 1].
struct Cubic {
    Vector3 A, B, C, D;

    Vector3 Point(float t) const { return ((A * t + B) * t + C) * t + D; }
    Vector3 Velocity(float t) const { return (A * (3 * t) + B * 2) * t + C; }
};

// Centripetal Catmull-Rom: knot intervals grow with the square root of the chord length.
Cubic CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float dt0 = std::sqrt(Vector3::Distance(p0, p1));
    const float dt1 = std::sqrt(Vector3::Distance(p1, p2));
    const float dt2 = std::sqrt(Vector3::Distance(p2, p3));
    const Vector3 m1 = ((p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1) * dt1;
    const Vector3 m2 = ((p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2) * dt1;
    return {p1 * 2 - p2 * 2 + m1 + m2, p2 * 3 - p1 * 3 - m1 * 2 - m2, m1, p1};
}

// indexOf gets, for each point, the index of the distinct point it became.
std::vector<Vector3> WithoutRepeats(const std::vector<Vector3>& points,
                                    std::vector<size_t>& indexOf) {
    std::vector<Vector3> distinct;
    for (Vector3 point : points) {
        if (distinct.empty() || Vector3::Distance(distinct.back(), point) > kSamePoint) {
            distinct.push_back(point);
        }
        indexOf.push_back(distinct.size() - 1);
    }
    return distinct;
}

}  // namespace

void Spline::Refresh() {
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

    std::vector<size_t> indexOf;
    std::vector<Vector3> points = WithoutRepeats(m_worldPoints, indexOf);
    bool closed = Closed && points.size() > 2;
    if (closed && Vector3::Distance(points.back(), points.front()) <= kSamePoint) {
        points.pop_back();
        closed = points.size() > 2;
    }
    std::vector<float> knots;
    if (points.size() == 1) {
        m_samples = points;
        m_tangents = {Vector3::Forward()};
        m_distances = {0};
    } else if (points.size() > 1) {
        knots = BuildCurve(points, closed);
    }
    for (size_t index : indexOf) {
        // A closing point that repeats the first is the end of the loop.
        m_pointDistances.push_back(index < knots.size() ? knots[index] : m_length);
    }
    BuildChunks();
}

std::vector<float> Spline::BuildCurve(const std::vector<Vector3>& points, bool closed) {
    const int count = static_cast<int>(points.size());
    // Open ends get a mirrored neighbour, so the curve leaves along the first chord.
    const auto at = [&](int i) {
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
    m_samples.push_back(points[0]);
    m_tangents.push_back(Vector3::Forward());
    m_distances.push_back(0);
    const int segments = closed ? count : count - 1;
    std::vector<float> knots = {0};
    for (int i = 0; i < segments; ++i) {
        AddSegment(at(i - 1), at(i), at(i + 1), at(i + 2));
        knots.push_back(m_distances.back());
    }
    m_length = m_distances.back();
    knots.resize(points.size());
    return knots;
}

void Spline::AddSegment(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const Cubic cubic = CatmullRom(p0, p1, p2, p3);
    const Vector3 chord = p2 - p1;
    m_tangents.back() = Direction(cubic.Velocity(0), chord);
    // Summed in double: long tracks are thousands of short steps.
    double distance = m_distances.back();
    for (int piece = 0; piece < kPieces; ++piece) {
        const float from = static_cast<float>(piece) / kPieces;
        const float to = static_cast<float>(piece + 1) / kPieces;
        const float pieceLength = Vector3::Distance(cubic.Point(from), cubic.Point(to));
        const int steps = std::max(1, static_cast<int>(std::ceil(pieceLength / kSpacing)));
        for (int step = 1; step <= steps; ++step) {
            const float t = from + (to - from) * static_cast<float>(step) / steps;
            const Vector3 point = t >= 1 ? p2 : cubic.Point(t);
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
    std::vector<float> boxDistances;
    boxDistances.reserve(m_chunks.size());
    for (const Chunk& chunk : m_chunks) {
        boxDistances.push_back(SqrDistanceToBox(worldPoint, chunk.Box));
    }
    // The closest box first gives a tight bound that rules out most of the others.
    const size_t closest = static_cast<size_t>(
        std::min_element(boxDistances.begin(), boxDistances.end()) - boxDistances.begin());
    float bestSqr = std::numeric_limits<float>::max();
    float bestDistance = 0;
    SearchChunk(m_chunks[closest], worldPoint, bestSqr, bestDistance);
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        if (i != closest && boxDistances[i] < bestSqr) {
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
