#include "platform/ui/SpriteCache.h"

#include <map>
#include <string>

#include "platform/framework/AssetUtility.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"

namespace Zandrel {

namespace {

// Decoding is most of what reading a sprite costs. The program keeps every picture it has
// decoded, by name and file bytes, so that later sessions (a level played again from a fresh
// start, the next test) showing the same files share them instead of decoding them again.
std::shared_ptr<const Sprite> Decoded(std::string_view name, const std::string& bytes,
                                      std::string& error) {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> decoded;
    std::string key = std::string(name) + '\n' + bytes;
    if (auto found = decoded.find(key); found != decoded.end()) {
        return found->second;
    }
    std::shared_ptr<const Sprite> sprite = Sprite::FromPng(bytes, std::string(name), error);
    if (sprite) {
        decoded.emplace(std::move(key), sprite);
    }
    return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteCache::Get(std::string_view name, std::string& error) {
    const Entry& entry = Load(name);
    error = entry.Error;
    return entry.Loaded;
}

std::shared_ptr<const Sprite> SpriteCache::GetInline(int index) {
    auto found = m_inline.find(index);
    if (found != m_inline.end()) {
        return found->second;
    }
    std::string error;
    std::shared_ptr<const Sprite> sprite = Get(Format("TextSprites/{0}", index), error);
    if (!sprite) {
        Log::Warning("inline sprite {0}: {1}", index, error);
    }
    m_inline.emplace(index, sprite);
    return sprite;
}

const SpriteCache::Entry& SpriteCache::Load(std::string_view name) {
    auto found = m_entries.find(name);
    if (found != m_entries.end()) {
        return found->second;
    }
    Entry& entry = m_entries[std::string(name)];
    std::string asset = AssetUtility::GetUISpriteAsset(name);
    std::string why;
    if (!ResourceRoot::IsSafeAssetName(name, why)) {
        entry.Error = Format("sprite '{0}' is not a usable name: {1}", name, why);
        return entry;
    }
    if (m_resources == nullptr) {
        entry.Error = Format("{0}: no assets to read sprites from", asset);
        return entry;
    }
    std::string bytes;
    if (!m_resources->ReadText(asset, bytes, why)) {
        entry.Error = why;
        return entry;
    }
    entry.Loaded = Decoded(name, bytes, why);
    if (!entry.Loaded) {
        entry.Error = Format("{0}: {1}", asset, why);
    }
    return entry;
}

}  // namespace Zandrel
