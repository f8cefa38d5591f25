#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Zandrel::TestSupport {

// A PNG file read back as RGBA bytes, row 0 at the top; empty when it cannot be read.
struct PngImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;

    const uint8_t* At(int x, int y) const {
        return &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
    }
};

inline PngImage ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngImage out;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Rgba = std::move(pixels);
    return out;
}

}  // namespace Zandrel::TestSupport
