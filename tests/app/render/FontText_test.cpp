#include "app/render/FontText.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace Zandrel {
namespace {

constexpr const char* FontName = "LiberationSans SDF";
constexpr Color Background{0, 0, 0, 1};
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

class FontTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_font.HasFace()) << "fonts-liberation not installed"; }

    FontText m_font{FontName};
};

TEST_F(FontTextTest, TextDrawsOnlyInsideItsMeasuredBox) {
    // Descenders, a negative left bearing, accents and a glyph the font lacks.
    for (const char* text :
         {"GameForm", "jumpy Quay", "\xC3\x89lan \xC3\xA7\xC3\xB1", "\xE2\x98\x83"}) {
        for (int pixelSize : {12, 24, 40}) {
            SCOPED_TRACE(testing::Message() << text << " at " << pixelSize);
            Ink ink = DrawAndCount(m_font, text, pixelSize);
            EXPECT_GT(ink.Inside, pixelSize);
            EXPECT_EQ(ink.Outside, 0);
        }
    }
}

TEST_F(FontTextTest, CachedGlyphsDrawTheSameAsFreshOnes) {
    FontText fresh(FontName);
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
            ASSERT_EQ(first.Pixel(x, y), second.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(FontTextTest, WiderStringsMeasureWider) {
    struct Case {
        const char* Narrow;
        const char* Wide;
    };
    for (Case c : {Case{"Game", "GameForm"}, Case{"iiii", "WWWW"}, Case{"", "a"},
                   Case{"GameForm", "GameForm GameForm"}}) {
        SCOPED_TRACE(c.Wide);
        EXPECT_LT(m_font.TextWidth(c.Narrow, 24), m_font.TextWidth(c.Wide, 24));
    }
    EXPECT_LT(m_font.TextWidth("GameForm", 12), m_font.TextWidth("GameForm", 24));
    EXPECT_LT(m_font.LineHeight(12), m_font.LineHeight(24));
}

TEST(FontTextFallbackTest, AMissingFontFileFallsBackToTheBitmapFont) {
    TestSupport::LogCapture log;
    FontText font(FontName, "/nonexistent/fonts/LiberationSans-Regular.ttf");
    EXPECT_FALSE(font.HasFace());
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, FontName));

    Ink ink = DrawAndCount(font, "GameForm", 24);
    EXPECT_GT(ink.Inside, 0);
    EXPECT_EQ(ink.Outside, 0);
    EXPECT_LT(font.TextWidth("Game", 24), font.TextWidth("GameForm", 24));
}

TEST(FontTextFallbackTest, OnlyKnownFontsAreLookedUp) {
    EXPECT_EQ(FontText::FindFile("NoSuchFont SDF"), "");
    TestSupport::LogCapture log;
    FontText font("NoSuchFont SDF");
    EXPECT_FALSE(font.HasFace());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchFont SDF"));
}

}  // namespace
}  // namespace Zandrel
