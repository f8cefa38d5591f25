/*
 * Checks how a skinned mesh renderer holds its blend shape weights, which indices it accepts, and
 * that a lookup by its base type finds it.
 */
#include "platform/engine/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    Engine m_engine;
    // The initialiser uses m_engine, which must therefore stay declared first.
    SkinnedMeshRenderer* m_mesh =
        m_engine.CreateGameObject("ManMesh")->AddComponent<SkinnedMeshRenderer>();
};

TEST_F(SkinnedMeshRendererTest, WeightsStartAtZeroAndAreClampedToAHundred) {
    EXPECT_EQ(m_mesh->GetBlendShapeWeight(1), 0);
    m_mesh->SetBlendShapeWeight(1, 40);
    m_mesh->SetBlendShapeWeight(0, 130);
    EXPECT_FLOAT_EQ(m_mesh->GetBlendShapeWeight(1), 40);
    EXPECT_FLOAT_EQ(m_mesh->GetBlendShapeWeight(0), 100);
    m_mesh->SetBlendShapeWeight(0, -5);
    EXPECT_FLOAT_EQ(m_mesh->GetBlendShapeWeight(0), 0);
}

TEST_F(SkinnedMeshRendererTest, IndexOutsideTheShapesWarnsAndIsIgnored) {
    TestSupport::LogCapture log;
    m_mesh->SetBlendShapeWeight(2, 50);
    m_mesh->SetBlendShapeWeight(-1, 50);
    EXPECT_EQ(m_mesh->GetBlendShapeWeight(2), 0);
    // Two refused writes and the refused read make three warnings, so reading a bad index warns
    // too, and gives 0.
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 3u);

    // Valid indices end one below the count, so 3 admits index 2.
    m_mesh->BlendShapeCount = 3;
    m_mesh->SetBlendShapeWeight(2, 50);
    EXPECT_FLOAT_EQ(m_mesh->GetBlendShapeWeight(2), 50);
}

TEST_F(SkinnedMeshRendererTest, IsFoundAsAMeshRenderer) {
    EXPECT_EQ(m_mesh->gameObject()->GetComponent<MeshRenderer>(), m_mesh);
}

}  // namespace
}  // namespace Zandrel
