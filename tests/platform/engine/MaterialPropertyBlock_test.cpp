/*
 * Checks that materials and property blocks keep floats, colours and textures by name in separate
 * sets, and that a name never set gives back a fallback. The last test hands a block to a
 * renderer, which must keep its own copy and leave its material's values as they were.
 */
#include "platform/engine/MaterialPropertyBlock.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"

namespace Zandrel {
namespace {

TEST(MaterialTextureTest, KeepsTheLatestAssetPerProperty) {
    Material material;
    // An unset texture reads as an empty string, so HasTexture is asked as well.
    EXPECT_FALSE(material.HasTexture("_MainTex"));
    EXPECT_EQ(material.GetTexture("_MainTex"), "");
    material.SetTexture("_MainTex", "Assets/GameMain/Textures/Skin1.png");
    material.SetTexture("_MainTex", "Assets/GameMain/Textures/Skin2.png");
    material.SetTexture("_Mask", "Assets/GameMain/Textures/Mask.png");
    EXPECT_EQ(material.GetTexture("_MainTex"), "Assets/GameMain/Textures/Skin2.png");
    EXPECT_EQ(material.GetTexture("_Mask"), "Assets/GameMain/Textures/Mask.png");
    EXPECT_FALSE(material.HasColor("_MainTex"));
}

TEST(MaterialPropertyBlockTest, HoldsFloatsColoursAndTexturesWithFallbacks) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FLOAT_EQ(block.GetFloat("_DissolveValue", 0.5f), 0.5f);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(block.GetColor("_Color", Color{0, 0, 0, 1}), (Color{0, 0, 0, 1}));

    block.SetFloat("_DissolveValue", 0.25f);
    block.SetColor("_Color", Color{1, 0, 0, 0.5f});
    block.SetTexture("_MainTex", "Assets/GameMain/Textures/Skin.png");
    EXPECT_FALSE(block.IsEmpty());
    EXPECT_FLOAT_EQ(block.GetFloat("_DissolveValue"), 0.25f);
    EXPECT_EQ(block.GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(block.GetTexture("_MainTex"), "Assets/GameMain/Textures/Skin.png");
    EXPECT_FALSE(block.HasFloat("_Color"));

    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasTexture("_MainTex"));
}

TEST(MaterialPropertyBlockTest, RendererKeepsACopyBesideItsMaterial) {
    Engine engine;
    auto* renderer = engine.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    renderer->Material.SetFloat("_DissolveValue", 0);
    MaterialPropertyBlock block;
    block.SetFloat("_DissolveValue", 1);
    renderer->SetPropertyBlock(block);
    // The caller's block changes after it was handed over; the renderer must still read 1.
    block.SetFloat("_DissolveValue", 0.5f);

    EXPECT_FLOAT_EQ(renderer->GetPropertyBlock().GetFloat("_DissolveValue"), 1);
    // The fallback of -1 differs from the stored 0, so a lost property could not pass for a kept
    // one.
    EXPECT_FLOAT_EQ(renderer->Material.GetFloat("_DissolveValue", -1), 0);
}

}  // namespace
}  // namespace Zandrel
