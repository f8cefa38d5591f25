/*
 * Listens to the page's touch, mouse, key, visibility and blur events and turns them into fingers
 * and keys of the engine. The browser calls the static On functions with the object as user data;
 * these forward to Touch, Mouse, Key or Pause, and their return value says whether the page's
 * default action is suppressed. Touch and Mouse map points through the letterbox and share finger
 * 0, so each checks the other's state before taking it. Pause lifts what is held and sets
 * m_paused, which the next touch, left click or Escape clears.
 */
#include "app/web/WebInput.h"

#include "platform/engine/Engine.h"

namespace Zandrel {

namespace {

constexpr const char* Canvas = "#canvas";

// Counts on KeyCode keeping its letters and its digits in unbroken runs: 'c' - 'a' is 2, so "c"
// becomes the code two after A.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

}  // namespace

std::optional<KeyCode> KeyCodeForBrowserKey(std::string_view key) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'a' && c <= 'z') {
            return Offset(KeyCode::A, c - 'a');
        }
        // With Shift or Caps Lock the browser reports "A" for the same key, so both cases must
        // give one code or a release could miss its press.
        if (c >= 'A' && c <= 'Z') {
            return Offset(KeyCode::A, c - 'A');
        }
        if (c >= '0' && c <= '9') {
            return Offset(KeyCode::Alpha0, c - '0');
        }
        if (c == ' ') {
            return KeyCode::Space;
        }
        return std::nullopt;
    }
    struct Named {
        std::string_view Name;
        KeyCode Code;
    };
    static constexpr Named Keys[] = {
        {"Escape", KeyCode::Escape},    {"Enter", KeyCode::Return}, {"ArrowLeft", KeyCode::Left},
        {"ArrowRight", KeyCode::Right}, {"ArrowUp", KeyCode::Up},   {"ArrowDown", KeyCode::Down},
    };
    for (const Named& named : Keys) {
        if (named.Name == key) {
            return named.Code;
        }
    }
    return std::nullopt;
}

WebInput::WebInput(Engine& engine) : m_engine(engine) {
    emscripten_set_touchstart_callback(Canvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(Canvas, this, true, OnTouch);
    emscripten_set_touchend_callback(Canvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(Canvas, this, true, OnTouch);
    emscripten_set_mousedown_callback(Canvas, this, true, OnMouse);
    // Moves and releases are heard on the whole window, so a drag that leaves the canvas still
    // goes on and still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_visibilitychange_callback(this, true, OnHidden);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnBlur);
}

WebInput::~WebInput() {
    // Removes every listener set through this Emscripten API, not just this object's own; the
    // callbacks hold a raw pointer to it and must not outlive it.
    emscripten_html5_remove_all_event_listeners();
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<WebInput*>(self)->Touch(type, *event);
    // Taken: no scrolling or zooming of the page, and no mouse events copied from the touch.
    return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<WebInput*>(self)->Mouse(type, *event);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    static_cast<WebInput*>(self)->Key(type, *event);
    // A key the game knows is kept from the page even when paused or repeating, so arrows and
    // space do not scroll it; other keys keep their browser action.
    return KeyCodeForBrowserKey(event->key).has_value();
}

EM_BOOL WebInput::OnHidden(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    if (event->hidden) {
        static_cast<WebInput*>(self)->Pause();
    }
    return EM_FALSE;
}

EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->Pause();
    return EM_FALSE;
}

Vector2 WebInput::ToPicture(long x, long y) const {
    return m_letterbox.ToLogical({static_cast<float>(x), static_cast<float>(y)});
}

int WebInput::FingerOf(long identifier) const {
    for (int i = 0; i < MaxFingers; ++i) {
        // A lifted finger keeps its old Identifier, so Down has to be checked as well.
        if (m_fingers[i].Down && m_fingers[i].Identifier == identifier) {
            return i;
        }
    }
    return -1;
}

void WebInput::Touch(int type, const EmscriptenTouchEvent& event) {
    for (int t = 0; t < event.numTouches; ++t) {
        const EmscriptenTouchPoint& point = event.touches[t];
        // The event also lists touches that are merely still on the screen.
        if (!point.isChanged) {
            continue;
        }
        Vector2 at = ToPicture(point.clientX, point.clientY);
        int finger = FingerOf(point.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (m_paused) {
                // The touch that ends the pause gets no finger, so its later moves and its end are
                // ignored too.
                m_paused = false;
                continue;
            }
            // The mouse holds finger 0 only while no touch does.
            int free = m_mouseDown ? 1 : 0;
            // With fingers 0 and 2 down the next touch becomes 1; with none free the loop stops at
            // MaxFingers and the touch is dropped.
            while (free < MaxFingers && m_fingers[free].Down) {
                ++free;
            }
            if (finger < 0 && free < MaxFingers) {
                m_fingers[free] = {true, point.identifier, at};
                m_engine.Touch().FingerDown(free, at);
            }
        } else if (finger >= 0 && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            m_fingers[finger].Position = at;
            m_engine.Touch().FingerMove(finger, at);
        } else if (finger >= 0) {
            m_fingers[finger].Down = false;
            m_engine.Touch().FingerUp(finger, at);
        }
    }
}

void WebInput::Mouse(int type, const EmscriptenMouseEvent& event) {
    // Only the left button, 0, counts for presses and releases; a move is let through because no
    // button changes in it.
    if (event.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return;
    }
    Vector2 at = ToPicture(event.clientX, event.clientY);
    // Kept so that Pause, which has no event to read a point from, can lift the finger where the
    // mouse last was.
    if (m_mouseDown) {
        m_mousePosition = at;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (m_paused) {
            // m_mouseDown stays false, so the release of this click does not reach the game.
            m_paused = false;
        } else if (!m_mouseDown && !m_fingers[0].Down) {
            m_mouseDown = true;
            m_mousePosition = at;
            m_engine.Touch().FingerDown(0, at);
        }
    } else if (m_mouseDown && type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        m_engine.Touch().FingerMove(0, at);
    } else if (m_mouseDown && type == EMSCRIPTEN_EVENT_MOUSEUP) {
        m_mouseDown = false;
        m_engine.Touch().FingerUp(0, at);
    }
}

void WebInput::Key(int type, const EmscriptenKeyboardEvent& event) {
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Without this a held Escape would switch the pause on and off at each repeat.
    if (down && event.repeat) {
        return;
    }
    std::optional<KeyCode> key = KeyCodeForBrowserKey(event.key);
    // Read before Escape changes it: the Escape that starts a pause is also pressed in the game,
    // the one that ends it is not.
    bool wasPaused = m_paused;
    if (down && key == KeyCode::Escape) {
        if (m_paused) {
            m_paused = false;
        } else {
            Pause();
        }
    }
    if (!key) {
        return;
    }
    // Releases always go through, so no key stays held across a pause.
    if (!down) {
        m_engine.GetKeyboard().Release(*key);
    } else if (!wasPaused) {
        m_engine.GetKeyboard().Press(*key);
    }
}

// Hiding the tab may bring both a visibility and a blur event; the second call finds nothing held.
// Finger 0 belongs to a touch or to the mouse, never both, so it is lifted once.
void WebInput::Pause() {
    for (int i = 0; i < MaxFingers; ++i) {
        if (m_fingers[i].Down) {
            m_fingers[i].Down = false;
            m_engine.Touch().FingerUp(i, m_fingers[i].Position);
        }
    }
    if (m_mouseDown) {
        m_mouseDown = false;
        m_engine.Touch().FingerUp(0, m_mousePosition);
    }
    m_paused = true;
}

}  // namespace Zandrel
