/*
 * Checks that a material's named floats and colours are kept apart, that the last write wins, and
 * that the unnamed main colour is the one stored as "_Color".
 */
#include "platform/engine/Material.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

TEST(MaterialTest, KeepsNamedPropertiesAndTheMainColour) {
    Material material;
    EXPECT_EQ(material.GetColor(), Color::White());
    // White is only what an unset main colour reads as; nothing is held under "_Color" until
    // SetColor runs, after which both ways of reading it agree.
    EXPECT_FALSE(material.HasColor("_Color"));
    material.SetColor(Color{1, 0, 0, 1});
    material.SetColor("_EmissionColor", Color{0, 0, 1, 1});
    material.SetFloat("_Glossiness", 0.5f);
    material.SetFloat("_Glossiness", 0.75f);

    EXPECT_EQ(material.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material.GetColor("_Color", Color::White()), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material.GetColor("_EmissionColor", Color::White()), (Color{0, 0, 1, 1}));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(material.GetFloat("_Missing", -1), -1);
    EXPECT_EQ(material.GetColor("_Missing", Color{0, 0, 0, 0}), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(material.HasFloat("_Glossiness"));
    EXPECT_FALSE(material.HasFloat("_EmissionColor")) << "floats and colours are apart";
}

}  // namespace
}  // namespace Zandrel
