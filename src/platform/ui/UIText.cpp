/*
 * Keeps a label's text and its parsed form in step.
 */
#include "platform/ui/UIText.h"

namespace Zandrel {

void UIText::SetText(std::string_view text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_parsed.Parse(m_text);
}

}  // namespace Zandrel
