#pragma once

#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <string>

namespace Zandrel::TestSupport {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout, and stderr too unless left out
};

// Runs the real program with these arguments, as a player or a script would; prefix is a
// command it runs under.
inline RunResult RunZandrel(const std::string& args, bool withStandardError = true,
                            const std::string& prefix = "") {
    std::string command = prefix + std::string(ZANDREL_BINARY) + " " + args +
                          (withStandardError ? " 2>&1" : " 2>/dev/null");
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer;
    size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), count);
    }
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Exit code of a run that RunZandrelWithin had to stop.
inline constexpr int HungExitCode = 128 + SIGKILL;

// As RunZandrel, but a run still going after `seconds` is killed: it exits with HungExitCode.
inline RunResult RunZandrelWithin(int seconds, const std::string& args) {
    return RunZandrel(args, true, "timeout -s KILL " + std::to_string(seconds) + " ");
}

}  // namespace Zandrel::TestSupport
