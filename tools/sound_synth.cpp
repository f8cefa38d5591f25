// zandrel-soundgen ASSETS_DIR: writes the game's sounds and music below ASSETS_DIR/GameMain/.
#include <iostream>

#include "platform/framework/FileUtility.h"
#include "tools/SoundSynth.h"
#include "tools/WavWriter.h"

int main(int argc, char** argv) {
    using namespace Zandrel;
    if (argc != 2) {
        std::cerr << "usage: zandrel-soundgen ASSETS_DIR\n";
        return 2;
    }
    const std::filesystem::path gameMain = std::filesystem::path(argv[1]) / "GameMain";
    // Everything is rendered before the first file is written; the loop keeps the returned vector
    // alive, so the references into it stay valid.
    for (const SynthesisedSound& sound : SoundSynth::RenderAll()) {
        const std::filesystem::path file = gameMain / sound.Path;
        std::string error;
        if (!ReplaceFile(file, WavWriter::Encode(sound.Clip), error)) {
            std::cerr << file.string() << ": " << error << "\n";
            // Stops at the first failure: files written earlier stay, later ones are not tried.
            return 1;
        }
        std::cout << file.string() << "\n";
    }
    return 0;
}
