/*
 * Turns the text of a layout into a UILayoutDocument, or into one error that names the file and
 * the line. The text is first split completely into lines of tokens, each with its indent and
 * number; a recursive descent then walks them, the indent deciding which block a line belongs to.
 * One shared cursor moves forward over the lines, so a nested block is consumed by its own reader
 * before the outer loop goes on. A step that fails returns false and its callers stop at once, so
 * the first error ends the read and no partial document gets out.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "platform/framework/Format.h"

namespace Zandrel::UILayout {

namespace {

// One kept line of the text. Tokens is never empty, since SplitLine stores no line without a
// token, and Key relies on that.
struct Line {
    int Number = 0;
    size_t Indent = 0;
    std::vector<std::string> Tokens;
    // The word that starts the line.
    const std::string& Key() const { return Tokens.front(); }
};

// Serves a single Read: the stored lines and the element count are not reset, so a second text
// needs a new Reader.
class Reader {
public:
    Reader(std::string_view fileName, std::string& error) : m_file(fileName), m_error(error) {}

    bool Read(std::string_view text, UILayoutDocument& out) {
        if (text.size() > MaxFileBytes) {
            return Fail(1, Format("the file is larger than {0} bytes", MaxFileBytes));
        }
        if (!SplitLines(text)) {
            return false;
        }
        if (m_lines.empty()) {
            return Fail(1, Format("the file is empty; it must start with \"{0}\"", Header));
        }
        const Line& first = m_lines.front();
        // The tokens are joined with one space before the comparison, so extra spaces between the
        // two words are accepted, but an indent or a third word is not.
        if (first.Indent != 0 || first.Tokens.size() != 2 ||
            first.Tokens[0] + " " + first.Tokens[1] != Header) {
            return Fail(first, Format("the first line must be \"{0}\"", Header));
        }
        m_at = 1;
        while (m_at < m_lines.size()) {
            // The cursor moves past the element line before its block is read, because
            // ForEachInBlock starts at m_at. The reference stays valid since m_lines no longer
            // changes after the split.
            const Line& line = m_lines[m_at++];
            if (line.Indent != 0) {
                return Fail(line, "a top-level line must not be indented");
            }
            if (line.Key() != "element") {
                return Fail(line, Format("expected \"element NAME\" at the top level, not \"{0}\"",
                                         line.Key()));
            }
            if (!ReadElement(line, 1, out.Elements.emplace_back())) {
                return false;
            }
        }
        if (out.Elements.empty()) {
            return Fail(first, "the layout has no element");
        }
        return true;
    }

private:
    using Handler = std::function<bool(const Line&)>;

    // Returns false so that callers can pass the failure straight on. A message has the form
    // name:12: reason.
    bool Fail(int lineNumber, const std::string& reason) {
        m_error = Format("{0}:{1}: {2}", m_file, lineNumber, reason);
        return false;
    }
    bool Fail(const Line& line, const std::string& reason) { return Fail(line.Number, reason); }

    bool SplitLines(std::string_view text) {
        int number = 0;
        size_t start = 0;
        // With <= an empty text still gives one empty line, and a final newline gives one more;
        // SplitLine drops both. Once the last line is taken, start is size + 1 and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            end = end == std::string_view::npos ? text.size() : end;
            std::string_view raw = text.substr(start, end - start);
            start = end + 1;
            // Counts blank and comment lines too, so reported numbers match the text.
            ++number;
            if (!raw.empty() && raw.back() == '\r') {
                raw.remove_suffix(1);
            }
            if (raw.size() > MaxLineBytes) {
                return Fail(number, Format("the line is longer than {0} bytes", MaxLineBytes));
            }
            if (!SplitLine(raw, number)) {
                return false;
            }
        }
        return true;
    }

    // Words and "quoted texts" (with \" \\ and \n); blank lines and lines starting with # are
    // left out.
    bool SplitLine(std::string_view raw, int number) {
        size_t indent = raw.find_first_not_of(' ');
        // A # further along is part of a token, which is what lets colours such as #RRGGBB be
        // written unquoted.
        if (indent == std::string_view::npos || raw[indent] == '#') {
            return true;
        }
        if (raw[indent] == '\t') {
            return Fail(number, "tabs are not allowed; indent with spaces");
        }
        Line line{number, indent, {}};
        size_t i = indent;
        while (i < raw.size()) {
            if (raw[i] == ' ') {
                ++i;
                continue;
            }
            std::string token;
            if (raw[i] == '"') {
                if (!ReadQuoted(raw, i, number, token)) {
                    return false;
                }
            } else {
                // A word runs to the next space or, as min turns npos into the size, to the end of
                // the line. A quote inside it is an ordinary character.
                size_t end = std::min(raw.find(' ', i), raw.size());
                token = raw.substr(i, end - i);
                i = end;
            }
            line.Tokens.push_back(std::move(token));
        }
        m_lines.push_back(std::move(line));
        return true;
    }

    // Enters with i on the opening quote and leaves it just past the closing one, where SplitLine
    // goes on. An empty pair of quotes gives an empty token, which still counts as a value.
    bool ReadQuoted(std::string_view raw, size_t& i, int number, std::string& token) {
        for (++i; i < raw.size(); ++i) {
            char c = raw[i];
            if (c == '"') {
                ++i;
                if (i < raw.size() && raw[i] != ' ') {
                    return Fail(number, "a quoted text must be followed by a space");
                }
                return true;
            }
            if (c == '\\') {
                if (++i >= raw.size()) {
                    break;
                }
                char escaped = raw[i];
                if (escaped != '"' && escaped != '\\' && escaped != 'n') {
                    return Fail(number, Format("unknown escape \\{0} in a quoted text",
                                               std::string(1, escaped)));
                }
                // A quote or a backslash stands for itself; n becomes a line break, the one way to
                // get it into a token, as the text is split at line breaks first.
                c = escaped == 'n' ? '\n' : escaped;
            }
            token += c;
        }
        return Fail(number, "a quoted text is not closed");
    }

    // Runs handle on every line of the block under the header line: the lines after it that
    // are indented deeper, all by the same amount.
    bool ForEachInBlock(const Line& header, const Handler& handle) {
        // Zero means not yet known. It cannot clash with a real indent, since a line of the block
        // is deeper than its header and so at least 1. The first line sets the amount: under a
        // header at 0, a first line at 4 makes a later 8 or 2 an error, while 0 ends the block.
        size_t blockIndent = 0;
        while (m_at < m_lines.size() && m_lines[m_at].Indent > header.Indent) {
            const Line& line = m_lines[m_at];
            if (blockIndent == 0) {
                blockIndent = line.Indent;
            }
            if (line.Indent != blockIndent) {
                return Fail(line,
                            line.Indent > blockIndent
                                ? "indented deeper than its block; only element, image, text, "
                                  "group and scroll lines open a block"
                                : "does not line up with the lines of its block");
            }
            // Moved on before the call, so a handler that opens a nested block starts at the line
            // after its header. When it returns, m_at is past that block; lines indented under a
            // setting that opens none are left for the check above.
            ++m_at;
            if (!handle(line)) {
                return false;
            }
        }
        return true;
    }

    // Refuses a second line of the same word in one block (except those that may repeat).
    bool Once(const Line& line, std::vector<std::string>& seen) {
        if (std::find(seen.begin(), seen.end(), line.Key()) != seen.end()) {
            return Fail(line, Format("\"{0}\" is given twice", line.Key()));
        }
        seen.push_back(line.Key());
        return true;
    }

    bool Arity(const Line& line, size_t values, std::string_view what) {
        // The word itself is a token too: anchors with 4 values has 5. The functions that index
        // Tokens rely on this check having passed.
        if (line.Tokens.size() != values + 1) {
            return Fail(line, Format("\"{0}\" takes {1}", line.Key(), what));
        }
        return true;
    }

    // Values are written as they are parsed, so when the third is bad the first two are already
    // stored. A failed read drops the whole document, so they are not seen.
    bool Numbers(const Line& line, std::initializer_list<float*> out, float min, float max) {
        std::string what = Format("{0} number{1} from {2} to {3}", out.size(),
                                  out.size() == 1 ? "" : "s", min, max);
        if (!Arity(line, out.size(), what)) {
            return false;
        }
        size_t i = 1;
        for (float* value : out) {
            const std::string& token = line.Tokens[i++];
            float number = 0;
            auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
            // from_chars stops at the first character it cannot use, so it must have reached the
            // token's end: 1.5x is refused. It also accepts inf and nan, and nan would pass both
            // range comparisons, hence isfinite.
            if (error != std::errc() || end != token.data() + token.size() ||
                !std::isfinite(number) || number < min || number > max) {
                return Fail(
                    line, Format("\"{0}\" takes {1}; \"{2}\" is not one", line.Key(), what, token));
            }
            *value = number;
        }
        return true;
    }

    bool Bool(const Line& line, bool& out) {
        // The order matters: Choice casts the index, so false must be 0 and true 1.
        return Arity(line, 1, "true or false") && Choice(line, 1, {"false", "true"}, out);
    }

    // Turns the name's position in the list into T, so names must be listed in the order of the
    // enumerators, counted from 0. For a fill, vertical is index 2 and becomes
    // ImageFill::Vertical. The caller checks the arity first, as the index is not checked here.
    template <typename T>
    bool Choice(const Line& line, size_t index, std::initializer_list<std::string_view> names,
                T& out) {
        const std::string& token = line.Tokens[index];
        int i = 0;
        for (std::string_view name : names) {
            if (token == name) {
                out = static_cast<T>(i);
                return true;
            }
            ++i;
        }
        std::string list;
        for (std::string_view name : names) {
            list += list.empty() ? "" : ", ";
            list += name;
        }
        return Fail(line, Format("\"{0}\" takes one of {1}, not \"{2}\"", line.Key(), list, token));
    }

    bool ColorArg(const Line& line, Zandrel::Color& out) {
        if (!Arity(line, 1, "a colour #RRGGBB or #RRGGBBAA")) {
            return false;
        }
        std::optional<Zandrel::Color> color = Zandrel::Color::FromHex(line.Tokens[1]);
        if (!color) {
            return Fail(line,
                        Format("\"{0}\" is not a colour #RRGGBB or #RRGGBBAA", line.Tokens[1]));
        }
        out = *color;
        return true;
    }

    bool NameArg(const Line& line, std::string& out) {
        if (!Arity(line, 1, "one name")) {
            return false;
        }
        const std::string& name = line.Tokens[1];
        if (name.empty() || name.size() > MaxNameBytes || name.find('/') != std::string::npos) {
            return Fail(line, Format("a name has 1 to {0} bytes and no '/'", MaxNameBytes));
        }
        out = name;
        return true;
    }

    bool TextArg(const Line& line, std::string& out) {
        if (!Arity(line, 1, "one text (in quotes when it has spaces)")) {
            return false;
        }
        out = line.Tokens[1];
        return true;
    }

    bool ReadElement(const Line& header, size_t depth, UIElementDesc& out) {
        // Top-level elements have depth 1. Checking before the block is read bounds the recursion.
        if (depth > MaxDepth) {
            return Fail(header, Format("elements nest deeper than {0} levels", MaxDepth));
        }
        // Counted over the whole layout, not per parent.
        if (++m_elements > MaxElements) {
            return Fail(header, Format("the layout has more than {0} elements", MaxElements));
        }
        if (!NameArg(header, out.Name)) {
            return false;
        }
        out.Line = header.Number;
        std::vector<std::string> seen;
        // element and behaviour may repeat, so they are handled before Once sees the line. A child
        // is filled in place in Children, which does not grow while the recursive call is running,
        // so the reference holds.
        bool ok = ForEachInBlock(header, [&](const Line& line) {
            const std::string& key = line.Key();
            if (key == "element") {
                return ReadElement(line, depth + 1, out.Children.emplace_back());
            }
            if (key == "behaviour") {
                UIBehaviourDesc& behaviour = out.Behaviours.emplace_back();
                behaviour.Line = line.Number;
                return NameArg(line, behaviour.Name);
            }
            return Once(line, seen) && ReadElementLine(line, out);
        });
        // Checked after the block because the two lines can come in either order. Testing ok first
        // keeps the error already reported.
        if (ok && out.Image && out.Text) {
            return Fail(header, "an element shows an image or a text, not both");
        }
        return ok;
    }

    bool ReadElementLine(const Line& line, UIElementDesc& out) {
        const std::string& key = line.Key();
        if (key == "active") {
            return Bool(line, out.Active);
        }
        if (key == "anchors") {
            if (!Numbers(line,
                         {&out.AnchorMin.x, &out.AnchorMin.y, &out.AnchorMax.x, &out.AnchorMax.y},
                         0, 1)) {
                return false;
            }
            if (out.AnchorMin.x > out.AnchorMax.x || out.AnchorMin.y > out.AnchorMax.y) {
                return Fail(line,
                            "\"anchors\" are MIN_X MIN_Y MAX_X MAX_Y, each minimum at most its "
                            "maximum");
            }
            return true;
        }
        if (key == "pivot") {
            return Numbers(line, {&out.Pivot.x, &out.Pivot.y}, 0, 1);
        }
        if (key == "size") {
            return Numbers(line, {&out.Size.x, &out.Size.y}, -MaxLength, MaxLength);
        }
        if (key == "position") {
            return Numbers(line, {&out.Position.x, &out.Position.y}, -MaxLength, MaxLength);
        }
        if (key == "rotation") {
            return Numbers(line, {&out.Rotation}, -360, 360);
        }
        if (key == "scale") {
            return Numbers(line, {&out.Scale.x, &out.Scale.y}, -100, 100);
        }
        if (key == "clip") {
            return Bool(line, out.Clip);
        }
        if (key == "row") {
            // emplace makes the optional present, so row 0 differs from having no row line.
            return Numbers(line, {&out.RowSpacing.emplace()}, 0, MaxLength);
        }
        if (key == "button") {
            out.Button = true;
            return Arity(line, 0, "nothing");
        }
        if (key == "image") {
            // The chain stops at a stray word before the block is read. An image line with nothing
            // below it still leaves Image set, holding its defaults; text, group and scroll work
            // the same way.
            return Arity(line, 0, "nothing; its settings go in the lines below it") &&
                   ReadImage(line, out.Image.emplace());
        }
        if (key == "text") {
            return Arity(line, 0, "nothing; its settings go in the lines below it") &&
                   ReadText(line, out.Text.emplace());
        }
        if (key == "group") {
            return Arity(line, 0, "nothing; its settings go in the lines below it") &&
                   ReadGroup(line, out.Group.emplace());
        }
        if (key == "scroll") {
            return Arity(line, 0, "nothing; its settings go in the lines below it") &&
                   ReadScroll(line, out.Scroll.emplace());
        }
        return Fail(line, Format("\"{0}\" is not an element setting", key));
    }

    bool ReadImage(const Line& header, UIImageDesc& out) {
        std::vector<std::string> seen;
        bool ok = ForEachInBlock(header, [&](const Line& line) {
            const std::string& key = line.Key();
            if (!Once(line, seen)) {
                return false;
            }
            if (key == "sprite") {
                out.SpriteLine = line.Number;
                return TextArg(line, out.Sprite);
            }
            if (key == "color") {
                return ColorArg(line, out.Color);
            }
            if (key == "fill") {
                return Arity(line, 1, "horizontal, vertical or radial") &&
                       Choice(line, 1, {"none", "horizontal", "vertical", "radial"}, out.Fill);
            }
            if (key == "fillAmount") {
                return Numbers(line, {&out.FillAmount}, 0, 1);
            }
            if (key == "fillOrigin") {
                return Arity(line, 1, "left, right, bottom or top") &&
                       Choice(line, 1, {"left", "right", "bottom", "top"}, out.Origin);
            }
            if (key == "clockwise") {
                return Bool(line, out.Clockwise);
            }
            if (key == "preserveAspect") {
                return Bool(line, out.PreserveAspect);
            }
            if (key == "raycast") {
                return Bool(line, out.RaycastTarget);
            }
            return Fail(line, Format("\"{0}\" is not an image setting", key));
        });
        // Runs after the block since fill and fillOrigin can come in either order.
        return ok && CheckOrigin(header, out);
    }

    // A bar fills from one of its own ends.
    bool CheckOrigin(const Line& header, const UIImageDesc& image) {
        // Radial and none take either kind of origin. The test runs even when no fillOrigin line
        // was given, so the description's own default counts.
        bool across = image.Origin == FillOrigin::Left || image.Origin == FillOrigin::Right;
        if ((image.Fill == ImageFill::Horizontal && !across) ||
            (image.Fill == ImageFill::Vertical && across)) {
            return Fail(header,
                        "a horizontal fill starts left or right, a vertical one bottom or top");
        }
        return true;
    }

    bool ReadText(const Line& header, UITextDesc& out) {
        std::vector<std::string> seen;
        return ForEachInBlock(header, [&](const Line& line) {
            const std::string& key = line.Key();
            if (!Once(line, seen)) {
                return false;
            }
            if (key == "value") {
                return TextArg(line, out.Value);
            }
            if (key == "fontSize") {
                return Numbers(line, {&out.FontSize}, 1, RichText::MaxSize);
            }
            if (key == "color") {
                return ColorArg(line, out.Color);
            }
            if (key == "align") {
                // Two independent choices: align right top picks index 2 for Horizontal and index
                // 0 for Vertical. Swapped words fail at the first choice.
                return Arity(line, 2, "left, center or right, then top, middle or bottom") &&
                       Choice(line, 1, {"left", "center", "right"}, out.Horizontal) &&
                       Choice(line, 2, {"top", "middle", "bottom"}, out.Vertical);
            }
            if (key == "wrap") {
                return Bool(line, out.Wrap);
            }
            if (key == "raycast") {
                return Bool(line, out.RaycastTarget);
            }
            return Fail(line, Format("\"{0}\" is not a text setting", key));
        });
    }

    bool ReadGroup(const Line& header, UIGroupDesc& out) {
        std::vector<std::string> seen;
        return ForEachInBlock(header, [&](const Line& line) {
            const std::string& key = line.Key();
            if (!Once(line, seen)) {
                return false;
            }
            if (key == "alpha") {
                return Numbers(line, {&out.Alpha}, 0, 1);
            }
            if (key == "blocksRaycasts") {
                return Bool(line, out.BlocksRaycasts);
            }
            return Fail(line, Format("\"{0}\" is not a group setting", key));
        });
    }

    bool ReadScroll(const Line& header, UIScrollDesc& out) {
        out.Line = header.Number;
        std::vector<std::string> seen;
        return ForEachInBlock(header, [&](const Line& line) {
            const std::string& key = line.Key();
            if (!Once(line, seen)) {
                return false;
            }
            if (key == "direction") {
                return Arity(line, 1, "horizontal or vertical") &&
                       Choice(line, 1, {"horizontal", "vertical"}, out.Direction);
            }
            if (key == "spacing") {
                return Numbers(line, {&out.Spacing}, 0, MaxLength);
            }
            if (key == "pageMode") {
                return Bool(line, out.PageMode);
            }
            if (key == "pageScrollDistance") {
                return Numbers(line, {&out.PageScrollDistance}, 0, MaxLength);
            }
            // dotParent and dotInstance are checked just as names here; nothing in the reader
            // looks for elements that carry them.
            if (key == "dotParent") {
                return NameArg(line, out.DotParent);
            }
            if (key == "dotInstance") {
                return NameArg(line, out.DotInstance);
            }
            return Fail(line, Format("\"{0}\" is not a scroll setting", key));
        });
    }

    // A view and a reference, so the file name and the error string must outlive the Reader.
    std::string_view m_file;
    std::string& m_error;
    std::vector<Line> m_lines;
    // Index of the next line that no reader has taken; it only moves forward.
    size_t m_at = 0;
    size_t m_elements = 0;
};

}  // namespace

// error is written only on failure, so the caller must go by the optional and not by whether error
// is empty. On failure the local document, perhaps half filled, is dropped.
std::optional<UILayoutDocument> Read(std::string_view text, std::string_view fileName,
                                     std::string& error) {
    UILayoutDocument document;
    if (!Reader(fileName, error).Read(text, document)) {
        return std::nullopt;
    }
    return document;
}

}  // namespace Zandrel::UILayout
