/*
 * Checks building, multiplying and inverting transform matrices against the same result worked out
 * step by step on a point, over a few shared poses.
 */
#include "platform/engine/Matrix4x4.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The last pose has an uneven scale on purpose: with an even one, scaling before or after the
// rotation gives the same point, so a wrong order would not show.
const std::vector<Pose> kPoses = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2}},
    {{-4, 0, 7}, Quaternion::Euler(30, -45, 10), {1, 3, 0.5f}},
};

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 p{0.5f, -1, 2};
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Vector3 expected = pose.position + pose.rotation * Vector3::Scale(pose.scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        // MultiplyVector must leave the translation out, so the position is taken off again.
        EXPECT_TRUE(Near(m.MultiplyVector(p), expected - pose.position));
    }
}

TEST(Matrix4x4Test, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 a = Matrix4x4::TRS(kPoses[1].position, kPoses[1].rotation, kPoses[1].scale);
    const Matrix4x4 b = Matrix4x4::TRS(kPoses[2].position, kPoses[2].rotation, kPoses[2].scale);
    const Vector3 p{3, 1, -2};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    EXPECT_TRUE(Near((Matrix4x4::Identity() * a).MultiplyPoint(p), a.MultiplyPoint(p)));
}

TEST(Matrix4x4Test, InverseUndoesTrsAndProducts) {
    const Vector3 p{3, 1, -2};
    // A product is inverted too, so the inverse is tried on more than a single TRS result.
    const Matrix4x4 chain =
        Matrix4x4::TRS(kPoses[1].position, kPoses[1].rotation, kPoses[1].scale) *
        Matrix4x4::TRS(kPoses[2].position, kPoses[2].rotation, kPoses[2].scale);
    for (const Matrix4x4& m :
         {Matrix4x4::TRS(kPoses[2].position, kPoses[2].rotation, kPoses[2].scale), chain}) {
        // The inverse is applied after the matrix and then before it, as it has to cancel from
        // both sides.
        EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p));
        EXPECT_TRUE(Near(m.MultiplyPoint(m.Inverse().MultiplyPoint(p)), p));
    }
}

}  // namespace
}  // namespace Zandrel
