#include "app/render/PixelRun.h"

#include <cstring>

namespace Zandrel {

namespace {

// Two pixels, a byte and then a 16-bit lane for each channel, in memory order R, G, B, A.
using Bytes = uint8_t __attribute__((vector_size(8)));
using PairLanes = uint16_t __attribute__((vector_size(16)));

constexpr PairLanes OpaqueAlpha = {0, 0, 0, 255, 0, 0, 0, 255};

PairLanes LoadPair(const uint32_t* pixels) {
    Bytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    return __builtin_convertvector(bytes, PairLanes);
}

void StorePair(uint32_t* pixels, PairLanes lanes) {
    Bytes bytes = __builtin_convertvector(lanes | OpaqueAlpha, Bytes);
    std::memcpy(pixels, &bytes, sizeof bytes);
}

PairLanes Splat(uint32_t value) {
    const uint16_t v = static_cast<uint16_t>(value);
    return PairLanes{v, v, v, v, v, v, v, v};
}

}  // namespace

void PixelRun::BlendColor(uint32_t* pixels, int count, uint32_t over, uint32_t alpha256) {
    const uint32_t pair[2] = {over, over};
    const PairLanes overPart = LoadPair(pair) * Splat(alpha256);
    const PairLanes keep = Splat(256 - alpha256);
    int x = 0;
    for (; x + 2 <= count; x += 2) {
        StorePair(pixels + x, (LoadPair(pixels + x) * keep + overPart) >> 8);
    }
    if (x < count) {
        // The last pixel as the first of a pair whose second is thrown away.
        uint32_t last[2] = {pixels[x], 0};
        StorePair(last, (LoadPair(last) * keep + overPart) >> 8);
        pixels[x] = last[0];
    }
}

void PixelRun::BlendTexels(uint32_t* pixels, const uint32_t* texels, int count,
                           const uint32_t tint[3], uint32_t alpha256) {
    const PairLanes tints = {static_cast<uint16_t>(tint[0]), static_cast<uint16_t>(tint[1]),
                             static_cast<uint16_t>(tint[2]), 0,
                             static_cast<uint16_t>(tint[0]), static_cast<uint16_t>(tint[1]),
                             static_cast<uint16_t>(tint[2]), 0};
    const PairLanes alpha = Splat(alpha256);
    auto blend = [&](uint32_t* at, const uint32_t* from) {
        const PairLanes texel = LoadPair(from);
        const PairLanes tinted = texel * tints >> 8;
        // The texel's alpha times alpha256, over 255 rounded down, in every lane of its pixel:
        // with x = 256 h + l (both below 256), x / 255 = h + (h + l + 1) / 256 for x < 65281.
        const PairLanes scaled =
            __builtin_shufflevector(texel, texel, 3, 3, 3, 3, 7, 7, 7, 7) * alpha;
        const PairLanes high = scaled >> 8;
        const PairLanes a = high + ((high + (scaled & 255) + 1) >> 8);
        StorePair(at, (LoadPair(at) * (256 - a) + tinted * a) >> 8);
    };
    int x = 0;
    for (; x + 2 <= count; x += 2) {
        blend(pixels + x, texels + x);
    }
    if (x < count) {
        // The last pixel as the first of a pair whose second is thrown away.
        uint32_t pixel[2] = {pixels[x], 0};
        const uint32_t texel[2] = {texels[x], 0};
        blend(pixel, texel);
        pixels[x] = pixel[0];
    }
}

}  // namespace Zandrel
