#include "app/render/PixelRun.h"

#include <cstring>

namespace Zandrel {

namespace {

// Four pixels as bytes, in memory order R, G, B, A; and two of them as a 16-bit lane a channel.
using Bytes = uint8_t __attribute__((vector_size(16)));
using PairLanes = uint16_t __attribute__((vector_size(16)));
constexpr int PixelsPerStep = 4;

constexpr Bytes OpaqueAlpha = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

Bytes Load(const uint32_t* pixels) {
    Bytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    return bytes;
}

// The first two pixels, then the last two, widened.
PairLanes FirstPair(Bytes bytes) {
    return reinterpret_cast<PairLanes>(__builtin_shufflevector(bytes, Bytes{}, 0, 16, 1, 17, 2, 18,
                                                               3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

PairLanes LastPair(Bytes bytes) {
    return reinterpret_cast<PairLanes>(__builtin_shufflevector(
        bytes, Bytes{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

// Each lane's low byte, which holds all of it, made opaque.
void Store(uint32_t* pixels, PairLanes first, PairLanes last) {
    const Bytes bytes =
        __builtin_shufflevector(reinterpret_cast<Bytes>(first), reinterpret_cast<Bytes>(last), 0, 2,
                                4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30) |
        OpaqueAlpha;
    std::memcpy(pixels, &bytes, sizeof bytes);
}

PairLanes Splat(uint32_t value) {
    return PairLanes{} + static_cast<uint16_t>(value);
}

// Calls blend(pixels, texels) on each four pixels (and texels, when there are any) from the
// first on; the last few as the first of four whose others are thrown away.
template <typename Blend>
void ByFours(uint32_t* pixels, const uint32_t* texels, int count, Blend blend) {
    int x = 0;
    for (; x + PixelsPerStep <= count; x += PixelsPerStep) {
        blend(pixels + x, texels ? texels + x : nullptr);
    }
    if (x < count) {
        uint32_t pixel[PixelsPerStep] = {};
        uint32_t texel[PixelsPerStep] = {};
        const size_t rest = static_cast<size_t>(count - x) * sizeof(uint32_t);
        std::memcpy(pixel, pixels + x, rest);
        if (texels) {
            std::memcpy(texel, texels + x, rest);
        }
        blend(pixel, texel);
        std::memcpy(pixels + x, pixel, rest);
    }
}

}  // namespace

void PixelRun::BlendColor(uint32_t* pixels, int count, uint32_t over, uint32_t alpha256) {
    const uint32_t pair[PixelsPerStep] = {over, over, over, over};
    const PairLanes overPart = FirstPair(Load(pair)) * Splat(alpha256);
    const PairLanes keep = Splat(256 - alpha256);
    ByFours(pixels, nullptr, count, [&](uint32_t* at, const uint32_t*) {
        const Bytes under = Load(at);
        Store(at, (FirstPair(under) * keep + overPart) >> 8,
              (LastPair(under) * keep + overPart) >> 8);
    });
}

namespace {

// As PixelRun::BlendTexels; a white tint (Tinted false) leaves each texel as it is, since a
// channel times 256 over 256 is itself.
template <bool Tinted>
void BlendTexelRun(uint32_t* pixels, const uint32_t* texels, int count, const uint32_t tint[3],
                   uint32_t alpha256) {
    const PairLanes tints = {static_cast<uint16_t>(tint[0]), static_cast<uint16_t>(tint[1]),
                             static_cast<uint16_t>(tint[2]), 0,
                             static_cast<uint16_t>(tint[0]), static_cast<uint16_t>(tint[1]),
                             static_cast<uint16_t>(tint[2]), 0};
    const PairLanes alpha = Splat(alpha256);
    auto tinted = [&tints](PairLanes texel) { return Tinted ? texel * tints >> 8 : texel; };
    // Of four solid texels, each is blended by alpha256 itself.
    auto solid = [&](PairLanes under, PairLanes texel) {
        return (under * (256 - alpha) + tinted(texel) * alpha) >> 8;
    };
    auto blend = [&](PairLanes under, PairLanes texel) {
        // The texel's alpha times alpha256, over 255 rounded down, in every lane of its pixel:
        // with x = 256 h + l (both below 256), x / 255 = h + (h + l + 1) / 256 for x < 65281.
        const PairLanes scaled =
            __builtin_shufflevector(texel, texel, 3, 3, 3, 3, 7, 7, 7, 7) * alpha;
        const PairLanes high = scaled >> 8;
        const PairLanes a = high + ((high + (scaled & 255) + 1) >> 8);
        return (under * (256 - a) + tinted(texel) * a) >> 8;
    };
    ByFours(pixels, texels, count, [&](uint32_t* at, const uint32_t* from) {
        // Sprites are mostly clear or solid in runs, which need no alpha of their own.
        uint64_t front, back;
        std::memcpy(&front, from, sizeof front);
        std::memcpy(&back, from + 2, sizeof back);
        constexpr uint64_t Alphas = 0xFF000000FF000000u;
        const Bytes under = Load(at);
        if (((front | back) & Alphas) == 0) {
            const Bytes opaque = under | OpaqueAlpha;
            std::memcpy(at, &opaque, sizeof opaque);
            return;
        }
        const Bytes texel = Load(from);
        if ((front & back & Alphas) == Alphas) {
            Store(at, solid(FirstPair(under), FirstPair(texel)),
                  solid(LastPair(under), LastPair(texel)));
        } else {
            Store(at, blend(FirstPair(under), FirstPair(texel)),
                  blend(LastPair(under), LastPair(texel)));
        }
    });
}

}  // namespace

void PixelRun::BlendTexels(uint32_t* pixels, const uint32_t* texels, int count,
                           const uint32_t tint[3], uint32_t alpha256) {
    if (tint[0] == 256 && tint[1] == 256 && tint[2] == 256) {
        BlendTexelRun<false>(pixels, texels, count, tint, alpha256);
    } else {
        BlendTexelRun<true>(pixels, texels, count, tint, alpha256);
    }
}

}  // namespace Zandrel
