#pragma once

namespace Zandrel {

// How many pixels the page draws its picture with: as many as the screen shows it with (the
// portrait picture fitted whole into the canvas's box, in device pixels), so it is sharp on a
// dense screen; never fewer than the game's own 720x1280, and never more than 1080x1920, which
// bounds the cost of a frame. Always a whole number of 9x16 blocks, so the picture is exactly
// the game's, only larger.
struct PictureSize {
    static constexpr int SmallestBlock = 80;
    static constexpr int LargestBlock = 120;

    int Width = 9 * SmallestBlock;
    int Height = 16 * SmallestBlock;

    static PictureSize ForCanvas(double cssWidth, double cssHeight, double devicePixelRatio);
};

}  // namespace Zandrel
