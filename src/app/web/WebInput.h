#pragma once

#include <emscripten/html5.h>

#include <array>
#include <optional>
#include <string_view>

#include "app/desktop/Letterbox.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Vector2.h"

namespace Zandrel {

class Engine;

// The key the game knows by the browser's name for it ("a", "7", "ArrowLeft", " "); nothing
// for keys the game has no name for.
std::optional<KeyCode> KeyCodeForBrowserKey(std::string_view key);

// Turns the page's events into the game's input: each finger on the touch screen is a finger
// of the game's touch layer, the first one down finger 0 (the one the run is played with), the
// next the lowest index free; the mouse is finger 0. Points are mapped from the canvas to the
// picture's own coordinates. The keys the game names go to its keyboard. Also keeps the pause:
// leaving the tab pauses (lifting every finger, as a phone does), and a tap or Escape plays on.
class WebInput {
public:
    explicit WebInput(Engine& engine);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Where the picture is on the page, in CSS pixels; the events' points are mapped through it.
    void SetLetterbox(const Letterbox& letterbox) { m_letterbox = letterbox; }
    bool Paused() const { return m_paused; }

private:
    static constexpr int MaxFingers = 10;

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnHidden(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);

    void Touch(int type, const EmscriptenTouchEvent& event);
    void Mouse(int type, const EmscriptenMouseEvent& event);
    void Key(int type, const EmscriptenKeyboardEvent& event);
    void Pause();
    Vector2 ToPicture(long x, long y) const;
    // The game's finger a browser touch is; -1 when none.
    int FingerOf(long identifier) const;

    struct Held {
        bool Down = false;
        long Identifier = 0;
        Vector2 Position;
    };

    Engine& m_engine;
    Letterbox m_letterbox;
    bool m_paused = false;
    bool m_mouseDown = false;
    Vector2 m_mousePosition;
    std::array<Held, MaxFingers> m_fingers{};
};

}  // namespace Zandrel
