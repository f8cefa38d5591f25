#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/text/RichText.h"

namespace Zandrel {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A label on an element's rectangle: its text with rich-text tags (see RichText), drawn at
// FontSize canvas units in Color, placed in the rectangle by the two alignments and, with Wrap,
// broken into lines at spaces to fit its width. Newlines always break.
class UIText : public Behaviour {
public:
    float FontSize = 32;
    Zandrel::Color Color;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool Wrap = true;
    // Labels let the pointer through unless asked.
    bool RaycastTarget = false;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<UIText>(*this); }

    const std::string& Text() const { return m_text; }
    // Parses the tags again only when the text changes.
    void SetText(std::string_view text);
    const RichText& Parsed() const { return m_parsed; }
    // The text as read, without its tags.
    const std::string& PlainText() const { return m_parsed.PlainText(); }

private:
    std::string m_text;
    RichText m_parsed;
};

}  // namespace Zandrel
