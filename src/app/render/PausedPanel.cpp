/*
 * Dims the whole frame, then draws a centred panel with a fixed title and the caller's hint. Each
 * step paints over the one before, so the order matters.
 */
#include "app/render/PausedPanel.h"

#include "app/render/BitmapFont.h"

namespace Zandrel {

void DrawPausedPanel(Framebuffer& frame, std::string_view hint) {
    auto at = [&frame](int pixels) { return frame.Scaled(pixels); };
    frame.BlendRect(0, 0, frame.Width(), frame.Height(), {0, 0, 0, 0.55f});
    // The panel is 220 layout pixels tall, so it starts 110 above the middle.
    int top = frame.Height() / 2 - at(110);
    frame.BlendRect(at(80), top, frame.Width() - at(80), top + at(220), {0.1f, 0.12f, 0.18f, 0.9f});
    constexpr std::string_view title = "PAUSED";
    BitmapFont::Draw(frame, title, (frame.Width() - BitmapFont::TextWidth(title, at(10))) / 2,
                     top + at(40), at(10), Color::White());
    BitmapFont::Draw(frame, hint, (frame.Width() - BitmapFont::TextWidth(hint, at(4))) / 2,
                     top + at(150), at(4), {0.8f, 0.85f, 0.9f, 1});
}

}  // namespace Zandrel
