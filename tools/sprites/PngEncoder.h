#pragma once

#include <string>

#include "tools/sprites/SpriteCanvas.h"

namespace Zandrel {

// The canvas as the bytes of an 8-bit RGBA PNG file.
class PngEncoder {
public:
    // Empty, with the reason, when libpng refuses.
    static std::string Encode(const SpriteCanvas& canvas, std::string& error);
};

}  // namespace Zandrel
