/*
 * Compares PngDecoder with the PNG library and checks how it refuses bad input. Good pictures,
 * both the shipped sprites and small ones made here in several formats, go through both readers as
 * the same bytes and must give the same packed pixels. Most bad ones start from one shipped file
 * that is damaged in a single respect. Where the fault meant lies behind the checksum, FixChecksum
 * repairs that first so that the decoder gets as far as the fault.
 */
#include "app/web/PngDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/ui/Sprite.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Pixels as the PNG library reads them, the reference for the decoder.
std::vector<uint32_t> ReadWithLibrary(const std::string& bytes) {
    std::string error;
    std::shared_ptr<Sprite> sprite = Sprite::FromPng(bytes, "reference", error);
    EXPECT_NE(sprite, nullptr) << error;
    // EXPECT does not stop the test, so a sprite that failed to load must not be read through its
    // null pointer.
    return sprite ? sprite->Pixels : std::vector<uint32_t>{};
}

std::vector<uint32_t> ReadWithDecoder(const std::string& bytes) {
    PngDecoder::Picture picture;
    std::string error;
    EXPECT_TRUE(PngDecoder::Decode(bytes, Sprite::MaxSide, picture, error)) << error;
    std::vector<uint32_t> pixels(picture.Rgba.size() / 4);
    // Copied rather than cast, as the bytes need not be aligned for uint32_t. The first byte of a
    // pixel ends up lowest on a little-endian machine.
    std::memcpy(pixels.data(), picture.Rgba.data(), picture.Rgba.size());
    return pixels;
}

TEST(PngDecoderTest, EveryShippedSpriteReadsAsThePngLibraryReadsIt) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZANDREL_SOURCE_DIR) /
                                                              "assets/GameMain/UI/UISprites")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::string bytes = ReadFile(entry.path());
        EXPECT_EQ(ReadWithDecoder(bytes), ReadWithLibrary(bytes));
        ++files;
    }
    // An empty directory would otherwise pass without comparing anything.
    EXPECT_GT(files, 50);
}

// A 5 x 4 picture of changing colours with one hole, written by the PNG library in the format.
std::string Written(uint32_t format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 5;
    image.height = 4;
    image.format = format;
    const bool mapped = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    // With a palette the colours are table entries of 4 channels and the pixels are indices; this
    // fits PNG_FORMAT_RGBA_COLORMAP, the one palette format used here.
    const int channels = mapped ? 4 : static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(format));
    const bool alpha = (format & PNG_FORMAT_FLAG_ALPHA) != 0;
    std::vector<uint8_t> colours;
    for (int i = 0; i < 20; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Alpha is the last channel: pixel 7 is the hole with 0, and the others run from 255
            // down to 236.
            bool isAlpha = alpha && c == channels - 1;
            colours.push_back(
                static_cast<uint8_t>(isAlpha ? (i == 7 ? 0 : 255 - i) : (i * 12 + c * 60) % 256));
        }
    }
    std::vector<uint8_t> indices(20);
    for (int i = 0; i < 20; ++i) {
        indices[i] = static_cast<uint8_t>(i);
    }
    if (mapped) {
        image.colormap_entries = 20;
    }
    std::vector<uint8_t> file(8192);
    // Goes in as the room available and comes back as the bytes written, which cuts the returned
    // string to the file's length.
    png_alloc_size_t size = file.size();
    EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0,
                                          mapped ? indices.data() : colours.data(), 0,
                                          mapped ? colours.data() : nullptr))
        << image.message;
    return std::string(reinterpret_cast<const char*>(file.data()), size);
}

struct FormatCase {
    const char* name;
    uint32_t format;
};

class PngDecoderFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(PngDecoderFormatTest, ReadsAsThePngLibraryReadsIt) {
    std::string bytes = Written(GetParam().format);
    EXPECT_EQ(ReadWithDecoder(bytes), ReadWithLibrary(bytes));
}

