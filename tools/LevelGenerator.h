#pragma once

#include "platform/engine/SceneFile.h"
#include "tools/LevelDescription.h"

namespace Zandrel {

// Turns a level description into the level scene the game loads: the track with its ribbon,
// the item groups, the end section with the boss, the light, the camera rig and the scenery.
// The same description always gives the same scene.
class LevelGenerator {
public:
    // Themes with a palette here; ids of the SceneTheme table.
    static constexpr int ThemeCount = 3;
    // Spline points are at most this far apart.
    static constexpr float PointSpacing = 2;
    // Metres of track a water pipe covers: its ride puts the character down this far on.
    static constexpr float WaterpipeLength = 8;

    static bool KnowsTheme(int theme) { return theme >= 1 && theme <= ThemeCount; }
    // The description must have been read by LevelDescription::Read (a known theme, a track).
    static SceneDocument Generate(const LevelDescription& description);
};

}  // namespace Zandrel
