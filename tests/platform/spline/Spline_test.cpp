/*
 * Checks the curve that a Spline builds from its control points: its length, position and tangent
 * by distance, nearest distance, junction lookup, and the limits beyond which it refuses to build.
 * The fixture holds one spline, and Make sets its points, refreshes it and returns that same
 * spline, so a further call replaces the curve seen through earlier pointers. World positions are
 * fixed at Refresh, so tests move or scale the object before it. Expected values come from plain
 * geometry or from a slower search over the approximation points.
 */
#include "platform/spline/Spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Random.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

constexpr float kRadius = 10;

// Goes around the origin from (0, 0, 10) to (10, 0, 0), both included, so 40 points make 39 equal
// angles. Needs a count of at least 2, because count - 1 is the divisor.
std::vector<Vector3> QuarterCircle(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / (count - 1);
        points.push_back({kRadius * std::sin(angle), 0, kRadius * std::cos(angle)});
    }
    return points;
}

// The nearest point of the approximation, the slow way.
float BruteForceGap(const std::vector<Vector3>& samples, Vector3 point) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Vector3 ab = samples[i + 1] - samples[i];
        // t is the fraction of the way along the segment where the point projects onto it; the
        // clamp keeps that spot between the two ends. Neighbouring samples must differ, or this
        // divides 0 by 0.
        const float t =
            std::clamp(Vector3::Dot(point - samples[i], ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
        best = std::min(best, Vector3::Distance(samples[i] + ab * t, point));
    }
    return best;
}

// Gives 0 for fewer than two samples, so an empty curve would pass any upper limit on the gap.
float LargestGap(const std::vector<Vector3>& samples) {
    float largest = 0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        largest = std::max(largest, Vector3::Distance(samples[i], samples[i + 1]));
    }
    return largest;
}

class SplineTest : public ::testing::Test {
protected:
    // The result of Refresh is not passed on; tests that build a refused curve look at Problem()
    // instead.
    Spline* Make(std::vector<Vector3> points, bool closed = false) {
        m_spline->Points = std::move(points);
        m_spline->Closed = closed;
        m_spline->Refresh();
        return m_spline;
    }

    Engine m_engine;
    GameObject* m_object = m_engine.CreateGameObject("Track");
    Spline* m_spline = m_object->AddComponent<Spline>();
};

TEST_F(SplineTest, TwoPointsMakeTheStraightSegment) {
    // Moved before Make, because Refresh takes the points to world space; this is why the expected
    // x is 1 throughout.
    m_object->transform()->SetLocalPosition({1, 0, 0});
    const Spline* spline = Make({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(spline->Length(), 10, 1e-4f);
    const struct {
        float distance;
        Vector3 expected;
    } cases[] = {{0, {1, 0, 0}},
                 {2.5f, {1, 0, 2.5f}},
                 {10, {1, 0, 10}},
                 {-3, {1, 0, 0}},
                 {25, {1, 0, 10}}};  // beyond the ends: clamped
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(spline->GetPointAtDistance(c.distance), c.expected)) << c.distance;
        EXPECT_TRUE(Near(spline->GetTangentAtDistance(c.distance), {0, 0, 1})) << c.distance;
    }
    // z is blanked out so that only deviation from the line x = 1, y = 0 counts.
    for (Vector3 sample : spline->ApproximationPoints()) {
        EXPECT_TRUE(Near({sample.x, sample.y, 0}, {1, 0, 0})) << "off the line";
    }
    EXPECT_LE(LargestGap(spline->ApproximationPoints()), 0.1f);
}

TEST_F(SplineTest, QuarterCircleIsMeasuredAlongTheArc) {
    const Spline* spline = Make(QuarterCircle(40));
    // A quarter turn at radius 10 is about 15.71, so the 1 % allowance is about 0.157.
    const float arc = std::numbers::pi_v<float> / 2 * kRadius;
    EXPECT_NEAR(spline->Length(), arc, arc * 0.01f);
    EXPECT_LE(LargestGap(spline->ApproximationPoints()), 0.1f);

    // Lower than the first angle, atan2(0, 10) = 0, so the strict comparison also holds in the
    // first round.
    float lastAngle = -1;
    const float step = spline->Length() / 200;
    for (float d = 0; d <= spline->Length(); d += step) {
        const Vector3 point = spline->GetPointAtDistance(d);
        const Vector3 tangent = spline->GetTangentAtDistance(d);
        EXPECT_NEAR(point.Magnitude(), kRadius, kRadius * 0.01f) << d;
        EXPECT_NEAR(tangent.Magnitude(), 1, 1e-4f) << d;
        // Looking ahead is clamped at the end of the curve, so there the travel can be zero and
        // has no direction to compare.
        const Vector3 travel = spline->GetPointAtDistance(d + 0.05f) - point;
        if (travel.SqrMagnitude() > 0) {
            EXPECT_GT(Vector3::Dot(tangent, travel.Normalized()), 0.99f) << d;
        }
        // The ends leave along the first chord, half a chord's angle off the circle.
        EXPECT_NEAR(Vector3::Dot(tangent, point.Normalized()), 0, 0.03f) << "not round at " << d;
        const float angle = std::atan2(point.x, point.z);
        EXPECT_GT(angle, lastAngle) << "went back at " << d;
        lastAngle = angle;
    }
}

