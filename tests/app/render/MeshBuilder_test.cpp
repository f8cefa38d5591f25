#include "app/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/render/CameraLookAt.h"
#include "app/render/Rasterizer.h"

namespace Zandrel {
namespace {

struct UnitShape {
    const char* Name;
    MeshKind Kind;
    // Half the shape's size along x, y and z.
    Vector3 Half;
};

void PrintTo(const UnitShape& shape, std::ostream* out) {
    *out << shape.Name;
}

class MeshBuilderShapeTest : public ::testing::TestWithParam<UnitShape> {};

TEST_P(MeshBuilderShapeTest, FillsItsUnitBoxAndFacesOutward) {
    const UnitShape& shape = GetParam();
    const std::vector<Triangle>& mesh = MeshBuilder::Unit(shape.Kind);
    ASSERT_FALSE(mesh.empty());
    Vector3 reach;
    for (const Triangle& t : mesh) {
        for (Vector3 p : {t.A, t.B, t.C}) {
            reach = {std::max(reach.x, std::abs(p.x)), std::max(reach.y, std::abs(p.y)),
                     std::max(reach.z, std::abs(p.z))};
        }
        const Vector3 centre = (t.A + t.B + t.C) * (1.0f / 3);
        EXPECT_NEAR(t.Normal.Magnitude(), 1, 1e-4f);
        // Every shape but the coil is convex round its centre; a coil's wire has its own
        // centre, nearer the face than the shape's axis is.
        Vector3 inside =
            shape.Kind == MeshKind::Coil
                ? Vector3{centre.x, 0, centre.z}.Normalized() * 0.42f + Vector3{0, centre.y, 0}
                : Vector3::Zero();
        if (shape.Kind != MeshKind::Plane) {
            ASSERT_GT(Vector3::Dot(t.Normal, centre - inside), 0) << "a face turned inward";
        }
    }
    EXPECT_NEAR(reach.x, shape.Half.x, 0.02f) << "polygons reach nearly as far as the round shape";
    EXPECT_NEAR(reach.y, shape.Half.y, 0.02f) << "polygons reach nearly as far as the round shape";
    EXPECT_NEAR(reach.z, shape.Half.z, 0.02f) << "polygons reach nearly as far as the round shape";
}

const UnitShape UnitShapes[] = {
    {"Box", MeshKind::Box, {0.5f, 0.5f, 0.5f}},
    {"Sphere", MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
    {"Capsule", MeshKind::Capsule, {0.5f, 1, 0.5f}},
    {"Cylinder", MeshKind::Cylinder, {0.5f, 1, 0.5f}},
    {"Plane", MeshKind::Plane, {0.5f, 0, 0.5f}},
    {"Cone", MeshKind::Cone, {0.5f, 0.5f, 0.5f}},
    {"Coil", MeshKind::Coil, {0.5f, 0.5f, 0.5f}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MeshBuilderShapeTest, ::testing::ValuesIn(UnitShapes),
                         [](const auto& info) { return std::string(info.param.Name); });

// A unit shape drawn from a camera on the -z side (or above), filling most of a small picture.
class MeshBuilderPictureTest : public ::testing::Test {
protected:
    static constexpr int Size = 64;

    MeshBuilderPictureTest() : m_frame(Size, Size), m_rasterizer(m_frame) {
        m_camera.Width = Size;
        m_camera.Height = Size;
        m_camera.VerticalFovDegrees = 30;
    }

    void Draw(MeshKind kind, Vector3 eye) {
        TestSupport::LookAt(m_camera, eye, Vector3::Zero());
        m_rasterizer.SetCamera(m_camera);
        m_frame.Clear({0, 0, 0, 1});
        for (const Triangle& t : MeshBuilder::Unit(kind)) {
            m_rasterizer.DrawTriangle(t.A, t.B, t.C, t.Normal, {1, 1, 1, 1}, true);
        }
    }

    bool Covered(int x, int y) const { return m_frame.Pixel(x, y) != m_frame.Pixel(0, 0); }

    // Stretches of covered pixels down the picture's middle column.
    int RunsDownTheMiddle() const {
        int runs = 0;
        for (int y = 0; y < Size; ++y) {
            runs += Covered(Size / 2, y) && (y == 0 || !Covered(Size / 2, y - 1));
        }
        return runs;
    }

    // Covered pixels across the given row.
    int WidthAt(int y) const {
        int width = 0;
        for (int x = 0; x < Size; ++x) {
            width += Covered(x, y);
        }
        return width;
    }

    Camera m_camera;
    Framebuffer m_frame;
    Rasterizer m_rasterizer;
};

TEST_F(MeshBuilderPictureTest, ACoilShowsItsTurnsApartAndIsHollow) {
    const Vector3 side{0, 0, -3}, above{0, 3, -0.01f};
    Draw(MeshKind::Coil, side);
    EXPECT_GE(RunsDownTheMiddle(), 3) << "three turns of wire with gaps between";
    Draw(MeshKind::Coil, above);
    EXPECT_FALSE(Covered(Size / 2, Size / 2)) << "seen from above, its middle is empty";
    // A cylinder of the same size is one solid piece either way.
    Draw(MeshKind::Cylinder, side);
    EXPECT_EQ(RunsDownTheMiddle(), 1);
}

TEST_F(MeshBuilderPictureTest, AConeNarrowsToItsPointAtTheTop) {
    Draw(MeshKind::Cone, {0, 0, -3});
    // The unit shape spans rows 13 to 51 of the picture at this distance.
    EXPECT_GT(WidthAt(48), 30);
    EXPECT_LT(WidthAt(18), 10);
    EXPECT_GT(WidthAt(18), 0);
}

}  // namespace
}  // namespace Zandrel
