#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace Zandrel {

// One stretch of a text in one style: a slice of the plain text, or an inline sprite.
struct TextRun {
    size_t Begin = 0;
    size_t Length = 0;
    // Set by <color=#RRGGBB> or <color=#RRGGBBAA>; otherwise the label's own colour.
    bool HasColor = false;
    Zandrel::Color Color;
    // Set by <size=N> (pixels of the reference screen); 0 for the label's own size.
    float Size = 0;
    bool Bold = false;
    // The sprite number of <sprite=N>, which stands alone in its run (Length 0); -1 for text.
    int Sprite = -1;

    bool operator==(const TextRun&) const = default;
};

// A label's text split into styled runs. The tags are <color=#RRGGBB> (or #RRGGBBAA) ...
// </color>, <size=N> ... </size> (N from 1 to MaxSize), <b> ... </b> and <sprite=N> (N from 0 to
// MaxSprite); colour and size tags nest, and an unclosed one lasts to the end. Anything else
// between < and > (an unknown tag, a bad value, a closing tag with nothing open) is kept as text.
// Parsing again reuses the storage, so a label whose text changes to one no longer than before
// does not allocate.
class RichText {
public:
    static constexpr float MaxSize = 500;
    static constexpr int MaxSprite = 9999;

    void Parse(std::string_view source);

    // The text without its tags, as a person reads it (inline sprites leave nothing).
    const std::string& PlainText() const { return m_plain; }
    const std::vector<TextRun>& Runs() const { return m_runs; }
    std::string_view TextOf(const TextRun& run) const {
        return std::string_view(m_plain).substr(run.Begin, run.Length);
    }

private:
    // Applies the tag (the text between < and >); false when it is not one of ours.
    bool ApplyTag(std::string_view tag);
    void AppendText(std::string_view text);
    // A run in the style of the tags open now, at the end of the plain text.
    TextRun Current() const;

    std::string m_plain;
    std::vector<TextRun> m_runs;
    std::vector<Zandrel::Color> m_colors;
    std::vector<float> m_sizes;
    int m_boldDepth = 0;
};

}  // namespace Zandrel
