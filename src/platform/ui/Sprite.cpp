/*
 * Turns the bytes of a PNG into a Sprite in libpng's two steps, reading the header first so that
 * the size is checked before pixel memory is set aside.
 */
#include "platform/ui/Sprite.h"

#include <png.h>

#include "platform/framework/Format.h"

namespace Zandrel {

std::shared_ptr<Sprite> Sprite::FromPng(std::string_view bytes, std::string name,
                                        std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = Format("not a PNG picture ({0})", image.message);
        return nullptr;
    }
    // With both sides at most 4096, the pixel buffer below stays within 4096 x 4096 x 4 bytes, 64
    // MiB.
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        error = Format("the picture is {0} x {1} pixels; at most {2} on a side", image.width,
                       image.height, MaxSide);
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Width = static_cast<int>(image.width);
    sprite->Height = static_cast<int>(image.height);
    sprite->Pixels.resize(static_cast<size_t>(sprite->Width) * sprite->Height);
    // Row stride 0 means rows packed without padding, which At's y * Width + x relies on.
    if (!png_image_finish_read(&image, nullptr, sprite->Pixels.data(), 0, nullptr)) {
        error = Format("the PNG picture is broken ({0})", image.message);
        png_image_free(&image);
        return nullptr;
    }
    return sprite;
}

}  // namespace Zandrel
