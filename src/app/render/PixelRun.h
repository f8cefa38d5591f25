#pragma once

#include <cstdint>

namespace Zandrel {

// Blends a run of pixels four at a time. Each channel is mixed in 16 bits, which hold a
// channel (at most 255) times an alpha out of 256 exactly, so every pixel comes out as
// Framebuffer::Blend makes it one at a time; the results stay opaque.
class PixelRun {
public:
    // Mixes over across count pixels by alpha 0..256.
    static void BlendColor(uint32_t* pixels, int count, uint32_t over, uint32_t alpha256);
    // Multiplies each texel by the tint (each channel 0..256) and mixes it over its pixel by
    // the texel's alpha times alpha256 / 255 (rounded down).
    static void BlendTexels(uint32_t* pixels, const uint32_t* texels, int count,
                            const uint32_t tint[3], uint32_t alpha256);
};

}  // namespace Zandrel
