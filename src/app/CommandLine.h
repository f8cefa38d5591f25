#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zandrel {

// What the command line asked for.
struct CommandLine {
    bool help = false;
    // "play": play levels with the autoplay finger and report each one.
    bool play = false;
    bool headless = false;
    std::optional<std::string> dataDir;
    // The folder that holds GameMain/ (default: the repo's assets/).
    std::optional<std::string> assetsDir;
    uint64_t seed = 1;
    // How long the headless loop runs: a frame count or game seconds, never both.
    std::optional<int> frames;
    std::optional<double> seconds;
    // play: how many levels, one line each (JSON with json), and the game time after which a
    // level that has not ended counts as stopped.
    int levels = 1;
    bool json = false;
    double levelTimeout = 300;
    // play: at each won level the autoplay watches the success form's rewarded video.
    bool watchVideos = false;
    // Run until game time `at` (seconds after start-up), draw the frame into this PNG file
    // and exit; the two come together.
    std::optional<std::string> screenshot;
    std::optional<double> at;
    // With screenshot: the elements of the open forms to tap, in order, each as soon as a tap
    // reaches it.
    std::vector<std::string> taps;
    // At the end of a headless run (after the screenshot with --screenshot), print what the
    // open forms show, one JSON object a form.
    bool printForms = false;
};

struct CommandLineResult {
    CommandLine commandLine;
    // Empty when the arguments were understood; else a message naming the bad argument.
    std::string error;
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText(const std::string& program);

}  // namespace Zandrel
