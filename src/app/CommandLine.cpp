/*
 * Turns the argument list into a filled CommandLine or one error message, and writes the usage
 * text. The parser walks the arguments once from left to right, storing each value as it is met.
 * Rules about options that need or exclude each other wait until the walk is over, since options
 * may come in any order. Errors travel in the result rather than as exceptions, and the first one
 * recorded ends the walk and is the one reported.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

// The whole text must be the number: "12x" stops short of the end and is refused, though out
// already holds 12 by then. A number too large for T is refused through the error code. For a
// double, from_chars also takes "inf" and "nan", so callers with a range to keep test for those
// themselves.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

// Walks the arguments; each option that takes a value reads the next one.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : m_args(args) {}

    CommandLineResult Run() {
        m_index = 0;
        // The word counts only in first place; further on, Option refuses it as unknown.
        if (!m_args.empty() && m_args[0] == "play") {
            m_result.commandLine.play = true;
            m_index = 1;
        }
        // The step here passes the option, or its value where Value has moved the index on. With
        // "--seed 7 --headless", Value leaves the index at 1 and the loop goes on at 2.
        for (; m_index < m_args.size() && m_result.error.empty(); ++m_index) {
            Option(m_args[m_index]);
        }
        CommandLine& line = m_result.commandLine;
        if (m_result.error.empty() && line.frames && line.seconds) {
            m_result.error = "give either --frames or --seconds, not both";
        }
        // True when just one of the pair was given; the message then asks for the other.
        if (m_result.error.empty() && line.screenshot.has_value() != line.at.has_value()) {
            m_result.error = line.screenshot ? "--screenshot needs --at SECONDS"
                                             : "--at needs --screenshot FILE";
        }
        if (m_result.error.empty() && line.at && (line.frames || line.seconds)) {
            m_result.error = "--at ends the run; give it instead of --frames or --seconds";
        }
        // This runs after an earlier error too, which is harmless as Fail keeps the first message.
        RefuseUnused();
        return m_result;
    }

private:
    // An option the run would not use is refused, so that no option is silently ignored.
    void RefuseUnused() {
        // The order of these rules decides which message is seen. "--frames 5 --tap Start" without
        // --headless breaks two of them, and the one about --frames is reported because it comes
        // first.
        const CommandLine& line = m_result.commandLine;
        Refuse({"--levels", "--json", "--level-timeout", "--watch-videos"}, !line.play,
               "{0} is an option of play");
        Refuse({"--frames", "--seconds"}, line.play,
               "{0} does not go with play, whose levels end by themselves or at --level-timeout");
        Refuse({"--levels", "--level-timeout", "--watch-videos"}, line.screenshot.has_value(),
               "{0} does not go with --screenshot, which ends the run at --at");
        Refuse({"--frames", "--seconds"}, !line.headless,
               "{0} needs --headless; a window runs until it is closed");
        Refuse({"--tap"}, !line.screenshot, "{0} needs --screenshot FILE --at S");
        Refuse({"--print-forms"}, !line.headless && !line.play && !line.screenshot,
               "{0} needs --headless, play or --screenshot; a window runs until it is closed");
    }

    // `message` names the option as {0}.
    void Refuse(std::initializer_list<const char*> options, bool refused,
                std::string_view message) {
        for (const char* option : options) {
            if (refused && Given(option)) {
                Fail(Format(message, option));
            }
        }
    }

    bool Given(const std::string& option) const { return m_given.contains(option); }

    void Option(const std::string& arg) {
        CommandLine& line = m_result.commandLine;
        m_given.insert(arg);
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after help, so a bad argument later in the list still sets the
            // error.
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--data-dir") {
            if (auto value = Value(arg)) {
                line.dataDir = *value;
            }
        } else if (arg == "--assets") {
            if (auto value = Value(arg)) {
                line.assetsDir = *value;
            }
        } else if (arg == "--seed") {
            // No range test is needed: the seed is unsigned, so from_chars refuses a minus sign by
            // itself.
            Number(arg, line.seed, "a whole number of 0 or more");
        } else if (arg == "--frames") {
            int frames = 0;
            // The range is tested only for a number that parsed, as Number has already reported
            // any other text. By now m_index stands on the value, so "--frames 0" is quoted as
            // '0'.
            if (Number(arg, frames, "a whole number above 0") && frames <= 0) {
                Fail(Format("{0} takes a whole number above 0, not '{1}'", arg, m_args[m_index]));
            }
            line.frames = frames;
        } else if (arg == "--levels") {
            int& levels = line.levels;
            // Parsed straight into the field, so its default stays when the option is absent.
            if (Number(arg, levels, "a whole number above 0") && levels <= 0) {
                Fail(Format("{0} takes a whole number above 0, not '{1}'", arg, m_args[m_index]));
            }
        } else if (arg == "--json") {
            line.json = true;
        } else if (arg == "--watch-videos") {
            line.watchVideos = true;
        } else if (arg == "--print-forms") {
            line.printForms = true;
        } else if (arg == "--level-timeout") {
            double& timeout = line.levelTimeout;
            // Written as a negated condition so that NaN, which fails each comparison, is refused
            // along with zero, negative numbers and infinity.
            if (Number(arg, timeout, "a number of seconds above 0") &&
                !(timeout > 0 && std::isfinite(timeout))) {
                Fail(Format("{0} takes a number of seconds above 0, not '{1}'", arg,
                            m_args[m_index]));
            }
        } else if (arg == "--screenshot") {
            if (auto value = Value(arg)) {
                line.screenshot = *value;
            }
        } else if (arg == "--tap") {
            if (auto value = Value(arg)) {
                // Taps add up in the order given, while a repeated option with a single value
                // keeps the last one.
                line.taps.push_back(*value);
            }
        } else if (arg == "--at") {
            double at = 0;
            // Zero is allowed here, unlike for the other times.
            if (Number(arg, at, "a number of seconds of 0 or more") &&
                !(at >= 0 && std::isfinite(at))) {
                Fail(Format("{0} takes a number of seconds of 0 or more, not '{1}'", arg,
                            m_args[m_index]));
            }
            line.at = at;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (Number(arg, seconds, "a number of seconds above 0") &&
                !(seconds > 0 && std::isfinite(seconds))) {
                Fail(Format("{0} takes a number of seconds above 0, not '{1}'", arg,
                            m_args[m_index]));
            }
            line.seconds = seconds;
        } else {
            Fail(Format("unknown option '{0}'", arg));
        }
    }

    std::optional<std::string> Value(const std::string& option) {
        // An empty argument counts as a missing value. One that starts with a dash is taken as it
        // stands, so "--frames -5" reaches the range test and is refused with its number quoted.
        if (m_index + 1 >= m_args.size() || m_args[m_index + 1].empty()) {
            Fail(Format("{0} needs a value", option));
            return std::nullopt;
        }
        // The index is left on the value: callers quote it from there, and the loop in Run then
        // steps past it.
        return m_args[++m_index];
    }

    // Returns false with the error already set, so callers add no message of their own for text
    // that is not a number. `what` completes the sentence "--seed takes ..., not 'x'".
    template <typename T>
    bool Number(const std::string& option, T& out, const char* what) {
        auto value = Value(option);
        if (!value) {
            return false;
        }
        if (!ParseNumber(*value, out)) {
            Fail(Format("{0} takes {1}, not '{2}'", option, what, *value));
            return false;
        }
        return true;
    }

    // Keeps the first message only; setting it is also what stops the loop in Run.
    void Fail(std::string message) {
        if (m_result.error.empty()) {
            m_result.error = std::move(message);
        }
    }

    // Held by reference, so the list must outlive the parser.
    const std::vector<std::string>& m_args;
    size_t m_index = 0;
    // The options as typed. RefuseUnused needs them because a value can equal its default:
    // "--levels 1" leaves the same CommandLine as no --levels at all.
    std::set<std::string> m_given;
    CommandLineResult m_result;
};

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    // The parser lives for this one expression, and Run returns a copy of its result.
    return Parser(args).Run();
}

// The defaults stated here for --seed, --levels and --level-timeout repeat the initial values of
// the CommandLine fields, so a change to one needs the same change in the other.
std::string UsageText(const std::string& program) {
    return Format(
        "Usage: {0} [options]\n"
        "       {0} play [options]       play levels with the autoplay finger, a line each\n"
        "       {0} check-level FILE...   check level scenes against the naming contract\n"
        "\n"
        "Zandrel, a level-based 3D runner.\n"
        "\n"
        "Options:\n"
        "  --help             show this text and exit\n"
        "  --headless         run without a window, at fixed time steps\n"
        "  --data-dir DIR     keep the saved game in DIR (default: $XDG_DATA_HOME/zandrel,\n"
        "                     else ~/.local/share/zandrel)\n"
        "  --assets DIR       play the content of DIR/GameMain instead of the shipped one\n"
        "  --seed N           seed of the shared random generator (default 1)\n"
        "  --frames N         with --headless: run N frames, then exit\n"
        "  --seconds S        with --headless: run S seconds of game time, then exit\n"
        "                     (default 10)\n"
        "  --screenshot FILE  with --at S: run S seconds of game time, write what is seen\n"
        "  --at S             then as a PNG picture to FILE, and exit\n"
        "  --tap NAME         with --screenshot: tap the open forms' element NAME as soon as\n"
        "                     a tap reaches it, before the picture; repeat for more taps\n"
        "  --print-forms      at the end of a headless run (after the screenshot), print\n"
        "                     each open form's texts and buttons, one JSON object a line\n"
        "\n"
        "play options:\n"
        "  --levels N         play N levels from the saved record (default 1)\n"
        "  --json             print each level, the summary and the screenshot line as one\n"
        "                     JSON object a line; log lines go to standard error\n"
        "  --level-timeout S  a level not ended after S s of game time is stopped (default 300)\n"
        "  --watch-videos     at each won level, watch the success video (the stand-in's) for\n"
        "                     the award times the multiplier; each level reports both\n"
        "  --screenshot and --at end the run at S, so they take none of --levels,\n"
        "  --level-timeout and --watch-videos.\n",
        program);
}

}  // namespace Zandrel
