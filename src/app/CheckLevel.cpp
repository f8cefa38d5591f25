#include "app/CheckLevel.h"

#include <algorithm>
#include <iostream>

#include "flow/LevelChecker.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/FileUtility.h"

namespace Zandrel {

namespace {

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
        std::cout << "error: " << read.Error << "\n";
        return false;
    }
    const std::vector<LevelProblem> problems = LevelChecker::Check(*read.Document);
    const bool passes = !LevelChecker::HasErrors(problems);
    std::cout << file << ": " << (passes ? "ok" : "FAILED") << "\n";
    for (const LevelProblem& problem : problems) {
        std::cout << "  " << LevelChecker::Describe(problem) << "\n";
    }
    return passes;
}

}  // namespace

int RunCheckLevel(const std::vector<std::string>& files) {
    const bool option = std::any_of(files.begin(), files.end(),
                                    [](const std::string& file) { return file.starts_with('-'); });
    if (files.empty() || option) {
        std::cerr << "usage: check-level FILE.scene...\n";
        return 2;
    }
    bool allPass = true;
    for (const std::string& file : files) {
        allPass = CheckFile(file) && allPass;
    }
    return allPass ? 0 : 1;
}

}  // namespace Zandrel
