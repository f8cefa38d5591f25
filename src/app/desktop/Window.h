#pragma once

#include <SDL.h>

#include <string>

#include "app/desktop/Letterbox.h"
#include "app/render/Framebuffer.h"

namespace Zandrel {

// The desktop window: one streaming texture the size of the game's portrait picture, drawn
// scaled to fit whatever size the window is given, with black bars around it.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with SDL's reason, when there is no display or no way to draw on it.
    bool Open(const std::string& title, std::string& error);
    // Shows the picture (LogicalWidth x LogicalHeight) on the next vertical blank.
    void Present(const Framebuffer& frame);
    // Refreshes a second of the display the window is on; 60 when it does not say.
    int RefreshRate() const;
    // The picture's place in window coordinates, the ones mouse events are given in.
    Letterbox WindowLetterbox() const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    bool m_videoStarted = false;
};

}  // namespace Zandrel
