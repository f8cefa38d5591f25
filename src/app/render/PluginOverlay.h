#pragma once

#include <optional>
#include <string_view>

#include "app/render/FontText.h"
#include "app/render/Framebuffer.h"
#include "app/render/PluginScreen.h"

namespace Zandrel {

// Draws what the plug-ins show over a drawn frame of the game: the picture shaken
// sideways while a vibration lasts, a banner advert along the bottom, a toast as a banner above
// it, and over everything a page or a rewarded video with its countdown. Laid out for the
// game's 720-wide picture and scaled to the frame's width.
class PluginOverlay {
public:
    void Draw(const PluginScreen& screen, Framebuffer& frame);
    // Whether Draw would change the frame at all.
    static bool Shows(const PluginScreen& screen);

    // Layout pixels the picture is moved to the right (negative: left) with that much shake
    // left.
    static int ShakeOffset(float shakeSecondsLeft);

private:
    void DrawCentred(Framebuffer& frame, std::string_view text, int centreY, int layoutPixels,
                     Color color);
    void DrawToast(Framebuffer& frame, std::string_view text);
    FontText& Font();

    // Opened when something is first shown, so plain frames never touch the font.
    std::optional<FontText> m_font;
};

}  // namespace Zandrel
