/*
 * Turns the bytes of a PNG into RGBA pixels, or gives the reason it cannot. PngDecoder::Decode
 * checks the signature, and ReadChunks then verifies each chunk, fills the Header and joins the
 * compressed data. The header's sizes decide how large the row buffer is, which Inflate::Zlib must
 * fill exactly; Unfilter restores the rows in place and Expand writes them out as four bytes a
 * pixel. The steps must run in this order, since each relies on what the one before has checked.
 */
#include "app/web/PngDecoder.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "app/web/Inflate.h"
#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";

// Each byte is widened before its shift, so a high bit in the first one does not land in the sign
// of an int. Four bytes must be readable.
uint32_t ReadBigEndian(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // Built once, on the first call. Each entry is what eight single-bit steps do to its index:
    // 128 shifts down to 1 in seven steps, and the eighth makes it 0xEDB88320.
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc = Table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

struct Header {
    uint32_t Width = 0;
    uint32_t Height = 0;
    int ColourType = 0;
    int Channels = 0;
};

// Bytes a pixel takes at 8 bits a channel; a palette pixel is one index. 0 marks an unknown type,
// which ReadHeader refuses.
int ChannelsOf(int colourType) {
    switch (colourType) {
        case 0:
        case 3:
            return 1;
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 0;
    }
}

bool ReadHeader(const uint8_t* data, uint32_t size, int maxSide, Header& header,
                std::string& error) {
    if (size != 13) {
        error = "its header chunk is broken";
        return false;
    }
    header.Width = ReadBigEndian(data);
    header.Height = ReadBigEndian(data + 4);
    int depth = data[8];
    header.ColourType = data[9];
    header.Channels = ChannelsOf(header.ColourType);
    // Checked while still unsigned, so a huge width cannot turn negative. Past this point both
    // sides fit an int, and maxSide bounds the buffers sized from them.
    if (header.Width == 0 || header.Height == 0 || header.Width > static_cast<uint32_t>(maxSide) ||
        header.Height > static_cast<uint32_t>(maxSide)) {
        error = Format("the picture is {0} x {1} pixels; at most {2} on a side", header.Width,
                       header.Height, maxSide);
        return false;
    }
    if (depth != 8 || header.Channels == 0 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        error = Format(
            "a PNG of {0}-bit colour type {1}{2} is not read here; only 8 bits a "
            "channel, not interlaced",
            depth, header.ColourType, data[12] != 0 ? ", interlaced" : "");
        return false;
    }
    return true;
}

// Picks the neighbour nearest to left + up - upLeft; ties go to left, then up. For 10, 20 and 12
// the estimate is 18, the distances are 8, 2 and 6, and up is chosen.
int Paeth(int left, int up, int upLeft) {
    int p = left + up - upLeft;
    int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
}

// Undoes each row's filter in place; the rows keep their leading filter byte.
bool Unfilter(std::vector<uint8_t>& rows, const Header& header, std::string& error) {
    const size_t stride = static_cast<size_t>(header.Width) * header.Channels;
    const int step = header.Channels;
    // Rows go top to bottom and bytes left to right, because each prediction needs neighbours that
    // are already restored. Row 0 and the first pixel of a row take 0 for those they lack.
    for (uint32_t y = 0; y < header.Height; ++y) {
        uint8_t* row = &rows[y * (stride + 1)];
        const uint8_t* up = y > 0 ? row - (stride + 1) : nullptr;
        uint8_t filter = *row++;
        if (up) {
            ++up;
        }
        if (filter > 4) {
            error = Format("row {0} has an unknown filter {1}", y, filter);
            return false;
        }
        for (size_t i = 0; i < stride; ++i) {
            int left = i >= static_cast<size_t>(step) ? row[i - step] : 0;
            int above = up ? up[i] : 0;
            int upLeft = up && i >= static_cast<size_t>(step) ? up[i - step] : 0;
            int predicted = filter == 1   ? left
                            : filter == 2 ? above
                            : filter == 3 ? (left + above) / 2
                            : filter == 4 ? Paeth(left, above, upLeft)
                                          : 0;
            // The sum wraps at 256, as the filters expect: 250 + 10 gives 4.
            row[i] = static_cast<uint8_t>(row[i] + predicted);
        }
    }
    return true;
}

// Palette and Transparency are views into the caller's bytes and must not outlive them. Compressed
// is a copy, because one zlib stream may be split over several IDAT chunks.
struct Chunks {
    Header Head;
    std::string Compressed;
    std::string_view Palette;
    std::string_view Transparency;
};

bool ReadChunks(std::string_view bytes, int maxSide, Chunks& chunks, std::string& error) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t at = Signature.size();
    bool haveHeader = false;
    while (true) {
        // A chunk takes 12 bytes besides its body: length, type and checksum, 4 each. This test
        // also keeps the subtraction of 12 below from wrapping.
        if (bytes.size() - at < 12) {
            error = "the file ends before its last chunk";
            return false;
        }
        uint32_t length = ReadBigEndian(data + at);
        if (length > bytes.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        std::string_view type = bytes.substr(at + 4, 4);
        const uint8_t* body = data + at + 8;
        // The checksum covers the type and the body but not the length.
        if (Crc32(data + at + 4, length + 4) != ReadBigEndian(body + length)) {
            error = Format("its {0} chunk fails its checksum", type);
            return false;
        }
        at += length + 12;
        if (!haveHeader && type != "IHDR") {
            error = "it does not start with a header chunk";
            return false;
        }
        if (type == "IHDR") {
            if (!ReadHeader(body, length, maxSide, chunks.Head, error)) {
                return false;
            }
            haveHeader = true;
        } else if (type == "PLTE") {
            // at is already past the chunk, so the body starts length + 4 before it: a chunk at 8
            // with 13 bytes moves at to 33, and 33 - 13 - 4 is 16, its body.
            chunks.Palette = bytes.substr(at - length - 4, length);
        } else if (type == "tRNS") {
            chunks.Transparency = bytes.substr(at - length - 4, length);
        } else if (type == "IDAT") {
            chunks.Compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (type == "IEND") {
            return true;
        }
    }
}

// The colour of each stored pixel as RGBA.
void Expand(const std::vector<uint8_t>& rows, const Chunks& chunks, std::vector<uint8_t>& rgba) {
    const Header& header = chunks.Head;
    const size_t stride = static_cast<size_t>(header.Width) * header.Channels;
    rgba.resize(static_cast<size_t>(header.Width) * header.Height * 4);
    uint8_t* out = rgba.data();
    for (uint32_t y = 0; y < header.Height; ++y) {
        const uint8_t* in = &rows[y * (stride + 1) + 1];
        for (uint32_t x = 0; x < header.Width; ++x, in += header.Channels, out += 4) {
            switch (header.ColourType) {
                case 0:
                case 4:
                    out[0] = out[1] = out[2] = in[0];
                    out[3] = header.ColourType == 4 ? in[1] : 255;
                    break;
                case 2:
                case 6:
                    std::memcpy(out, in, 3);
                    out[3] = header.ColourType == 6 ? in[3] : 255;
                    break;
                default: {
                    size_t index = in[0];
                    // The whole entry must be there: index 2 uses bytes 6 to 8, so it needs a
                    // palette of at least 9. An index past the end is drawn black, and one without
                    // a transparency entry is opaque.
                    bool known = index * 3 + 2 < chunks.Palette.size();
                    for (int c = 0; c < 3; ++c) {
                        out[c] = known ? static_cast<uint8_t>(chunks.Palette[index * 3 + c]) : 0;
                    }
                    out[3] = index < chunks.Transparency.size()
                                 ? static_cast<uint8_t>(chunks.Transparency[index])
                                 : 255;
                }
            }
        }
    }
}

}  // namespace

bool PngDecoder::Decode(std::string_view bytes, int maxSide, Picture& picture, std::string& error) {
    if (!bytes.starts_with(Signature)) {
        error = "not a PNG picture (no PNG signature)";
        return false;
    }
    Chunks chunks;
    if (!ReadChunks(bytes, maxSide, chunks, error)) {
        error = "the PNG picture is broken (" + error + ")";
        return false;
    }
    const Header& header = chunks.Head;
    if (header.ColourType == 3 && chunks.Palette.empty()) {
        error = "the PNG picture is broken (a palette picture without a palette)";
        return false;
    }
    // Each row has one filter byte before its pixels, so a 2 x 2 RGB picture needs (2 * 3 + 1) * 2
    // = 14 bytes.
    std::vector<uint8_t> rows((static_cast<size_t>(header.Width) * header.Channels + 1) *
                              header.Height);
    if (!Inflate::Zlib(chunks.Compressed, rows, error) || !Unfilter(rows, header, error)) {
        error = "the PNG picture is broken (" + error + ")";
        return false;
    }
    // picture is first touched here, so a failed decode leaves it as it was.
    picture.Width = static_cast<int>(header.Width);
    picture.Height = static_cast<int>(header.Height);
    Expand(rows, chunks, picture.Rgba);
    return true;
}

}  // namespace Zandrel
