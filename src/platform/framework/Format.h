#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Zandrel {

// One argument of a "{0}"-style format: its text, and its number for "{0:F1}".
class FormatArg {
public:
    FormatArg(std::string_view text) : m_text(text) {}
    FormatArg(const char* text) : m_text(text) {}
    FormatArg(const std::string& text) : m_text(text) {}
    FormatArg(bool value) : m_text(value ? "True" : "False") {}
    FormatArg(std::integral auto value)
        : m_text(std::to_string(value)), m_number(static_cast<double>(value)), m_isNumber(true) {}
    FormatArg(float value);
    FormatArg(double value);

    const std::string& Text() const { return m_text; }
    bool IsNumber() const { return m_isNumber; }
    double Number() const { return m_number; }

private:
    std::string m_text;
    double m_number = 0;
    bool m_isNumber = false;
};

// Replaces "{N}" by the N-th argument and "{N:Fk}" by it with k decimals; "{{" and "}}" are
// literal braces. A placeholder without an argument stays as written, so a bad format never
// loses the message.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatText(format, {FormatArg(args)...});
}

// Shortest text that reads back as the same float ("0.3", "1", "2.5").
std::string FloatText(float value);

}  // namespace Zandrel
