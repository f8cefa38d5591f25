/*
 * Draws the picture into the window's pixels, scaled to the letterbox by mixing the four nearest
 * picture pixels. Reach turns a changed part of the picture into the window area it can affect,
 * and Scale fills such an area; both depend on the sampling in TapOf, so a change to it must be
 * matched in ReachAlong.
 */
#include "app/desktop/PictureScaler.h"

#include <algorithm>

namespace Zandrel {

namespace {

// The picture keeps its bytes R, G, B, A; the window's words are 0x00RRGGBB.
uint32_t ToWindow(uint32_t pixel) {
    return (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}

}  // namespace

// Gives the two picture pixels to mix along one axis and the second's weight. With 720 picture
// pixels on 360 window pixels, offset 0 gives 128: pixels 0 and 1, half each.
PictureScaler::Tap PictureScaler::TapOf(int windowOffset, int windowSize, int pictureSize) {
    // The window pixel's centre in picture pixels, less half a pixel, in 256ths.
    int64_t scaled = ((2 * static_cast<int64_t>(windowOffset) + 1) * pictureSize - windowSize) *
                     256 / (2 * static_cast<int64_t>(windowSize));
    // When enlarging, the first centres fall before picture pixel 0 and come out negative; they
    // take pixel 0 alone.
    scaled = std::max<int64_t>(scaled, 0);
    int first = std::min(static_cast<int>(scaled >> 8), pictureSize - 1);
    return {first, std::min(first + 1, pictureSize - 1), static_cast<uint32_t>(scaled & 0xFF)};
}

void PictureScaler::ReachAlong(int from, int to, int windowSize, int pictureSize, int& first,
                               int& end) {
    // A window pixel mixes the picture pixels on either side of its centre, so one more each
    // way, and one more window pixel for the rounding down.
    const int64_t size = windowSize;
    // Picture pixels 10 up to 20 at half size give 3 up to 12, the end being exclusive; both are
    // held within the box.
    first = static_cast<int>(std::max<int64_t>(0, (from - 1) * size / pictureSize - 1));
    end = static_cast<int>(std::min<int64_t>(size, (to + 1) * size / pictureSize + 2));
}

PixelRect PictureScaler::Reach(const Letterbox& box, PixelRect part) {
    if (box.Width <= 0 || box.Height <= 0 || part.IsEmpty()) {
        return {};
    }
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ReachAlong(part.X0, part.X1, box.Width, Letterbox::LogicalWidth, x0, x1);
    ReachAlong(part.Y0, part.Y1, box.Height, Letterbox::LogicalHeight, y0, y1);
    return {box.X + x0, box.Y + y0, box.X + x1, box.Y + y1};
}

void PictureScaler::Scale(const Framebuffer& picture, const Letterbox& box, PixelRect target,
                          uint32_t* out, int pitch) {
    // Clipped to the picture, so the bars are left untouched and the offsets passed to TapOf stay
    // within the box.
    target = {std::max(target.X0, box.X), std::max(target.Y0, box.Y),
              std::min(target.X1, box.X + box.Width), std::min(target.Y1, box.Y + box.Height)};
    if (target.IsEmpty()) {
        return;
    }
    const int width = picture.Width();
    const int height = picture.Height();
    // At equal size each pixel is copied without mixing.
    if (box.Width == width && box.Height == height) {
        for (int y = target.Y0; y < target.Y1; ++y) {
            const uint32_t* from = picture.Row(y - box.Y);
            // The output is addressed by window coordinates from its top left, not from the
            // target's corner, and pitch counts pixels, not bytes.
            uint32_t* to = out + static_cast<size_t>(y) * pitch;
            for (int x = target.X0; x < target.X1; ++x) {
                to[x] = ToWindow(from[x - box.X]);
            }
        }
        return;
    }
    // The column taps are the same for every row, so they are worked out once; entry 0 belongs to
    // target.X0.
    m_columns.clear();
    for (int x = target.X0; x < target.X1; ++x) {
        m_columns.push_back(TapOf(x - box.X, box.Width, width));
    }
    for (int y = target.Y0; y < target.Y1; ++y) {
        const Tap row = TapOf(y - box.Y, box.Height, height);
        const uint32_t* upper = picture.Row(row.First);
        const uint32_t* lower = picture.Row(row.Second);
        uint32_t* to = out + static_cast<size_t>(y) * pitch;
        for (int x = target.X0; x < target.X1; ++x) {
            const Tap& column = m_columns[x - target.X0];
            uint32_t top =
                Framebuffer::Blend(upper[column.First], upper[column.Second], column.SecondWeight);
            uint32_t bottom =
                Framebuffer::Blend(lower[column.First], lower[column.Second], column.SecondWeight);
            to[x] = ToWindow(Framebuffer::Blend(top, bottom, row.SecondWeight));
        }
    }
}

}  // namespace Zandrel
