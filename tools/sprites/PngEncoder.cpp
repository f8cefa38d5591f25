/*
 * Encodes a canvas in memory by giving libpng one pointer per pixel row and collecting its output
 * in a string through a callback. When libpng fails, its message goes into the caller's string and
 * a long jump lands back in the writing step, which then reports false. The row table and the
 * libpng structs belong to the public method, so they are released there whether or not the
 * writing succeeded.
 */
#include "tools/sprites/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace Zandrel {

namespace {

void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng forbids its error handler to return, so control leaves through the jump buffer that
    // Write has filled.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void Flush(png_structp) {}

// Apart from the set-up, so setjmp's frame holds no objects with destructors.
bool Write(png_structp png, png_infop info, const SpriteCanvas& canvas,
           const std::vector<png_bytep>& rows, std::string& bytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &bytes, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
                 static_cast<png_uint_32>(canvas.Height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string PngEncoder::Encode(const SpriteCanvas& canvas, std::string& error) {
    // The row pointers lead into this buffer, so it must stay alive and unresized until Write is
    // done.
    std::vector<uint32_t> pixels = canvas.Packed();
    std::vector<png_bytep> rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        rows.push_back(
            reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * canvas.Width()));
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string bytes;
    bool written = info != nullptr && Write(png, info, canvas, rows, bytes);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        // Keeps libpng's own message when there is one.
        if (error.empty()) {
            error = "libpng could not be set up";
        }
        return {};
    }
    return bytes;
}

}  // namespace Zandrel
