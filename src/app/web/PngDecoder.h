#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// Reads PNG pictures of 8 bits a channel (grey, grey with alpha, RGB, RGBA, palette; not
// interlaced) into RGBA bytes, with no library: where the page is built there is no PNG library
// to link, and the browser's own decoder cannot answer at once.
class PngDecoder {
public:
    struct Picture {
        int Width = 0;
        int Height = 0;
        // R, G, B, A for each pixel, row 0 at the top.
        std::vector<uint8_t> Rgba;
    };

    // False, with the reason, when the bytes are not such a picture, are broken, or are larger
    // than maxSide on a side.
    static bool Decode(std::string_view bytes, int maxSide, Picture& picture, std::string& error);
};

}  // namespace Zandrel
