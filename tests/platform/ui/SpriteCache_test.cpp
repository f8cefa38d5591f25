/*
 * Checks the loading of PNG sprites by name, the keeping of loaded ones and the reasons given for
 * failures. The fixture builds a small assets folder in the temporary directory, WritePng puts
 * pictures there, and a SpriteCache reads them through a ResourceRoot set to that folder. The last
 * test needs no files and gives encoded bytes straight to Sprite::FromPng.
 */
#include "platform/ui/SpriteCache.h"

#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/ResourceRoot.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

// Sprites in an assets folder of their own.
class SpriteCacheTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs that run at the same time out of each
    // other's files.
    SpriteCacheTest()
        : m_dir(fs::temp_directory_path() / ("zandrel-sprites-" + std::to_string(::getpid()))),
          m_sprites(m_dir / "GameMain/UI/UISprites") {
        fs::create_directories(m_sprites / "TextSprites");
    }
    ~SpriteCacheTest() override { fs::remove_all(m_dir); }

    // A width x 1 picture of one colour (bytes R, G, B, A).
    void WritePng(const std::string& name, int width, std::vector<uint8_t> rgba) {
        png_image image{};
        // libpng rejects an image structure whose version is not set.
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = 1;
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels;
        for (int x = 0; x < width; ++x) {
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        }
        fs::path file = m_sprites / (name + ".png");
        // A row stride of 0 lets libpng work it out from the width. A failed ASSERT leaves only
        // this helper, so the calling test still goes on.
        ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr));
    }

    fs::path m_dir;
    fs::path m_sprites;
};

TEST_F(SpriteCacheTest, ReadsASpriteOnceByItsName) {
    WritePng("bar", 3, {0x10, 0x20, 0x30, 0xFF});
    ResourceRoot resources(m_dir);
    SpriteCache cache(&resources);
    std::string error;
    std::shared_ptr<const Sprite> sprite = cache.Get("bar", error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->Width, 3);
    EXPECT_EQ(sprite->Height, 1);
    // A pixel is packed with alpha in the highest byte and red in the lowest, so the bytes 10 20
    // 30 FF read as FF302010. Column 2 is the last of the three.
    EXPECT_EQ(sprite->At(2, 0), 0xFF302010u);
    // With the file gone, only the kept sprite can answer, and it has to be the same object.
    fs::remove(m_sprites / "bar.png");
    EXPECT_EQ(cache.Get("bar", error), sprite) << "kept, not read again";
}

TEST_F(SpriteCacheTest, WhatCannotBeReadIsMissingWithTheReason) {
    std::ofstream(m_sprites / "broken.png") << "not a picture";
    ResourceRoot resources(m_dir);
    SpriteCache cache(&resources);
    std::string error;
    EXPECT_EQ(cache.Get("broken", error), nullptr);
    // The message names the picture by its path under Assets, not by the temporary folder.
    EXPECT_NE(error.find("Assets/GameMain/UI/UISprites/broken.png: not a PNG picture"),
              std::string::npos)
        << error;
    EXPECT_EQ(cache.Get("none", error), nullptr);
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
    // Refused because of the name itself, so the reason differs from that for a missing file.
    EXPECT_EQ(cache.Get("../outside", error), nullptr);
    EXPECT_NE(error.find("not a usable name"), std::string::npos) << error;
    // Without a resource root, a lookup gives null like other failures.
    EXPECT_EQ(SpriteCache(nullptr).Get("bar", error), nullptr);
}

TEST_F(SpriteCacheTest, InlineSpritesAreNumberedTextSprites) {
    // The number passed to GetInline is the file's name within TextSprites.
    WritePng("TextSprites/2", 2, {0, 0, 0xFF, 0xFF});
    ResourceRoot resources(m_dir);
    SpriteCache cache(&resources);
    ASSERT_NE(cache.GetInline(2), nullptr);
    EXPECT_EQ(cache.GetInline(2)->Width, 2);
    TestSupport::LogCapture log;
    EXPECT_EQ(cache.GetInline(3), nullptr);
    // The second lookup fails again but logs nothing more, so repeated use of a missing sprite
    // does not fill the log.
    EXPECT_EQ(cache.GetInline(3), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "told once";
}

TEST(SpriteTest, RefusesPicturesLargerThanAnyScreenNeeds) {
    // The header of a 5000 x 1 PNG, which is as far as the reader gets.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 5000;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    // One grey byte per pixel, so the single row takes 5000 bytes.
    std::vector<uint8_t> pixels(5000, 0);
    png_alloc_size_t size = 0;
    // Called without a buffer, libpng only reports the size it needs; the second call then writes
    // into a string of that size.
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::string bytes(size, '\0');
    ASSERT_TRUE(
        png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    std::string error;
    EXPECT_EQ(Sprite::FromPng(bytes, "wide", error), nullptr);
    EXPECT_EQ(error, "the picture is 5000 x 1 pixels; at most 4096 on a side");
}

}  // namespace
}  // namespace Zandrel
