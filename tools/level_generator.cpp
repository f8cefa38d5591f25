// zandrel-levelgen DESCRIPTION.json OUT.scene: writes the level scene a description makes.
#include <iostream>

#include "platform/engine/SceneFile.h"
#include "platform/framework/FileUtility.h"
#include "tools/LevelDescription.h"
#include "tools/LevelGenerator.h"

int main(int argc, char** argv) {
    using namespace Zandrel;
    if (argc != 3) {
        std::cerr << "usage: zandrel-levelgen DESCRIPTION.json OUT.scene\n";
        // Wrong usage exits with 2, a failed read, parse or write with 1, so a script can tell
        // them apart.
        return 2;
    }
    const std::string input = argv[1];
    std::string text;
    std::string error;
    if (!ReadWholeFile(input, text, error)) {
        std::cerr << input << ": " << error << "\n";
        return 1;
    }
    const std::optional<LevelDescription> description = LevelDescription::Read(text, input, error);
    if (!description) {
        std::cerr << error << "\n";
        return 1;
    }
    // Generate needs a description that Read has accepted, so it must stay below the check above.
    // The scene is complete before ReplaceFile is called: a rejected description leaves the output
    // file untouched.
    if (!ReplaceFile(argv[2], SceneFile::Write(LevelGenerator::Generate(*description)), error)) {
        std::cerr << argv[2] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
