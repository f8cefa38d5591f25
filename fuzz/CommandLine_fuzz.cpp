// Any argument list (the input split at NUL bytes): ParseCommandLine never throws, and a line it
// accepts holds only values the runner can use and, written back as arguments, parses the same.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

using namespace Zandrel;

namespace {

// An empty input gives no arguments. Adjacent NULs give an empty argument, but a final NUL adds
// none: "a\0\0b" becomes "a", "", "b", while "a\0" becomes just "a".
std::vector<std::string> Arguments(std::string_view text) {
    std::vector<std::string> args;
    while (!text.empty()) {
        size_t end = text.find('\0');
        args.emplace_back(text.substr(0, end));
        // At npos, end + 1 would wrap to 0, nothing would be removed and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return args;
}

// With no precision given, to_chars writes a floating-point value in the shortest form that reads
// back exactly, which the exact comparison in Same relies on.
template <typename T>
std::string NumberText(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    FUZZ_CHECK(error == std::errc());
    // to_chars writes no terminating NUL, so the end pointer sets the length.
    return std::string(buffer, end);
}

// Unset options are left out so that they read back as unset; the seed has no unset state and is
// written every time.
std::vector<std::string> Written(const CommandLine& line) {
    std::vector<std::string> args;
    if (line.help) {
        args.push_back("--help");
    }
    if (line.headless) {
        args.push_back("--headless");
    }
    if (line.dataDir) {
        args.insert(args.end(), {"--data-dir", *line.dataDir});
    }
    if (line.assetsDir) {
        args.insert(args.end(), {"--assets", *line.assetsDir});
    }
    args.insert(args.end(), {"--seed", NumberText(line.seed)});
    if (line.frames) {
        args.insert(args.end(), {"--frames", NumberText(*line.frames)});
    }
    if (line.seconds) {
        args.insert(args.end(), {"--seconds", NumberText(*line.seconds)});
    }
    return args;
}

bool Same(const CommandLine& a, const CommandLine& b) {
    return a.help == b.help && a.headless == b.headless && a.dataDir == b.dataDir &&
           a.assetsDir == b.assetsDir && a.seed == b.seed && a.frames == b.frames &&
           a.seconds == b.seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = Arguments(Fuzz::AsText(data, size));
    CommandLineResult result = ParseCommandLine(args);
    if (!result.error.empty()) {
        return 0;
    }
    const CommandLine& line = result.commandLine;
    FUZZ_CHECK(!(line.frames && line.seconds));
    FUZZ_CHECK(!line.frames || *line.frames > 0);
    // Infinity would pass the test against 0, so it needs isfinite; a NaN fails both and could
    // never equal itself in Same.
    FUZZ_CHECK(!line.seconds || (*line.seconds > 0 && std::isfinite(*line.seconds)));
    FUZZ_CHECK(!line.dataDir || !line.dataDir->empty());
    FUZZ_CHECK(!line.assetsDir || !line.assetsDir->empty());

    CommandLineResult again = ParseCommandLine(Written(line));
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(Same(again.commandLine, line));
    return 0;
}
