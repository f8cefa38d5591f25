/*
 * Draws the plug-ins' state over a finished frame, in a fixed order where later items cover
 * earlier ones: shake, banner, toast, page, video. Text goes through a font that is opened on
 * first use and then kept by the overlay. Positions and sizes are layout pixels turned into frame
 * pixels by Scaled. Shows tests the same conditions as Draw, so the two must change together.
 */
#include "app/render/PluginOverlay.h"
#include "flow/ProcedurePreload.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Zandrel {

namespace {

// A shake of a few pixels, twenty times a second, as a buzz feels.
constexpr float ShakeAmplitude = 12;
constexpr float ShakeHertz = 20;
constexpr int BannerHeight = 110;
constexpr int ToastMargin = 48;
constexpr int ToastPadding = 20;
constexpr int ToastPixels = 30;
// Shrinking stops here, so a very long toast can still be wider than its room.
constexpr int MinToastPixels = 14;
constexpr Color PageColor{0.08f, 0.09f, 0.12f, 1};
constexpr Color HintColor{0.7f, 0.74f, 0.8f, 1};

// Moves every row by dx pixels, repeating the edge pixel into the gap.
void ShiftRows(Framebuffer& frame, int dx) {
    int width = frame.Width();
    // Leaves at least one column of the old picture in the row, which keeps the edge pixel read
    // below inside it.
    dx = std::clamp(dx, -(width - 1), width - 1);
    for (int y = 0; y < frame.Height(); ++y) {
        uint32_t* row = frame.Row(y);
        if (dx > 0) {
            // Source and target overlap, so a move to the right copies from the end. With width 10
            // and dx 3, columns 0 to 6 land on 3 to 9, and row[3], the old column 0, then fills
            // the gap.
            std::copy_backward(row, row + width - dx, row + width);
            std::fill(row, row + dx, row[dx]);
        } else if (dx < 0) {
            // dx is negative here, so row - dx starts further right and a forward copy is the one
            // that does not overwrite unread pixels.
            std::copy(row - dx, row + width, row);
            std::fill(row + width + dx, row + width, row[width + dx - 1]);
        }
    }
}

}  // namespace

int PluginOverlay::ShakeOffset(float shakeSecondsLeft) {
    if (shakeSecondsLeft <= 0) {
        return 0;
    }
    // The time left is the phase: 0.0125 seconds left is a quarter swing, giving 12, and 0.0375
    // gives -12.
    float swing = std::sin(2 * std::numbers::pi_v<float> * ShakeHertz * shakeSecondsLeft);
    // Never 0 while shaking, so even the shortest shake moves the picture.
    return swing >= 0 ? std::max(1, static_cast<int>(std::lround(ShakeAmplitude * swing)))
                      : std::min(-1, static_cast<int>(std::lround(ShakeAmplitude * swing)));
}

void PluginOverlay::Draw(const PluginScreen& screen, Framebuffer& frame) {
    // Has to come first: it moves whatever is already in the frame, and the banner, toast and
    // pages are meant to stay still.
    ShiftRows(frame, frame.Scaled(ShakeOffset(screen.ShakeSecondsLeft)));
    int width = frame.Width(), height = frame.Height();
    if (screen.Banner) {
        int banner = frame.Scaled(BannerHeight);
        frame.BlendRect(0, height - banner, width, height, {0.95f, 0.8f, 0.2f, 1});
        DrawCentred(frame, "Banner advert", height - banner / 2, 34, {0.2f, 0.15f, 0, 1});
    }
    if (!screen.Toast.empty()) {
        DrawToast(frame, screen.Toast);
    }
    if (!screen.Page.empty()) {
        frame.BlendRect(0, 0, width, height, PageColor);
        DrawCentred(frame, screen.Page, height / 2 - frame.Scaled(40), 56, Color::White());
        DrawCentred(frame, "Stand-in for the phone's page", height / 2 + frame.Scaled(50), 28,
                    HintColor);
    }
    if (!screen.Video.empty()) {
        frame.BlendRect(0, 0, width, height, {0, 0, 0, 1});
        DrawCentred(frame, screen.Video, height / 2 - frame.Scaled(160), 48, Color::White());
        // Rounded up, so the countdown still reads 1 with 0.2 seconds left.
        int seconds = static_cast<int>(std::ceil(screen.VideoSecondsLeft));
        DrawCentred(frame, std::to_string(seconds), height / 2, 160, {1, 0.85f, 0.3f, 1});
        DrawCentred(frame, "Stand-in for the vendor's video", height / 2 + frame.Scaled(170), 28,
                    HintColor);
    }
}

bool PluginOverlay::Shows(const PluginScreen& screen) {
    return ShakeOffset(screen.ShakeSecondsLeft) != 0 || screen.Banner || !screen.Toast.empty() ||
           !screen.Page.empty() || !screen.Video.empty();
}

void PluginOverlay::DrawCentred(Framebuffer& frame, std::string_view text, int centreY,
                                int layoutPixels, Color color) {
    FontText& font = Font();
    int pixelSize = frame.Scaled(layoutPixels);
    // Text wider than the frame gets a negative x and sticks out equally on both sides.
    int x = (frame.Width() - font.TextWidth(text, pixelSize)) / 2;
    font.Draw(frame, text, x, centreY - font.LineHeight(pixelSize) / 2, pixelSize, color);
}

// One line; a text too long for it is drawn smaller.
void PluginOverlay::DrawToast(Framebuffer& frame, std::string_view text) {
    FontText& font = Font();
    int margin = frame.Scaled(ToastMargin), padding = frame.Scaled(ToastPadding);
    int room = frame.Width() - 2 * (margin + padding);
    int pixels = frame.Scaled(ToastPixels);
    // Tries one pixel size smaller at a time, measuring the text afresh, until it fits or reaches
    // the minimum.
    while (pixels > frame.Scaled(MinToastPixels) && font.TextWidth(text, pixels) > room) {
        --pixels;
    }
    int textWidth = font.TextWidth(text, pixels);
    int boxHeight = font.LineHeight(pixels) + 2 * padding;
    // The banner's height is left free even when no banner shows, so a toast does not jump when
    // one appears.
    int bottom = frame.Height() - frame.Scaled(BannerHeight) - margin;
    int left = (frame.Width() - textWidth) / 2 - padding;
    frame.BlendRect(left, bottom - boxHeight, left + textWidth + 2 * padding, bottom,
                    {0.15f, 0.15f, 0.15f, 0.85f});
    font.Draw(frame, text, left + padding, bottom - boxHeight + padding, pixels, Color::White());
}

FontText& PluginOverlay::Font() {
    // The reference returned stays valid as long as the overlay, because the font is never reset
    // once made.
    if (!m_font) {
        m_font.emplace(ProcedurePreload::FontName);
    }
    return *m_font;
}

}  // namespace Zandrel
