#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zandrel {

// What the command line asked for.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::string> dataDir;
    // The folder that holds GameMain/ (default: the repo's assets/).
    std::optional<std::string> assetsDir;
    uint64_t seed = 1;
    // How long the headless loop runs: a frame count or game seconds, never both.
    std::optional<int> frames;
    std::optional<double> seconds;
};

struct CommandLineResult {
    CommandLine commandLine;
    // Empty when the arguments were understood; else a message naming the bad argument.
    std::string error;
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText(const std::string& program);

}  // namespace Zandrel