TEST_F(SplineTest, PassesThroughUnevenlySpacedPoints) {
    const std::vector<Vector3> points = {
        {0, 0, 0}, {0, 0, 0.3f}, {20, 2, 20}, {21, 0, 40}, {0, 0, 41}};
    const Spline* spline = Make(points);
    EXPECT_LE(LargestGap(spline->ApproximationPoints()), 0.1f);
    // Going from a control point to its nearest distance and back gives the same point only if the
    // curve runs through it.
    for (Vector3 control : points) {
        EXPECT_TRUE(
            Near(spline->GetPointAtDistance(spline->GetNearestDistance(control)), control, 1e-3f));
    }
}

TEST_F(SplineTest, HasNoCornersAtTheControlPoints) {
    const std::vector<Vector3> points = {
        {0, 0, 0}, {0, 0, 3}, {20, 2, 20}, {21, 0, 40}, {0, 0, 41}};
    const std::vector<Vector3>& samples = Make(points)->ApproximationPoints();
    for (size_t c = 1; c + 1 < points.size(); ++c) {
        // Finds the sample lying on the control point, then compares the step into it with the
        // step out of it. The loop skips the first and last control points, which have a neighbour
        // on one side only. The allowed turn of 0.05 radians is just under 3 degrees.
        const auto at = std::find_if(samples.begin(), samples.end(),
                                     [&](Vector3 s) { return Near(s, points[c], 1e-4f); });
        ASSERT_NE(at, samples.end()) << c;
        const Vector3 in = (*at - *(at - 1)).Normalized();
        const Vector3 out = (*(at + 1) - *at).Normalized();
        // A polyline would turn by 40 degrees or more here.
        EXPECT_GT(Vector3::Dot(in, out), std::cos(0.05f)) << c;
    }
}

TEST_F(SplineTest, ClosedJoinsBackToTheStartSmoothly) {
    const std::vector<Vector3> square = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    // Read before the next Make, which rebuilds the same spline. The open curve lacks the fourth
    // side, 10 units when straight, so closing it has to add more than 9.
    const float open = Make(square)->Length();
    const Spline* spline = Make(square, true);
    EXPECT_GT(spline->Length(), open + 9);
    // Through the corners, so a little rounder than the square and inside its circle.
    EXPECT_GT(spline->Length(), 40);
    // The circle through the corners has half the diagonal as its radius, 5 * sqrt(2) or about
    // 7.07, and so a circumference of about 44.4.
    EXPECT_LT(spline->Length(), 2 * std::numbers::pi_v<float> * 5 * std::numbers::sqrt2_v<float>);
    // The curve reaches the first corner heading along -x and leaves it along +z; a smooth join
    // points halfway between.
    const Vector3 diagonal = Vector3{-1, 0, 1}.Normalized();
    EXPECT_TRUE(Near(spline->GetTangentAtDistance(0), diagonal, 1e-3f))
        << "not smooth at the start";
    EXPECT_TRUE(Near(spline->ApproximationPoints().back(), {0, 0, 0}));
    EXPECT_TRUE(Near(spline->GetTangentAtDistance(0),
                     spline->GetTangentAtDistance(spline->Length()), 1e-3f));
}

TEST_F(SplineTest, CachesWorldPointsUntilRefreshed) {
    // The last point becomes (4, 0, 3) * 2 + (0, 1, 10) = (8, 1, 16).
    m_object->transform()->SetLocalPosition({0, 1, 10});
    m_object->transform()->SetLocalScale({2, 2, 2});
    const Spline* spline = Make({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}});
    const float scaledLength = spline->Length();
    EXPECT_EQ(spline->PointCount(), 3u);
    EXPECT_TRUE(Near(spline->GetPoint(2), {8, 1, 16}));
    EXPECT_TRUE(Near(spline->GetPoint(99), {8, 1, 16})) << "clamped index";
    EXPECT_TRUE(Near(spline->GetPointAtDistance(scaledLength), {8, 1, 16}));

    // Changing the transform alone must not touch the cached points. After the Refresh the scale
    // is half of what it was, and so is the length.
    m_object->transform()->SetLocalPosition({0, 0, 0});
    m_object->transform()->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(spline->GetPoint(2), {8, 1, 16})) << "not refreshed yet";
    m_spline->Refresh();
    EXPECT_TRUE(Near(spline->GetPoint(2), {4, 0, 3}));
    EXPECT_NEAR(spline->Length() * 2, scaledLength, 1e-3f);
}

