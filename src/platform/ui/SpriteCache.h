#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace Zandrel {

class ResourceRoot;

// The UI sprites by name: "shop/hat/5001" is the asset
// "Assets/GameMain/UI/UISprites/shop/hat/5001.png". Each is read and decoded once; a sprite
// that cannot be read is remembered as missing, so it is not tried again every frame.
class SpriteCache {
public:
    // Without resources every sprite is missing.
    explicit SpriteCache(const ResourceRoot* resources) : m_resources(resources) {}

    // nullptr, with the reason naming the file, when it cannot be read.
    std::shared_ptr<const Sprite> Get(std::string_view name, std::string& error);
    // Inline sprite N of texts ("<sprite=2>") is the sprite "TextSprites/N". Logs the reason
    // the first time one cannot be read.
    std::shared_ptr<const Sprite> GetInline(int index);

private:
    struct Entry {
        std::shared_ptr<const Sprite> Loaded;
        std::string Error;
    };

    const Entry& Load(std::string_view name);

    const ResourceRoot* m_resources;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::map<int, std::shared_ptr<const Sprite>> m_inline;
};

}  // namespace Zandrel
