/*
 * Checks that text is drawn within the box it measures, with a loaded font and with the built-in
 * bitmap font. DrawAndCount draws on a clear frame and sorts the changed pixels by the box that
 * TextWidth and LineHeight give. A FontText is made either from a loaded asset or from a font
 * name, and the last test follows a named one as the font is loaded and later destroyed.
 */
#include "app/render/FontText.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "flow/GameComponents.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/text/FontAsset.h"

namespace Zandrel {
namespace {

constexpr const char* FontName = "LiberationSans SDF";
constexpr Color Background{0, 0, 0, 1};
// The text starts away from the frame's corner, so ink that spills to the left or above still
// lands on the frame and is counted as outside.
constexpr int Left = 20;
constexpr int Top = 16;

struct Ink {
    int Inside = 0;
    int Outside = 0;
};

// Draws the text on a clear frame and sorts the changed pixels by its measured box.
Ink DrawAndCount(FontText& font, std::string_view text, int pixelSize) {
    Framebuffer frame(400, 120);
    frame.Clear(Background);
    // The packed background is read back from the frame, so the comparison does not depend on how
    // colours are packed.
    uint32_t clear = frame.Pixel(0, 0);
    font.Draw(frame, text, Left, Top, pixelSize, Color::White());
    int right = Left + font.TextWidth(text, pixelSize);
    int bottom = Top + font.LineHeight(pixelSize);
    Ink ink;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (frame.Pixel(x, y) != clear) {
                bool inside = x >= Left && x < right && y >= Top && y < bottom;
                ++(inside ? ink.Inside : ink.Outside);
            }
        }
    }
    return ink;
}

// The shipped font, loaded as the game loads it.
class FontTextTest : public ::testing::Test {
protected:
    FontAsset& Asset() {
        // Throws because the gtest ASSERT macros return nothing and cannot be used in a function
        // that returns a reference. This runs while the fixture is being built, and gtest reports
        // the exception as a failure.
        std::string error;
        if (!m_fonts.LoadFont(FontName, error)) {
            throw std::runtime_error(error);
        }
        return *m_fonts.GetFont(FontName);
    }

    // The order of these three members matters: they are initialised from top to bottom, and
    // Asset() uses m_fonts while m_font is being made.
    ResourceRoot m_resources{std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets"};
    FontManager m_fonts{m_resources};
    FontText m_font{Asset()};
};

TEST_F(FontTextTest, TextDrawsOnlyInsideItsMeasuredBox) {
    // Descenders, a negative left bearing, accents and a glyph the font lacks.
    for (const char* text :
         {"GameForm", "jumpy Quay", "\xC3\x89lan \xC3\xA7\xC3\xB1", "\xE2\x98\x83"}) {
        for (int pixelSize : {12, 24, 40}) {
            SCOPED_TRACE(testing::Message() << text << " at " << pixelSize);
            Ink ink = DrawAndCount(m_font, text, pixelSize);
            // The least amount of ink grows with the size, so a blank or nearly blank drawing
            // cannot pass just by staying inside the box.
            EXPECT_GT(ink.Inside, pixelSize);
            EXPECT_EQ(ink.Outside, 0);
        }
    }
}

TEST_F(FontTextTest, CachedGlyphsDrawTheSameAsFreshOnes) {
    FontManager other(m_resources);
    std::string error;
    ASSERT_TRUE(other.LoadFont(FontName, error)) << error;
    FontText fresh(*other.GetFont(FontName));
    Framebuffer first(200, 60), second(200, 60);
    first.Clear(Background);
    second.Clear(Background);
    m_font.Draw(first, "Mixed Case", 4, 4, 20, Color::White());
    m_font.Draw(first, "Mixed Case", 4, 4, 30, Color::White());
    m_font.Draw(first, "Mixed Case", 4, 4, 20, {1, 0.5f, 0, 0.5f});
    fresh.Draw(second, "Mixed Case", 4, 4, 20, Color::White());
    fresh.Draw(second, "Mixed Case", 4, 4, 30, Color::White());
    fresh.Draw(second, "Mixed Case", 4, 4, 20, {1, 0.5f, 0, 0.5f});
    for (int y = 0; y < first.Height(); ++y) {
        for (int x = 0; x < first.Width(); ++x) {
            // Stops at the first differing pixel instead of reporting up to 12000 of them.
            ASSERT_EQ(first.Pixel(x, y), second.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(FontTextTest, WiderStringsMeasureWider) {
    struct Case {
        const char* Narrow;
        const char* Wide;
    };
    // The second pair has equal lengths, so it passes only if glyphs have widths of their own. The
    // third needs "a" to be wider than an empty text.
    for (Case c : {Case{"Game", "GameForm"}, Case{"iiii", "WWWW"}, Case{"", "a"},
                   Case{"GameForm", "GameForm GameForm"}}) {
        SCOPED_TRACE(c.Wide);
        EXPECT_LT(m_font.TextWidth(c.Narrow, 24), m_font.TextWidth(c.Wide, 24));
    }
    EXPECT_LT(m_font.TextWidth("GameForm", 12), m_font.TextWidth("GameForm", 24));
    EXPECT_LT(m_font.LineHeight(12), m_font.LineHeight(24));
}

TEST(FontTextFallbackTest, WithoutALoadedFontTheBitmapFontDraws) {
    FontText font(FontName);
    EXPECT_FALSE(font.HasFace());
    Ink ink = DrawAndCount(font, "GameForm", 24);
    EXPECT_GT(ink.Inside, 0);
    EXPECT_EQ(ink.Outside, 0);
    EXPECT_LT(font.TextWidth("Game", 24), font.TextWidth("GameForm", 24));
}

// A text drawn before the game loads its font, and after.
class FontTextByNameTest : public TestSupport::GameDataFixture {};

// The same FontText is asked before the load, after it and after the teardown, and its answers
// change without it being told. It must therefore look the font up by name rather than keep what
// it found when made.
TEST_F(FontTextByNameTest, DrawsWithTheFontTheGameLoadedUnderThatName) {
    CopyShippedAssets();
    CreateHub();
    FontText font(FontName);
    EXPECT_FALSE(font.HasFace());
    // Measured before the load, while the bitmap font still answers, to compare with the loaded
    // font's width below.
    int bitmapWidth = font.TextWidth("GameForm", 24);
    std::string error;
    ASSERT_TRUE(GameEntry::Font().LoadFont(FontName, error)) << error;
    EXPECT_TRUE(font.HasFace());
    EXPECT_NE(font.TextWidth("GameForm", 24), bitmapWidth);
    // Nothing has been drawn here, so measuring alone must have put glyphs in the loaded font's
    // cache.
    EXPECT_GT(GameEntry::Font().GetFont(FontName)->CachedGlyphCount(), 0u) << "its glyph cache";
    GameComponents::Destroy();
    EXPECT_FALSE(font.HasFace());
}

}  // namespace
}  // namespace Zandrel
