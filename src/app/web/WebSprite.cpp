// The page's way of reading UI pictures: the same Sprite as everywhere, decoded by PngDecoder.
#include <cstring>

#include "app/web/PngDecoder.h"
#include "platform/ui/Sprite.h"

namespace Zandrel {

std::shared_ptr<Sprite> Sprite::FromPng(std::string_view bytes, std::string name,
                                        std::string& error) {
    PngDecoder::Picture picture;
    if (!PngDecoder::Decode(bytes, MaxSide, picture, error)) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Width = picture.Width;
    sprite->Height = picture.Height;
    sprite->Pixels.resize(static_cast<size_t>(picture.Width) * picture.Height);
    std::memcpy(sprite->Pixels.data(), picture.Rgba.data(), picture.Rgba.size());
    return sprite;
}

}  // namespace Zandrel
