/*
 * Turns an asset name into a path by checking its text and joining what follows the prefix to the
 * assets folder. ReadText and Exists both go through Resolve, so a name refused for one is refused
 * for the other.
 */
#include "platform/framework/ResourceRoot.h"

#include "platform/framework/FileUtility.h"
#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

constexpr std::string_view AssetPrefix = "Assets/";

}  // namespace

ResourceRoot::ResourceRoot(std::filesystem::path assetsDir) : m_assetsDir(std::move(assetsDir)) {}

bool ResourceRoot::IsSafeAssetName(std::string_view part, std::string& why) {
    // Emptiness has to be tested first, because front() and back() further down are undefined on
    // an empty view.
    if (part.empty()) {
        why = "the name is empty";
    } else if (part.find('\0') != std::string_view::npos) {
        why = "the name holds a NUL";
    } else if (part.find('\\') != std::string_view::npos) {
        why = "the name holds a backslash";
    } else if (part.find("..") != std::string_view::npos) {
        // Two dots are refused anywhere, even within a segment, so "a..b" fails too.
        why = "the name holds \"..\"";
    } else if (part.front() == '/') {
        // With a leading slash, the join in Resolve would replace the assets folder instead of
        // adding to it.
        why = "the name is absolute";
    } else if (part.back() == '/' || part.find("//") != std::string_view::npos) {
        why = "the name has an empty segment";
    } else {
        return true;
    }
    return false;
}

std::optional<std::filesystem::path> ResourceRoot::Resolve(std::string_view assetName,
                                                           std::string& error) const {
    if (!assetName.starts_with(AssetPrefix)) {
        error = Format("Refused asset name '{0}': it does not start with '{1}'.", assetName,
                       AssetPrefix);
        return std::nullopt;
    }
    // "Assets/GameMain/a.txt" leaves "GameMain/a.txt"; a bare "Assets/" leaves nothing and is
    // refused as empty.
    std::string_view rest = assetName.substr(AssetPrefix.size());
    std::string why;
    if (!IsSafeAssetName(rest, why)) {
        error = Format("Refused asset name '{0}': {1}.", assetName, why);
        return std::nullopt;
    }
    return m_assetsDir / std::filesystem::path(rest);
}

bool ResourceRoot::ReadText(std::string_view assetName, std::string& text,
                            std::string& error) const {
    std::optional<std::filesystem::path> path = Resolve(assetName, error);
    if (!path) {
        return false;
    }
    // Read into a local, so the caller's text is untouched when reading fails.
    std::string content;
    std::string reason;
    if (!ReadWholeFile(*path, content, reason)) {
        error = Format("Can not read '{0}': {1}.", path->string(), reason);
        return false;
    }
    text = std::move(content);
    return true;
}

bool ResourceRoot::Exists(std::string_view assetName) const {
    std::string error;
    std::optional<std::filesystem::path> path = Resolve(assetName, error);
    // The error code overload keeps a failed lookup from throwing; it then counts as not existing,
    // as does a folder.
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

}  // namespace Zandrel
