#pragma once

#include <SDL.h>

#include <string>

#include "app/desktop/Letterbox.h"
#include "app/desktop/PictureScaler.h"
#include "app/render/Framebuffer.h"

namespace Zandrel {

// The desktop window: the game's portrait picture scaled to fit whatever size the window is
// given, with black bars around it, drawn into the window's own pixels so that a picture that
// changed in a small part sends only that part to the screen.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with SDL's reason, when there is no display or no way to draw on it.
    bool Open(const std::string& title, std::string& error);
    // Shows the picture (LogicalWidth x LogicalHeight), of which only the part changed differs
    // from the picture shown before; all of it, bars too, when changed is the whole picture or
    // the window changed size.
    void Present(const Framebuffer& frame, PixelRect changed);
    // Refreshes a second of the display the window is on; 60 when it does not say.
    int RefreshRate() const;
    // The picture's place in window coordinates, the ones mouse events are given in.
    Letterbox WindowLetterbox() const;

private:
    // Makes the scaled picture as large as the window's pixels; true when it was made anew.
    bool Fit(const SDL_Surface& screen);

    SDL_Window* m_window = nullptr;
    // The window's pixels as shown, in a format of our own, copied to the window's surface.
    SDL_Surface* m_scaled = nullptr;
    const SDL_Surface* m_shownOn = nullptr;
    PictureScaler m_scaler;
    bool m_videoStarted = false;
};

}  // namespace Zandrel
