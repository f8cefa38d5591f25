/*
 * Keeps the sprite folder and the drawing recipes in step in both directions: every recipe must
 * match its PNG, and every file in the folder must belong to a recipe. A last test sends a small
 * canvas through the encoder and the PNG reader, the path that the comparison of stored sprites
 * relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/framework/FileUtility.h"
#include "platform/ui/Sprite.h"
#include "tools/sprites/PngEncoder.h"
#include "tools/sprites/SpriteRegistry.h"

namespace Zandrel {
namespace {

const std::filesystem::path SpriteFolder =
    std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/UI/UISprites";

// Pixels, not bytes: another libpng may pack the same picture differently.
TEST(ShippedSpritesTest, EveryCommittedSpriteIsWhatTheToolDraws) {
    for (const SpriteRecipe& recipe : SpriteRegistry::All()) {
        SCOPED_TRACE(recipe.Name);
        std::string bytes;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(SpriteFolder / (recipe.Name + ".png"), bytes, error)) << error;
        std::shared_ptr<Sprite> committed = Sprite::FromPng(bytes, recipe.Name, error);
        ASSERT_NE(committed, nullptr) << error;
        SpriteCanvas drawn = recipe.Render();
        EXPECT_EQ(committed->Width, drawn.Width());
        EXPECT_EQ(committed->Height, drawn.Height());
        // Compared as a boolean so that a failure does not print every pixel.
        EXPECT_TRUE(committed->Pixels == drawn.Packed())
            << "differs from what it is drawn from; run scripts/generate_sprites.sh";
    }
}

TEST(ShippedSpritesTest, EverySpriteFileIsMadeByTheTool) {
    std::set<std::string> made;
    for (const SpriteRecipe& recipe : SpriteRegistry::All()) {
        // insert reports false in second for a name already present; two recipes with one name
        // would claim the same file.
        EXPECT_TRUE(made.insert(recipe.Name + ".png").second) << recipe.Name << " twice";
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SpriteFolder)) {
        if (entry.is_regular_file()) {
            // The path is taken relative to the folder with forward slashes, so a file in a
            // subfolder matches only a recipe whose name includes that subfolder.
            std::string name =
                std::filesystem::relative(entry.path(), SpriteFolder).generic_string();
            EXPECT_TRUE(made.contains(name)) << name << " is drawn by nothing";
        }
    }
}

TEST(ShippedSpritesTest, AnEncodedCanvasReadsBackAsItsPixels) {
    // Unequal sides would reveal swapped width and height, and the partly transparent colour puts
    // the alpha channel to the test as well.
    SpriteCanvas canvas(7, 5);
    canvas.Fill(Shapes::Circle({3.5f, 2.5f}, 2), Color{0.2f, 0.4f, 0.6f, 0.8f});
    std::string error;
    std::string bytes = PngEncoder::Encode(canvas, error);
    ASSERT_FALSE(bytes.empty()) << error;
    std::shared_ptr<Sprite> read = Sprite::FromPng(bytes, "circle", error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->Width, 7);
    EXPECT_EQ(read->Height, 5);
    EXPECT_TRUE(read->Pixels == canvas.Packed());
}

}  // namespace
}  // namespace Zandrel
