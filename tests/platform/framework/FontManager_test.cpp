/*
 * Loads fonts through FontManager from two kinds of assets folder: the one in the source tree and
 * scratch folders whose contents a test writes. A font name leads to a list, "<name>.font" in
 * GameMain/Fonts, and its lines name candidate font files. The tests on the source tree check
 * lookup by name and the glyph caches, while the scratch ones check which file gets loaded and
 * what the error says. Lists must be written before LoadError, which builds a new manager over the
 * folder.
 */
#include "platform/framework/FontManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/framework/ResourceRoot.h"
#include "platform/text/FontAsset.h"
#include "support/TestScratchDir.h"

namespace Zandrel {
namespace {

constexpr const char* FontName = "LiberationSans SDF";

std::filesystem::path ShippedAssets() {
    return std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets";
}

TEST(FontManagerTest, TheShippedFontLoadsByItsName) {
    ResourceRoot resources(ShippedAssets());
    FontManager fonts(resources);
    // GetFont only looks up what is loaded; it gives null until LoadFont has succeeded for that
    // name.
    EXPECT_EQ(fonts.GetFont(FontName), nullptr);
    std::string error;
    ASSERT_TRUE(fonts.LoadFont(FontName, error)) << error;
    FontAsset* font = fonts.GetFont(FontName);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), FontName);
    EXPECT_EQ(std::filesystem::path(font->File()).filename(), "LiberationSans-Regular.ttf");
    EXPECT_EQ(fonts.GetFont("Other SDF"), nullptr);
}

TEST(FontManagerTest, ClearingTheGlyphCachesEmptiesThemAndGlyphsAreMadeAgain) {
    ResourceRoot resources(ShippedAssets());
    FontManager fonts(resources);
    std::string error;
    ASSERT_TRUE(fonts.LoadFont(FontName, error)) << error;
    FontAsset& font = *fonts.GetFont(FontName);
    // The width is copied out, so the later comparison does not depend on a cached glyph that the
    // clearing drops.
    const int width = font.GlyphOf(24, U'W').Width;
    font.GlyphOf(24, U'a');
    font.GlyphOf(12, U'a');
    // The size is part of what tells glyphs apart: W at 24, a at 24 and a at 12 make three.
    EXPECT_EQ(font.CachedGlyphCount(), 3u);

    fonts.ClearGlyphCaches();
    EXPECT_EQ(font.CachedGlyphCount(), 0u);
    // The font reference is still used after the clearing, since only the glyphs go and the font
    // stays loaded.
    EXPECT_EQ(font.GlyphOf(24, U'W').Width, width);
    EXPECT_EQ(font.CachedGlyphCount(), 1u);
}

// Assets of a test's own, whose font list and files it writes.
class BrokenFontTest : public ::testing::Test {
protected:
    // The folder has to exist before Write, because an ofstream does not create folders and would
    // fail without a word.
    void SetUp() override { std::filesystem::create_directories(Fonts()); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path Fonts() const { return m_dir / "GameMain" / "Fonts"; }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Fonts() / file, std::ios::binary) << text;
    }
    // Loads the font; empty when it loaded, else the error.
    std::string LoadError() const {
        // Both objects are local, so each call starts with no font loaded and a null after a
        // failure shows that nothing half-loaded was kept.
        ResourceRoot resources(m_dir);
        FontManager fonts(resources);
        std::string error;
        if (fonts.LoadFont(FontName, error)) {
            EXPECT_NE(fonts.GetFont(FontName), nullptr);
            return {};
        }
        EXPECT_EQ(fonts.GetFont(FontName), nullptr);
        return error;
    }

    std::filesystem::path m_dir = TestSupport::TestScratchDir("fonts");
};

struct BrokenCase {
    std::string Name;
    // The list; absent when empty.
    std::string List;
    // The file beside it, "font.ttf"; absent when empty.
    std::string Font;
    // What the error must hold; "{dir}" is the fonts folder.
    std::string Named;
};

class BrokenFontCaseTest : public BrokenFontTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFontCaseTest, IsReportedWithTheFileItConcerns) {
    const BrokenCase& c = GetParam();
    if (!c.List.empty()) {
        Write(std::string(FontName) + ".font", c.List);
    }
    if (!c.Font.empty()) {
        Write("font.ttf", c.Font);
    }
    std::string named = c.Named;
    // Replaces the five characters of the first "{dir}" only, so a case can use the placeholder
    // once. The folder is not known when the cases are built.
    if (size_t at = named.find("{dir}"); at != std::string::npos) {
        named.replace(at, 5, Fonts().string());
    }
    std::string error = LoadError();
    EXPECT_NE(error.find(named), std::string::npos) << error;
}

// The cases run from the list inward: no list, no entries, missing entries, an entry that climbs
// out of the assets, and files that are no usable font. The truncated one gives its length of 6
// because its bytes begin with a NUL; as a plain C string it would be empty and no file would be
// written.
INSTANTIATE_TEST_SUITE_P(
    Fonts, BrokenFontCaseTest,
    ::testing::Values(
        BrokenCase{"NoList", "", "", "{dir}/LiberationSans SDF.font"},
        BrokenCase{"ListsNothing", "# only a comment\n\n", "", "lists no font file"},
        BrokenCase{"ListedFilesMissing", "gone.ttf\n/nonexistent/fonts/gone.ttf\n", "",
                   "'{dir}/gone.ttf', '/nonexistent/fonts/gone.ttf'"},
        BrokenCase{"ListedOutsideTheAssets", "../../secret.ttf\n", "", "Refused asset name"},
        BrokenCase{"NotAFont", "font.ttf\n", "just some text", "'{dir}/font.ttf' is not a"},
        BrokenCase{"Truncated", "font.ttf\n", std::string("\x00\x01\x00\x00\x00\x0c", 6),
                   "'{dir}/font.ttf' is a broken font"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(BrokenFontTest, TheFirstListedFileThatExistsIsLoaded) {
    std::ifstream shipped(ShippedAssets() / "GameMain" / "Fonts" / "LiberationSans SDF.font");
    // The shipped list's system paths, after a file beside it that is not there.
    std::string list = "missing.ttf\n";
    for (std::string line; std::getline(shipped, line);) {
        // Relative entries are left out because they would be looked up in the scratch folder,
        // which has no font files. The test therefore needs at least one of the listed system
        // fonts on the machine.
        if (line.starts_with("/")) {
            list += line + "\n";
        }
    }
    Write(std::string(FontName) + ".font", list);
    EXPECT_EQ(LoadError(), "");
}

}  // namespace
}  // namespace Zandrel
