#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// A decoded UI picture. Pixels are packed 0xAABBGGRR (bytes R, G, B, A in memory), row 0 at the
// top, so a renderer can blend them without converting.
struct Sprite {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }

    // Far beyond any UI picture of a 720 x 1280 screen; larger ones are refused as broken.
    static constexpr int MaxSide = 4096;

    // A PNG file's bytes decoded; nullptr, with the reason, when they are not a PNG or are
    // larger than MaxSide on a side.
    static std::shared_ptr<Sprite> FromPng(std::string_view bytes, std::string name,
                                           std::string& error);
};

}  // namespace Zandrel
