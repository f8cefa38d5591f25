/*
 * Sorts SDL's events by kind and passes them on as key presses and as touches of a single finger.
 * Poll drains the waiting events into Handle, which picks the handler; mouse and touch both end in
 * Down, Move and Up, where window points become picture points. m_source records which device
 * holds the finger, so a second one is ignored until the first lets go, and m_paused blocks new
 * presses while releases still pass.
 */
#include "app/desktop/DesktopInput.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Zandrel {

namespace {

// Waiting for an event while paused keeps the loop from spinning; short enough that a resized
// window is redrawn promptly.
constexpr int PausedWaitMilliseconds = 100;

// Relies on KeyCode listing its letters, and its digits, without gaps and in the same order as
// SDL: SDLK_d is 3 past SDLK_a, so it gives the code 3 past KeyCode::A.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

}  // namespace

std::optional<KeyCode> KeyCodeFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return Offset(KeyCode::A, key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return Offset(KeyCode::Alpha0, key - SDLK_0);
    }
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return std::nullopt;
    }
}

bool DesktopInput::Poll(Engine& engine, int waitMilliseconds) {
    SDL_Event event;
    // The longer wait wins: paused, a caller's 0 becomes 100 ms, while 250 stays 250.
    int wait = m_paused ? std::max(waitMilliseconds, PausedWaitMilliseconds) : waitMilliseconds;
    bool any = false;
    // With no wait asked for, this is skipped and the loop below only takes what is already there.
    if (wait > 0 && SDL_WaitEventTimeout(&event, wait)) {
        Handle(event, engine);
        any = true;
    }
    // Empties the queue, so a burst of events is handled before one frame rather than spread over
    // several.
    while (SDL_PollEvent(&event)) {
        Handle(event, engine);
        any = true;
    }
    return any;
}

void DesktopInput::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window, engine);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, engine);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event, engine);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event.tfinger, engine);
            break;
        default:
            break;
    }
}

void DesktopInput::HandleWindow(const SDL_WindowEvent& event, Engine& engine) {
    if (event.event == SDL_WINDOWEVENT_CLOSE) {
        m_quit = true;
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST ||
               event.event == SDL_WINDOWEVENT_MINIMIZED) {
        // May come while already paused, as when a minimised window also loses focus; the second
        // call finds no finger held and changes nothing.
        Pause(engine);
    }
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& event, Engine& engine) {
    bool down = event.type == SDL_KEYDOWN;
    // SDL repeats key-down events while a key is held. Dropping them also keeps a held Escape from
    // flipping the pause on and off.
    if (down && event.repeat) {
        return;
    }
    // Taken before Escape changes the state: the Escape that pauses still reaches the game as a
    // press, while the one that resumes does not.
    bool wasPaused = m_paused;
    if (down && event.keysym.sym == SDLK_ESCAPE) {
        if (m_paused) {
            m_paused = false;
        } else {
            Pause(engine);
        }
    }
    std::optional<KeyCode> key = KeyCodeFor(event.keysym.sym);
    if (!key) {
        return;
    }
    // Releases always go through, so no key stays held across a pause.
    if (!down) {
        engine.GetKeyboard().Release(*key);
    } else if (!wasPaused) {
        engine.GetKeyboard().Press(*key);
    }
}

void DesktopInput::HandleMouse(const SDL_Event& event, Engine& engine) {
    // A touch screen's own events are handled as fingers; SDL's mouse copies of them are not.
    if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                      : event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        // Movement counts only while the button holds the finger; plain hovering is dropped.
        if (m_source == Source::Mouse) {
            Move(engine, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    Vector2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    // A press is taken only when no device holds the finger. The release below needs the mouse to
    // be the holder, so letting go after a pause has already lifted the finger does not lift it
    // twice.
    if (event.type == SDL_MOUSEBUTTONDOWN && m_source == Source::None && !m_paused) {
        m_source = Source::Mouse;
        Down(engine, point);
    } else if (event.type == SDL_MOUSEBUTTONUP && m_source == Source::Mouse) {
        Up(engine, point);
    }
}

void DesktopInput::HandleTouch(const SDL_TouchFingerEvent& event, Engine& engine) {
    // SDL gives touch positions as fractions of the window, so 0.5 across a window 800 wide is
    // 400.
    Vector2 point{event.x * m_letterbox.WindowWidth, event.y * m_letterbox.WindowHeight};
    if (event.type == SDL_FINGERDOWN) {
        if (m_source == Source::None && !m_paused) {
            m_source = Source::Touch;
            m_touchFinger = event.fingerId;
            Down(engine, point);
        }
        return;
    }
    // Other fingers, and the rest of a touch that a pause cut short, end here.
    if (m_source != Source::Touch || event.fingerId != m_touchFinger) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        Move(engine, point);
    } else {
        Up(engine, point);
    }
}

void DesktopInput::Down(Engine& engine, Vector2 windowPoint) {
    // Remembered on each step so that Pause, which has no event to take a point from, can lift the
    // finger where it last was.
    m_fingerPosition = m_letterbox.ToLogical(windowPoint);
    engine.Touch().FingerDown(0, m_fingerPosition);
}

void DesktopInput::Move(Engine& engine, Vector2 windowPoint) {
    m_fingerPosition = m_letterbox.ToLogical(windowPoint);
    engine.Touch().FingerMove(0, m_fingerPosition);
}

void DesktopInput::Up(Engine& engine, Vector2 windowPoint) {
    m_fingerPosition = m_letterbox.ToLogical(windowPoint);
    engine.Touch().FingerUp(0, m_fingerPosition);
    m_source = Source::None;
}

void DesktopInput::Pause(Engine& engine) {
    // Source must go back to None here, or no new press would be accepted after resuming.
    if (m_source != Source::None) {
        engine.Touch().FingerUp(0, m_fingerPosition);
        m_source = Source::None;
    }
    m_paused = true;
}

}  // namespace Zandrel