TEST_F(SplineTest, CopesWithTooFewPoints) {
    const Spline* empty = Make({});
    EXPECT_EQ(empty->PointCount(), 0u);
    EXPECT_EQ(empty->Length(), 0);
    EXPECT_TRUE(Near(empty->GetPoint(0), Vector3::Zero()));
    EXPECT_TRUE(Near(empty->GetPointAtDistance(3), Vector3::Zero()));
    EXPECT_EQ(empty->GetNearestDistance({1, 2, 3}), 0);

    // Equal points still count as two but span no length. The tangent must have unit length even
    // though the points give no direction.
    const Spline* single = Make({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(single->PointCount(), 2u);
    EXPECT_EQ(single->Length(), 0);
    EXPECT_TRUE(Near(single->GetPointAtDistance(5), {1, 2, 3}));
    EXPECT_NEAR(single->GetTangentAtDistance(5).Magnitude(), 1, 1e-5f);
}

TEST_F(SplineTest, ControlPointsKnowTheirDistanceAlongTheCurve) {
    // Straight, with the second point given twice and the corner rounded off.
    const Spline* spline = Make({{0, 0, 0}, {0, 0, 4}, {0, 0, 4}, {0, 0, 10}, {6, 0, 10}});
    EXPECT_EQ(spline->GetPointDistance(0), 0);
    EXPECT_NEAR(spline->GetPointDistance(1), 4, 1e-3f);
    EXPECT_EQ(spline->GetPointDistance(2), spline->GetPointDistance(1)) << "a repeated point";
    EXPECT_NEAR(spline->GetPointDistance(3), 10, 0.2f) << "a little further on the bend";
    EXPECT_EQ(spline->GetPointDistance(4), spline->Length());
    EXPECT_EQ(spline->GetPointDistance(99), spline->Length()) << "clamped index";
    EXPECT_TRUE(Near(spline->GetPointAtDistance(spline->GetPointDistance(3)), {0, 0, 10}, 1e-3f));

    // The list ends on its first point and Closed is set as well; the last index must map to the
    // full length, not back to 0.
    const Spline* loop = Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {0, 0, 0}}, true);
    EXPECT_EQ(loop->GetPointDistance(3), loop->Length()) << "the point closing the loop";
    EXPECT_EQ(Make({})->GetPointDistance(0), 0);
}

TEST_F(SplineTest, TheFirstJunctionAheadIsTheNearestConnectionPassed) {
    Spline* spline = Make({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 8}});
    // Listed out of order, so the answer has to follow distance along the curve and not list
    // position. With points 2 units apart these lie at 6, 2 and 8.
    spline->Connections = {{3, {}}, {1, {}}, {4, {}}};
    // The range leaves out its start and takes in its end: 0 to 2 finds point 1 at distance 2,
    // while 2 to 7 skips it and finds point 3 at 6.
    const struct {
        float from, to;
        int point;  // -1: none
    } cases[] = {
        {0, 1.9f, -1}, {0, 2, 1}, {1.9f, 7, 1}, {2, 7, 3}, {6, 8, 4}, {8, 9, -1},
    };
    for (const auto& c : cases) {
        const SplineConnection* found = spline->ConnectionBetween(c.from, c.to);
        EXPECT_EQ(found ? static_cast<int>(found->Point) : -1, c.point) << c.from << " to " << c.to;
    }
}

TEST_F(SplineTest, NearestDistanceMatchesABruteForceSearch) {
    Random random(7);
    const auto between = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(random.NextDouble());
    };
    std::vector<Vector3> points;
    for (int i = 0; i < 120; ++i) {
        points.push_back({between(-15, 15), between(-2, 2), static_cast<float>(i) * 5});
    }
    const Spline* spline = Make(points);
    // The points span 595 units in z, and samples lie at most 0.1 apart, so there must be well
    // over 5000 of them.
    ASSERT_GT(spline->ApproximationPoints().size(), 5000u);
    for (int i = 0; i < 100; ++i) {
        const Vector3 query = {between(-40, 40), between(-10, 10), between(-20, 620)};
        const float found = spline->GetNearestDistance(query);
        // Gaps are compared, not distances along the curve, because two places on it can be
        // equally near the query.
        const float gap = Vector3::Distance(spline->GetPointAtDistance(found), query);
        EXPECT_NEAR(gap, BruteForceGap(spline->ApproximationPoints(), query), 1e-3f) << i;
    }
    for (float d : {0.0f, 123.4f, spline->Length() * 0.7f, spline->Length()}) {
        EXPECT_NEAR(spline->GetNearestDistance(spline->GetPointAtDistance(d)), d, 1e-2f) << d;
    }
}

