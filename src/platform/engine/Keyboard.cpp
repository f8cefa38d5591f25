/*
 * Raises the went-down and went-up flags only when the held state changes, so repeated presses of
 * a held key add nothing.
 */
#include "platform/engine/Keyboard.h"

namespace Zandrel {

void Keyboard::Press(KeyCode key) {
    const size_t i = Index(key);
    if (!m_held[i]) {
        m_held[i] = true;
        m_wentDown[i] = true;
    }
}

void Keyboard::Release(KeyCode key) {
    const size_t i = Index(key);
    if (m_held[i]) {
        m_held[i] = false;
        m_wentUp[i] = true;
    }
}

void Keyboard::EndFrame() {
    m_wentDown.reset();
    m_wentUp.reset();
}

}  // namespace Zandrel
