// zandrel-spritegen ASSETS_DIR: writes the game's UI sprites below
// ASSETS_DIR/GameMain/UI/UISprites/.
#include <iostream>

#include "platform/framework/FileUtility.h"
#include "tools/sprites/PngEncoder.h"
#include "tools/sprites/SpriteRegistry.h"

int main(int argc, char** argv) {
    using namespace Zandrel;
    if (argc != 2) {
        std::cerr << "usage: zandrel-spritegen ASSETS_DIR\n";
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / "GameMain" / "UI" / "UISprites";
    for (const SpriteRecipe& recipe : SpriteRegistry::All()) {
        // A name may hold a subfolder: Menu/dial becomes Menu/dial.png below the folder.
        const std::filesystem::path file = folder / (recipe.Name + ".png");
        std::string error;
        std::string bytes = PngEncoder::Encode(recipe.Render(), error);
        // Empty bytes count as a failed encode. Testing them first skips ReplaceFile, so no empty
        // file takes a sprite's place and the encoder's error is still there to print.
        if (bytes.empty() || !ReplaceFile(file, bytes, error)) {
            std::cerr << file.string() << ": " << error << "\n";
            return 1;
        }
        std::cout << file.string() << "\n";
    }
    return 0;
}
