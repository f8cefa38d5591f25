#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sprites/SpriteCanvas.h"

namespace Zandrel {

// One UI sprite the tool makes: its name ("GameForm/coin" is UISprites/GameForm/coin.png), its
// size in pixels and the code that draws it.
struct SpriteRecipe {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::function<void(SpriteCanvas&)> Draw;

    SpriteCanvas Render() const;
};

// Every sprite of the game. Each sprite file adds its recipes with a namespace-scope
// SpriteRegistration, so the tool and the tests see them all.
class SpriteRegistry {
public:
    // By name.
    static std::vector<SpriteRecipe> All();
    static void Add(SpriteRecipe recipe);
};

struct SpriteRegistration {
    explicit SpriteRegistration(std::vector<SpriteRecipe> recipes);
};

}  // namespace Zandrel
