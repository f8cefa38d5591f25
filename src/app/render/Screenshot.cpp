/*
 * Encodes a framebuffer as PNG through libpng and turns a failure into a message. WritePng owns
 * the open file, libpng's structures and the row buffer, while WriteImage makes the encoding
 * calls. An error in those leaves its reason in WritePng's string and jumps back into WriteImage,
 * which returns false, so cleanup stays in one place.
 */
#include "app/render/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Keeps libpng's reason, then leaves through libpng's own jump.
void OnPngError(png_structp png, png_const_charp message) {
    // The error pointer is the address of WritePng's reason string, handed over when the write
    // structure was created.
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Only trivially destructible locals here: libpng leaves by longjmp on an error.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, const Framebuffer& frame,
                png_byte* row) {
    // Gives 0 when first passed and nonzero after a jump from OnPngError, so it has to come before
    // the calls that may fail.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.Width()),
                 static_cast<png_uint_32>(frame.Height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.Height(); ++y) {
        const uint32_t* pixels = frame.Row(y);
        for (int x = 0; x < frame.Width(); ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                // Red is the lowest byte: 0xFF336699 is written as 99, 66, 33, FF.
                row[x * 4 + channel] = static_cast<png_byte>(pixels[x] >> (channel * 8));
            }
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng(const Framebuffer& frame, const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = Format("cannot write {0}: {1}", file.string(), std::strerror(errno));
        return false;
    }
    std::string reason;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(frame.Width()) * 4);
    bool written = info && WriteImage(png, info, out.get(), frame, row.data());
    // Accepts null pointers, so it also serves when creation failed.
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail only here, and FileCloser drops the result of fclose.
    if (written && std::fflush(out.get()) != 0) {
        reason = std::strerror(errno);
        written = false;
    }
    if (!written) {
        error = Format("cannot write {0}: {1}", file.string(),
                       reason.empty() ? "out of memory" : reason);
    }
    return written;
}

}  // namespace Zandrel
