#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/render/Framebuffer.h"
#include "app/render/PluginOverlay.h"
#include "app/render/SceneRenderer.h"
#include "app/web/PictureSize.h"
#include "app/web/WebInput.h"
#include "app/web/WebPlugins.h"

namespace Zandrel {

// The game in a browser tab: the session driven one frame per animation frame of the page on
// real time, drawn into the page's canvas, with the page's touches, mouse and keys as input,
// Web Audio as its sound and the browser's storage keeping the saved game.
class WebFrontEnd {
public:
    // Where the page keeps what it ships and what it saves, in its file system.
    static constexpr const char* AssetsDir = "/assets";
    static constexpr const char* DataDir = "/save";

    explicit WebFrontEnd(uint64_t seed);

    // False, with the reason naming the file, when the content cannot be played.
    bool Start(std::string& error);
    // One frame: the input already handed to the touch layer, the game, its drawing. False once
    // the game cannot go on (why is on the console and the canvas).
    bool Frame();

    // For the page's tests: the open forms as one JSON array, and the autoplay finger, which
    // plays each level that is ready while it is on.
    std::string OpenForms();
    void SetAutoplay(bool on);
    // Whether the last Frame played the game (not paused), and how many milliseconds it took,
    // drawing included.
    bool Played() const { return m_played; }
    double LastFrameMilliseconds() const { return m_lastFrameMilliseconds; }

private:
    // Draws the picture at that size from now on.
    void FitPicture(PictureSize size);
    void Play();
    void Present(const Framebuffer& frame);
    void FlushIfSaved();
    void ShowFailure(const std::string& message);

    WebPlugins m_plugins;
    GameSession m_session;
    std::unique_ptr<WebInput> m_input;
    SceneRenderer m_renderer;
    PluginOverlay m_overlay;
    Framebuffer m_frame;
    Framebuffer m_paused;
    AutoplayFinger m_autoplay;
    bool m_pauseShown = false;
    bool m_played = false;
    bool m_autoplayOn = false;
    bool m_autoplayPlaying = false;
    double m_lastTime = 0;
    double m_lastFrameMilliseconds = 0;
    uint64_t m_writesFlushed = 0;
};

}  // namespace Zandrel
