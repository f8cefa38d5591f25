/*
 * Writes small framebuffers with WritePng and checks both outcomes: the pixels come back unchanged
 * through ReadPng, and a failure names its path. The fixture gives each test its own directory and
 * removes it afterwards.
 */
#include "app/render/Screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/render/PngReader.h"

namespace Zandrel {
namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("zandrel-png-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(ScreenshotTest, ReadsBackTheSamePixels) {
    // Uneven sizes and every channel different, so a swapped axis or channel shows.
    Framebuffer frame(7, 5);
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // No channel leaves 0 to 255, so none spills into the next byte: g ends at 4 * 50 =
            // 200 and b at 255 - 6 * 4 = 231.
            uint32_t r = x * 30, g = y * 50, b = 255 - x * y, a = 255 - y;
            frame.SetPixel(x, y, r | g << 8 | b << 16 | a << 24);
        }
    }
    std::string error;
    ASSERT_TRUE(WritePng(frame, m_dir / "frame.png", error)) << error;
    TestSupport::PngImage image = TestSupport::ReadPng(m_dir / "frame.png");
    ASSERT_EQ(image.Width, 7);
    ASSERT_EQ(image.Height, 5);
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const uint8_t* p = image.At(x, y);
            // Without the cast, an alpha of 128 or more would be shifted into the sign bit of an
            // int.
            uint32_t read = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
            EXPECT_EQ(read, frame.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(ScreenshotTest, NamesTheFileItCannotWrite) {
    Framebuffer frame(2, 2);
    // The parent directory is not created, so the file cannot be opened.
    std::filesystem::path file = m_dir / "missing" / "frame.png";
    std::string error;
    EXPECT_FALSE(WritePng(frame, file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace Zandrel
