#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/Letterbox.h"
#include "app/render/Framebuffer.h"

namespace Zandrel {

// Scales the portrait picture into its letterbox in a window's pixels, smoothly: each window
// pixel mixes the four picture pixels round its centre. Every window pixel is worked out from
// its own place alone, so scaling a part again gives the very pixels a whole scaling gives.
class PictureScaler {
public:
    // The window pixels, inside the box, that the picture's pixels in part reach.
    static PixelRect Reach(const Letterbox& box, PixelRect part);
    // Writes the window pixels of target (inside the box) as 0x00RRGGBB words into a window
    // sized buffer whose rows are pitch words apart.
    void Scale(const Framebuffer& picture, const Letterbox& box, PixelRect target, uint32_t* out,
               int pitch);

private:
    // A window column's or row's two picture neighbours and the second one's share of 256.
    struct Tap {
        int First;
        int Second;
        uint32_t SecondWeight;
    };

    static Tap TapOf(int windowOffset, int windowSize, int pictureSize);
    // The window pixels [first, end) along one side that picture pixels [from, to) reach.
    static void ReachAlong(int from, int to, int windowSize, int pictureSize, int& first, int& end);

    std::vector<Tap> m_columns;
};

}  // namespace Zandrel
