/*
 * Collects sprite recipes as registration objects are constructed, hands them out sorted by name
 * and renders each on a fresh canvas.
 */
#include "tools/sprites/SpriteRegistry.h"

#include <algorithm>

namespace Zandrel {

namespace {

// A function's static: registrations in other files may run before this file's globals.
std::vector<SpriteRecipe>& Recipes() {
    static std::vector<SpriteRecipe> recipes;
    return recipes;
}

}  // namespace

SpriteCanvas SpriteRecipe::Render() const {
    SpriteCanvas canvas(Width, Height);
    // Draw must be set: calling an empty std::function throws.
    Draw(canvas);
    return canvas;
}

std::vector<SpriteRecipe> SpriteRegistry::All() {
    // Sorts a copy, so the shared list keeps its registration order and callers may change what
    // they get.
    std::vector<SpriteRecipe> all = Recipes();
    std::sort(all.begin(), all.end(),
              [](const SpriteRecipe& a, const SpriteRecipe& b) { return a.Name < b.Name; });
    return all;
}

void SpriteRegistry::Add(SpriteRecipe recipe) {
    Recipes().push_back(std::move(recipe));
}

SpriteRegistration::SpriteRegistration(std::vector<SpriteRecipe> recipes) {
    for (SpriteRecipe& recipe : recipes) {
        SpriteRegistry::Add(std::move(recipe));
    }
}

}  // namespace Zandrel
