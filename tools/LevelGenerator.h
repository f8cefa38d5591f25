#pragma once

#include "platform/engine/SceneFile.h"
#include "tools/LevelDescription.h"

namespace Zandrel {

// Where the track's centre line is at a distance along it, and which way it heads.
struct TrackPose {
    float X = 0;
    float Z = 0;
    // Degrees from +z towards +x.
    float Yaw = 0;

    // The point lane metres to the right of the centre line.
    Float3 Right(float lane) const;
};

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

    // A gap's launchers stand this far before it, a row across the track.
    static constexpr float GapLaunchLead = 2.5f;
    static constexpr float MinGapLength = 3;
    static constexpr float MaxGapLength = 6;
    // Track past a gap kept free of what throws the character back, so that a knock-back
    // (6 m) cannot carry it into the gap; it also leaves room to land.
    static constexpr float GapRunOut = 9;
    // The hole in the ground reaches this far beyond the track's edges.
    static constexpr float GapMargin = 1;

    // A fork's side road runs at least this far beside the track (past its width), and the
    // fork is at least this many times as long as that, so the road bends gently.
    static constexpr float ForkClearance = 2;
    static constexpr float MaxForkAside = 20;
    static constexpr float ForkStretch = 4;
    static constexpr float MaxForkLength = 200;
    // Track kept before a fork, and after it free of what throws the character back.
    static constexpr float ForkLeadIn = 5;

    static bool KnowsTheme(int theme) { return theme >= 1 && theme <= ThemeCount; }
    static TrackPose PoseAt(const LevelDescription& description, float distance);
    // Where the character runs at a distance along the track: on a fork's side road within it.
    static TrackPose RouteAt(const LevelDescription& description, float distance);
    // The description must have been read by LevelDescription::Read (a known theme, a track).
    static SceneDocument Generate(const LevelDescription& description);
};

}  // namespace Zandrel
