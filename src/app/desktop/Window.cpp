#include "app/desktop/Window.h"

namespace Zandrel {

namespace {

// The window opens at the picture's size, or smaller to fit the screen it opens on.
void StartSize(int& width, int& height) {
    width = Letterbox::LogicalWidth;
    height = Letterbox::LogicalHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return;
    }
    Letterbox fit = Letterbox::Fit(usable.w * 9 / 10, usable.h * 9 / 10);
    if (fit.Height > 0 && fit.Height < height) {
        width = fit.Width;
        height = fit.Height;
    }
}

SDL_Rect ToSdl(PixelRect rect) {
    return {rect.X0, rect.Y0, rect.X1 - rect.X0, rect.Y1 - rect.Y0};
}

}  // namespace

Window::~Window() {
    if (m_scaled) {
        SDL_FreeSurface(m_scaled);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        SDL_Quit();
    }
}

bool Window::Open(const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_videoStarted = true;
    int width = 0;
    int height = 0;
    StartSize(width, height);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE);
    // The window's own pixels, not a texture drawn whole every frame, so that only the rows
    // that changed are sent to the screen.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!m_window || !SDL_GetWindowSurface(m_window)) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool Window::Fit(const SDL_Surface& screen) {
    if (&screen == m_shownOn && m_scaled && m_scaled->w == screen.w && m_scaled->h == screen.h) {
        return false;
    }
    if (!m_scaled || m_scaled->w != screen.w || m_scaled->h != screen.h) {
        if (m_scaled) {
            SDL_FreeSurface(m_scaled);
        }
        m_scaled =
            SDL_CreateRGBSurfaceWithFormat(0, screen.w, screen.h, 32, SDL_PIXELFORMAT_RGB888);
    }
    m_shownOn = &screen;
    return true;
}

void Window::Present(const Framebuffer& frame, PixelRect changed) {
    // The window's surface is made anew whenever the window changes size.
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    if (!screen) {
        return;
    }
    // A new surface holds nothing yet; a whole picture comes with its bars.
    bool fresh = Fit(*screen);
    bool whole = fresh || (changed.X0 <= 0 && changed.Y0 <= 0 && changed.X1 >= frame.Width() &&
                           changed.Y1 >= frame.Height());
    if (!m_scaled) {
        return;
    }
    Letterbox box = Letterbox::Fit(screen->w, screen->h);
    PixelRect target =
        whole ? PixelRect{0, 0, screen->w, screen->h} : PictureScaler::Reach(box, changed);
    if (target.IsEmpty()) {
        return;
    }
    if (whole) {
        SDL_FillRect(m_scaled, nullptr, 0);
    }
    m_scaler.Scale(frame, box, target, static_cast<uint32_t*>(m_scaled->pixels),
                   m_scaled->pitch / static_cast<int>(sizeof(uint32_t)));
    SDL_Rect rect = ToSdl(target);
    SDL_BlitSurface(m_scaled, &rect, screen, &rect);
    SDL_UpdateWindowSurfaceRects(m_window, &rect, 1);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0
               ? mode.refresh_rate
               : 60;
}

Letterbox Window::WindowLetterbox() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return Letterbox::Fit(width, height);
}

}  // namespace Zandrel
