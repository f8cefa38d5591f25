/*
 * Splits tagged text into plain text and styled runs in one pass from left to right. Parse cuts
 * the source at each '<' and offers the tag to ApplyTag, which changes the open styles, adds a
 * sprite run or refuses. Current turns the open styles into a run at the end of the plain text,
 * and both text and sprites start from it.
 */
#include "platform/text/RichText.h"

#include <charconv>
#include <optional>

namespace Zandrel {

namespace {

// The longest tag we read ("color=#RRGGBBAA" and a little room); a longer stretch up to the
// next '>' is text.
constexpr size_t MaxTagLength = 24;

bool StartsWith(std::string_view text, std::string_view prefix, std::string_view& rest) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    rest = text.substr(prefix.size());
    return true;
}

// The whole text as a number; false for anything else.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    // from_chars would take a leading minus. Refused here, "sprite=-1" stays text and cannot yield
    // the -1 that marks a text run.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Without the end check "12px" would pass as 12.
    return error == std::errc() && end == text.data() + text.size();
}

// Closes the innermost open tag of a kind; false when none is open.
template <typename T>
bool PopLast(std::vector<T>& open) {
    if (open.empty()) {
        return false;
    }
    open.pop_back();
    return true;
}

}  // namespace

void RichText::Parse(std::string_view source) {
    m_plain.clear();
    m_runs.clear();
    m_colors.clear();
    m_sizes.clear();
    m_boldDepth = 0;
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            size_t next = source.find('<', i);
            next = next == std::string_view::npos ? source.size() : next;
            AppendText(source.substr(i, next - i));
            i = next;
            continue;
        }
        size_t close = source.find('>', i + 1);
        if (close != std::string_view::npos && close - i - 1 <= MaxTagLength &&
            ApplyTag(source.substr(i + 1, close - i - 1))) {
            i = close + 1;
        } else {
            // Only the '<' becomes text and the scan resumes right after it, so a real tag inside
            // the refused stretch still counts: "a<b<b>c" gives "a<b" and then a bold "c".
            AppendText("<");
            ++i;
        }
    }
}

bool RichText::ApplyTag(std::string_view tag) {
    std::string_view value;
    if (tag == "b") {
        // Counted, not flagged, so text after <b><b></b> is still bold.
        ++m_boldDepth;
        return true;
    }
    if (tag == "/b") {
        if (m_boldDepth == 0) {
            return false;
        }
        --m_boldDepth;
        return true;
    }
    if (tag == "/color") {
        return PopLast(m_colors);
    }
    if (tag == "/size") {
        return PopLast(m_sizes);
    }
    if (StartsWith(tag, "color=", value)) {
        std::optional<Zandrel::Color> color = Zandrel::Color::FromHex(value);
        if (color) {
            m_colors.push_back(*color);
        }
        return color.has_value();
    }
    if (StartsWith(tag, "size=", value)) {
        float size = 0;
        if (!ParseWhole(value, size) || size < 1 || size > MaxSize) {
            return false;
        }
        m_sizes.push_back(size);
        return true;
    }
    if (StartsWith(tag, "sprite=", value)) {
        int sprite = 0;
        if (!ParseWhole(value, sprite) || sprite > MaxSprite) {
            return false;
        }
        // The sprite takes the style and position of this point but adds no plain text, so text
        // following it has the same Begin.
        TextRun run = Current();
        run.Sprite = sprite;
        m_runs.push_back(run);
        return true;
    }
    return false;
}

void RichText::AppendText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Taken before the text is added, since Begin is the plain text's length at this moment.
    TextRun run = Current();
    run.Length = text.size();
    m_plain += text;
    if (!m_runs.empty()) {
        TextRun& last = m_runs.back();
        // Pieces around a refused '<' arrive in separate calls; joining equal neighbours makes "a
        // < b" one run of 5. A sprite's run is never extended, or the text would be lost in it.
        if (last.Sprite < 0 && last.Begin + last.Length == run.Begin &&
            last.HasColor == run.HasColor && last.Color == run.Color && last.Size == run.Size &&
            last.Bold == run.Bold) {
            last.Length += run.Length;
            return;
        }
    }
    m_runs.push_back(run);
}

TextRun RichText::Current() const {
    TextRun run;
    run.Begin = m_plain.size();
    run.HasColor = !m_colors.empty();
    if (run.HasColor) {
        run.Color = m_colors.back();
    }
    run.Size = m_sizes.empty() ? 0 : m_sizes.back();
    run.Bold = m_boldDepth > 0;
    return run;
}

}  // namespace Zandrel
