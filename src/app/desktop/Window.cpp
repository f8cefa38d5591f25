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

}  // namespace

Window::~Window() {
    if (m_texture) {
        SDL_DestroyTexture(m_texture);
    }
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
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
    if (m_window) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    if (m_renderer) {
        m_texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                              Letterbox::LogicalWidth, Letterbox::LogicalHeight);
    }
    if (!m_texture) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void Window::Present(const Framebuffer& frame) {
    SDL_UpdateTexture(m_texture, nullptr, frame.Row(0),
                      frame.Width() * static_cast<int>(sizeof(uint32_t)));
    // Drawn in the renderer's own pixels, which on a high-density screen are not window ones.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
    Letterbox box = Letterbox::Fit(outputWidth, outputHeight);
    SDL_Rect target{box.X, box.Y, box.Width, box.Height};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    SDL_RenderPresent(m_renderer);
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
