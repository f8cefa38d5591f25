/*
 * Loads fonts through a small list asset and keeps them by name. LoadFont reads the list,
 * FindListedFile picks the first entry that exists, and the bytes of that file become a FontAsset.
 * A step that fails returns early with the reason in error, before the map is touched.
 */
#include "platform/framework/FontManager.h"

#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/framework/AssetUtility.h"
#include "platform/framework/FileUtility.h"
#include "platform/framework/Format.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/text/FontAsset.h"

namespace Zandrel {

namespace {

// The line without its end and the blanks around it.
std::string Trimmed(std::string line) {
    const char* blanks = " \t\r";
    size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // At least one character is not blank here, so the second search succeeds too. For " a b "
    // first is 1 and the last is 3, which gives 3 characters, "a b".
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// Only a reference is kept, so the ResourceRoot must outlive this manager.
FontManager::FontManager(const ResourceRoot& resources) : m_resources(resources) {}

// Defined here because the header only declares FontAsset, and unique_ptr needs the complete type
// to delete it.
FontManager::~FontManager() = default;

std::string FontManager::FindListedFile(const std::string& asset, const std::string& list,
                                        std::string& error) const {
    std::istringstream lines(list);
    // Keeps the slash: "Fonts/A.font" gives "Fonts/". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder = asset.substr(0, asset.rfind('/') + 1);
    std::string line;
    std::string tried;
    while (std::getline(lines, line)) {
        line = Trimmed(std::move(line));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::filesystem::path file = line;
        if (!file.is_absolute()) {
            // A relative name that cannot be resolved ends the whole search; a file that is merely
            // absent moves it on to the next line.
            std::optional<std::filesystem::path> beside = m_resources.Resolve(folder + line, error);
            if (!beside) {
                return {};
            }
            file = *beside;
        }
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            return file.string();
        }
        tried += Format("{0}'{1}'", tried.empty() ? "" : ", ", file.string());
    }
    error = tried.empty() ? Format("'{0}' lists no font file", asset)
                          : Format("none of the files '{0}' lists exists: {1}", asset, tried);
    return {};
}

bool FontManager::LoadFont(std::string_view name, std::string& error) {
    std::string asset = AssetUtility::GetFontAsset(name);
    std::string list;
    if (!m_resources.ReadText(asset, list, error)) {
        return false;
    }
    std::string file = FindListedFile(asset, list, error);
    if (file.empty()) {
        return false;
    }
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(file, bytes, reason)) {
        error = Format("Can not read '{0}': {1}.", file, reason);
        return false;
    }
    std::unique_ptr<FontAsset> font =
        FontAsset::FromBytes(std::string(name), file, std::move(bytes), error);
    if (!font) {
        return false;
    }
    // Replacing an entry destroys the former font, so pointers GetFont gave out for this name must
    // not be used after a reload.
    m_fonts[std::string(name)] = std::move(font);
    return true;
}

FontAsset* FontManager::GetFont(std::string_view name) const {
    auto found = m_fonts.find(name);
    return found == m_fonts.end() ? nullptr : found->second.get();
}

void FontManager::ClearGlyphCaches() {
    for (auto& [name, font] : m_fonts) {
        font->ClearGlyphCache();
    }
}

}  // namespace Zandrel
