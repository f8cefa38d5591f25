#pragma once

#include <bitset>
#include <cstddef>

namespace Zandrel {

enum class KeyCode {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Space,
    Return,
    Left,
    Right,
    Up,
    Down,
};

// Key state as the game sees it during a frame. The front end calls Press/Release before the
// frame; the engine calls EndFrame after it. A key pressed and released before the same frame
// still shows as down and up in that frame, so a quick tap is never lost.
class Keyboard {
public:
    void Press(KeyCode key);
    void Release(KeyCode key);

    bool GetKey(KeyCode key) const { return m_held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return m_wentDown[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return m_wentUp[Index(key)]; }

    // Clears the went-down and went-up flags; held keys stay held.
    void EndFrame();

private:
    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Down) + 1;
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    std::bitset<kKeyCount> m_held;
    std::bitset<kKeyCount> m_wentDown;
    std::bitset<kKeyCount> m_wentUp;
};

}  // namespace Zandrel
