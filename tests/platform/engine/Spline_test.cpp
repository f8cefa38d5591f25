/*
 * Checks a spline that turns its local points into world points and a length, both kept from the
 * last Refresh. The fixture's path has legs of 3 and 4.
 */
#include "platform/engine/Spline.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_object = m_engine.CreateGameObject("Track");
        m_spline = m_object->AddComponent<Spline>();
        m_spline->Points = {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}};
    }

    Engine m_engine;
    GameObject* m_object = nullptr;
    Spline* m_spline = nullptr;
};

TEST_F(SplineTest, LengthJoinsThePointsInOrder) {
    m_spline->Refresh();
    EXPECT_EQ(m_spline->PointCount(), 3u);
    EXPECT_FLOAT_EQ(m_spline->Length(), 7);
    m_spline->Closed = true;
    m_spline->Refresh();
    // The way back from (4,0,3) to the origin measures 5, so 3 + 4 + 5 = 12.
    EXPECT_FLOAT_EQ(m_spline->Length(), 12) << "closing adds the way back";
}

TEST_F(SplineTest, CachesWorldPointsUntilRefreshed) {
    m_object->transform()->SetLocalPosition({0, 1, 10});
    m_object->transform()->SetLocalScale({2, 2, 2});
    m_spline->Refresh();
    // Scaling (4,0,3) by 2 gives (8,0,6), and the move adds (0,1,10). The length doubles from 7 to
    // 14.
    EXPECT_TRUE(Near(m_spline->GetPoint(2), {8, 1, 16}));
    EXPECT_FLOAT_EQ(m_spline->Length(), 14);

    m_object->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(m_spline->GetPoint(2), {8, 1, 16})) << "not refreshed yet";
    m_spline->Refresh();
    EXPECT_TRUE(Near(m_spline->GetPoint(2), {8, 0, 6}));
}

TEST_F(SplineTest, ClampsIndicesAndCopesWithNoPoints) {
    m_spline->Refresh();
    EXPECT_TRUE(Near(m_spline->GetPoint(99), {4, 0, 3}));
    m_spline->Points.clear();
    m_spline->Refresh();
    EXPECT_EQ(m_spline->PointCount(), 0u);
    EXPECT_EQ(m_spline->Length(), 0);
    // With no last point to clamp to, the answer is the zero vector.
    EXPECT_TRUE(Near(m_spline->GetPoint(0), Vector3::Zero()));
}

}  // namespace
}  // namespace Zandrel