struct BoundsCase {
    const char* name;
    std::vector<Vector3> points;
    // Of the spline's object: the bounds hold in world space.
    float scale;
    // Empty when the curve is within the bounds.
    std::string problemPart;
};

// 150000 points make a curve of only about 300 units, far below the length limit. It is the sample
// count that goes over, since more than six samples per segment already pass a million.
std::vector<Vector3> TinySteps(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({0, 0, 0.002f * static_cast<float>(i)});
    }
    return points;
}

class SplineBoundsTest : public SplineTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SplineBoundsTest, RefusesACurveBeyondItsBounds) {
    const BoundsCase& c = GetParam();
    m_object->transform()->SetLocalScale(Vector3::One() * c.scale);
    m_spline->Points = c.points;
    const bool built = m_spline->Refresh();

    // CurveProblem takes world points while Refresh transforms them itself, so the test does that
    // step by hand. Both must report the same text, which is empty for a good curve.
    std::vector<Vector3> world;
    for (Vector3 point : c.points) {
        world.push_back(m_object->transform()->TransformPoint(point));
    }
    EXPECT_EQ(Spline::CurveProblem(world, false), m_spline->Problem());
    if (c.problemPart.empty()) {
        EXPECT_TRUE(built) << m_spline->Problem();
        EXPECT_GT(m_spline->Length(), 0);
        EXPECT_LE(m_spline->ApproximationPoints().size(), Spline::MaxSampleCount);
        return;
    }
    // A refused curve answers like one without points: no length, no samples, and zero for
    // positions and nearest distance.
    EXPECT_FALSE(built);
    EXPECT_NE(m_spline->Problem().find(c.problemPart), std::string::npos) << m_spline->Problem();
    EXPECT_EQ(m_spline->Length(), 0);
    EXPECT_TRUE(m_spline->ApproximationPoints().empty());
    EXPECT_TRUE(Near(m_spline->GetPointAtDistance(5), Vector3::Zero()));
    EXPECT_EQ(m_spline->GetNearestDistance({1, 2, 3}), 0);
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

// The limit is 10000 units in world space, so 20 units at scale 1000 are refused as 20000. In
// NearTheFloatLimit both coordinates are finite, but their difference of 6e38 exceeds the largest
// float, about 3.4e38. The 3.7e11 of PastTheIntRange would not fit a 32-bit int.
const BoundsCase BoundsCases[] = {
    {"LongestTrack", {{0, 0, 0}, {0, 0, 9999}}, 1, ""},
    {"JustTooLong", {{0, 0, 0}, {0, 0, 10001}}, 1, "10001 units long, more than 10000"},
    {"FarPoint", {{0, 0, 0}, {0, 0, 1e7f}}, 1, "10000000 units long"},
    {"PastTheIntRange", {{0, 0, 0}, {0, 0, 3.7e11f}}, 1, "units long, more than 10000"},
    {"ScaledUpObject", {{0, 0, 0}, {0, 0, 20}}, 1000, "20000 units long"},
    {"NearTheFloatLimit", {{0, 0, -3e38f}, {0, 0, 3e38f}}, 1, "too large to measure"},
    {"NotANumber", {{0, 0, 0}, {NaN, 0, 1}}, 1, "point 1 is not finite"},
    {"Infinite", {{0, 0, 0}, {0, 0, 1}, {0, Infinity, 2}}, 1, "point 2 is not finite"},
    {"TooManySteps", TinySteps(150000), 1, "approximation points, more than 1000000"},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SplineBoundsTest, ::testing::ValuesIn(BoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One spline goes from good to refused to good, so neither the old curve nor the old message may
// outlast the next Refresh.
TEST_F(SplineTest, ARefusedRefreshDropsTheOldCurveAndAGoodOneBuildsAgain) {
    ASSERT_TRUE(Make({{0, 0, 0}, {0, 0, 10}})->Problem().empty());
    EXPECT_FALSE(Make({{0, 0, 0}, {0, 0, 1e7f}})->Problem().empty());
    EXPECT_EQ(m_spline->Length(), 0);
    EXPECT_TRUE(m_spline->ApproximationPoints().empty());
    EXPECT_TRUE(Make({{0, 0, 0}, {0, 0, 10}})->Problem().empty());
    EXPECT_NEAR(m_spline->Length(), 10, 1e-4f);
}

}  // namespace
}  // namespace Zandrel
