#pragma once

#include <SDL.h>

#include <optional>

#include "app/desktop/Letterbox.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Vector2.h"

namespace Zandrel {

class Engine;

// The key the game knows by that name; nothing for keys the game has no name for.
std::optional<KeyCode> KeyCodeFor(SDL_Keycode key);

// Turns window events into the game's input: the mouse button (or the first finger on a touch
// screen) is the game's finger 0, in the picture's own coordinates; the keys the game names go
// to its keyboard. Also keeps the window's pause and quit state: Escape pauses and resumes,
// losing focus pauses, closing the window quits. While paused the game is given nothing new.
class DesktopInput {
public:
    // Where the picture is in the window; mouse and finger positions are mapped through it.
    void SetLetterbox(const Letterbox& letterbox) { m_letterbox = letterbox; }
    // Handles every event that is waiting, after waiting up to waitMilliseconds for the first;
    // when paused at least a little, since nothing else can change the picture. Whether any
    // event came.
    bool Poll(Engine& engine, int waitMilliseconds);
    void Handle(const SDL_Event& event, Engine& engine);

    bool Paused() const { return m_paused; }
    bool QuitRequested() const { return m_quit; }

private:
    void HandleKey(const SDL_KeyboardEvent& event, Engine& engine);
    void HandleWindow(const SDL_WindowEvent& event, Engine& engine);
    void HandleMouse(const SDL_Event& event, Engine& engine);
    void HandleTouch(const SDL_TouchFingerEvent& event, Engine& engine);
    void Down(Engine& engine, Vector2 windowPoint);
    void Move(Engine& engine, Vector2 windowPoint);
    void Up(Engine& engine, Vector2 windowPoint);
    // A finger held when the game pauses is lifted, as a phone does when an app loses focus.
    void Pause(Engine& engine);

    enum class Source { None, Mouse, Touch };

    Letterbox m_letterbox;
    bool m_paused = false;
    bool m_quit = false;
    Source m_source = Source::None;
    SDL_FingerID m_touchFinger = 0;
    Vector2 m_fingerPosition;
};

}  // namespace Zandrel