INSTANTIATE_TEST_SUITE_P(Formats, PngDecoderFormatTest,
                         testing::Values(FormatCase{"Grey", PNG_FORMAT_GRAY},
                                         FormatCase{"GreyAlpha", PNG_FORMAT_GA},
                                         FormatCase{"Rgb", PNG_FORMAT_RGB},
                                         FormatCase{"Rgba", PNG_FORMAT_RGBA},
                                         FormatCase{"Palette", PNG_FORMAT_RGBA_COLORMAP}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Shipped() {
    return ReadFile(fs::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/UI/UISprites/shop/lock.png");
}

// Puts the checksum of the chunk that starts at `at` right again after its bytes were changed.
void FixChecksum(std::string& bytes, size_t at) {
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, with the highest
    // byte of a number first. The casts keep a byte of 128 or more from turning negative where
    // char is signed.
    uint32_t length =
        static_cast<uint8_t>(bytes[at]) << 24 | static_cast<uint8_t>(bytes[at + 1]) << 16 |
        static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]);
    // The checksum covers type and data but not the length, hence the start at 4 and the 4 extra
    // bytes.
    uint32_t crc = static_cast<uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), length + 4));
    for (int i = 0; i < 4; ++i) {
        bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
}

size_t FirstData(const std::string& bytes) {
    // The search finds the type, which follows the 4-byte length; the file must hold an IDAT
    // chunk.
    return bytes.find("IDAT") - 4;
}

struct BrokenCase {
    const char* name;
    // A function, so that the file is read when the case runs and not while the tests are being
    // registered.
    std::function<std::string()> bytes;
    const char* reason;
};

class PngDecoderBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(PngDecoderBrokenTest, IsRefusedSayingWhy) {
    PngDecoder::Picture picture;
    std::string error;
    EXPECT_FALSE(PngDecoder::Decode(GetParam().bytes(), Sprite::MaxSide, picture, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngDecoderBrokenTest,
    testing::Values(BrokenCase{"NotAPng", [] { return std::string("GIF89a"); }, "not a PNG"},
                    BrokenCase{"Truncated", [] { return Shipped().substr(0, 100); },
                               "runs past the end"},
                    BrokenCase{"WithoutEnd",
                               [] {
                                   std::string bytes = Shipped();
                                   // Cuts just before the length of the last chunk, so the chunks
                                   // ahead of it stay whole.
                                   return bytes.substr(0, bytes.find("IEND") - 4);
                               },
                               "ends before its last chunk"},
                    BrokenCase{"FlippedByte",
                               [] {
                                   std::string bytes = Shipped();
                                   // 12 bytes into the chunk's data; the checksum is left as it
                                   // was, so it no longer fits.
                                   bytes[FirstData(bytes) + 20] ^= 0x40;
                                   return bytes;
                               },
                               "fails its checksum"},
                    BrokenCase{"BrokenCompressedData",
                               [] {
                                   std::string bytes = Shipped();
                                   size_t at = FirstData(bytes);
                                   // Passes over the 8-byte chunk header, the 2-byte zlib header
                                   // and 2 more bytes, then overwrites 28 bytes of compressed
                                   // data.
                                   for (size_t i = at + 12; i < at + 40; ++i) {
                                       bytes[i] = static_cast<char>(0xFF);
                                   }
                                   // Without this the wrong checksum would be reported, as in the
                                   // case above.
                                   FixChecksum(bytes, at);
                                   return bytes;
                               },
                               "the PNG picture is broken"},
                    BrokenCase{"TooLarge",
                               [] {
                                   std::string bytes = Shipped();
                                   bytes[16] = 0;
                                   bytes[17] = 0;
                                   bytes[18] = 0x20;  // 8192 pixels wide
                                   bytes[19] = 0;
                                   // The first chunk starts at 8, right after the PNG signature,
                                   // and its data at 16 with the width.
                                   FixChecksum(bytes, 8);
                                   return bytes;
                               },
                               "at most 4096 on a side"},
                    BrokenCase{"Interlaced",
                               [] {
                                   std::string bytes = Shipped();
                                   // The interlace method, 12 bytes into the header's data: width
                                   // and height take 8, and bit depth, colour type, compression
                                   // and filter one each.
                                   bytes[28] = 1;
                                   FixChecksum(bytes, 8);
                                   return bytes;
                               },
                               "not interlaced"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
