#pragma once

#include <string_view>

#include "app/render/Framebuffer.h"

namespace Zandrel {

// The last frame, dimmed, under a panel that says the game is paused and how to play on; laid
// out for the game's 720-wide picture and scaled to the frame's width.
void DrawPausedPanel(Framebuffer& frame, std::string_view hint);

}  // namespace Zandrel
