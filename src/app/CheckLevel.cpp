/*
 * Turns a list of level scene files into printed verdicts and an exit code. The arguments are
 * settled first: help, an empty list or an option ends the command before any file is opened. Each
 * file is then read, parsed and checked in turn, and stops at the first of these stages that
 * fails.
 */
#include "app/CheckLevel.h"

#include <algorithm>
#include <iostream>

#include "flow/LevelChecker.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/FileUtility.h"

namespace Zandrel {

namespace {

constexpr const char* Usage =
    "Usage: check-level FILE...\n"
    "\n"
    "Checks level scene files against the names the game looks up. Prints \"FILE: ok\" for\n"
    "each file that passes and one line \"FILE: error: reason\" (or \"FILE: warning: reason\")\n"
    "for each problem. Exit code 0 when every file passes, 1 when one does not, 2 for bad\n"
    "arguments.\n";

// The scene reader's messages start with the file name; the reason is what follows it.
std::string ReasonOf(const std::string& error, const std::string& file) {
    const std::string prefix = file + ": ";
    // With file "a.scene", "a.scene: bad node" becomes "bad node", so the name is not printed
    // twice; a message without the prefix passes unchanged.
    return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

// Prints the file's verdict; false when it does not pass.
bool CheckFile(const std::string& file) {
    std::string text;
    std::string error;
    if (!ReadWholeFile(file, text, error)) {
        std::cout << file << ": error: " << error << "\n";
        return false;
    }
    const SceneReadResult read = SceneFile::Read(text, file);
    if (!read.Document) {
        std::cout << file << ": error: " << ReasonOf(read.Error, file) << "\n";
        return false;
    }
    const std::vector<LevelProblem> problems = LevelChecker::Check(*read.Document);
    for (const LevelProblem& problem : problems) {
        std::cout << file << ": " << LevelChecker::Describe(problem) << "\n";
    }
    // Warnings are printed but do not fail the file, so its warning lines can be followed by "ok".
    const bool passes = !LevelChecker::HasErrors(problems);
    if (passes) {
        std::cout << file << ": ok\n";
    }
    return passes;
}

int BadArguments(const std::string& reason) {
    std::cerr << "check-level: " << reason << "\n\n" << Usage;
    return 2;
}

}  // namespace

int RunCheckLevel(const std::vector<std::string>& files) {
    const auto isOption = [](const std::string& file) { return file.starts_with('-'); };
    // Help wins wherever it stands in the list, even beside another option.
    if (std::any_of(files.begin(), files.end(),
                    [](const std::string& file) { return file == "--help" || file == "-h"; })) {
        std::cout << Usage;
        return 0;
    }
    if (files.empty()) {
        return BadArguments("no level scene file given");
    }
    if (auto option = std::find_if(files.begin(), files.end(), isOption); option != files.end()) {
        return BadArguments("unknown option '" + *option + "'");
    }
    bool allPass = true;
    for (const std::string& file : files) {
        // CheckFile stands first because && would skip it once allPass is false, and the later
        // files would get no verdict.
        allPass = CheckFile(file) && allPass;
    }
    return allPass ? 0 : 1;
}

}  // namespace Zandrel
