#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Zandrel {

class FontAsset;
class ResourceRoot;

// The text fonts by name, and their glyph caches. A font's asset
// ("Assets/GameMain/Fonts/{name}.font") lists the files that may hold it, one a line; the first
// that exists is read whole and kept. A name that is not an absolute path is a file beside the
// asset, so a packaged build can carry the font with the other assets.
class FontManager {
public:
    explicit FontManager(const ResourceRoot& resources);
    ~FontManager();

    // On failure the error names the file and the reason, and a font loaded earlier under that
    // name is kept.
    bool LoadFont(std::string_view name, std::string& error);
    // nullptr when no font of that name loaded.
    FontAsset* GetFont(std::string_view name) const;
    // Every font's rasterised glyphs, in name order.
    void ClearGlyphCaches();

private:
    // The listed file that exists, as a path to read; empty, and error, when none does.
    std::string FindListedFile(const std::string& asset, const std::string& list,
                               std::string& error) const;

    const ResourceRoot& m_resources;
    std::map<std::string, std::unique_ptr<FontAsset>, std::less<>> m_fonts;
};

}  // namespace Zandrel
