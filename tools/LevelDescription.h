#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// A level as its author writes it (see assets/GameMain/Levels/README.md): a track made of
// segments and the items placed along it by distance and lane.
struct TrackSegment {
    // Degrees the heading turns over the segment, positive to the right; 0 for a straight.
    float Angle = 0;
    float Length = 0;
};

struct ItemPlacement {
    // An item group name, e.g. "Bubble".
    std::string Kind;
    // Metres along the track.
    float At = 0;
    // Metres to the right of the track's centre line (negative: left).
    float Lane = 0;
    // A row of Count items, Every metres apart.
    int Count = 1;
    float Every = 0;
    // Dialog boxes only: 1 = release the finger, 2 = hold it.
    int Type = 0;
};

// A hole in the track and the ground, with a row of launchers across the track before it that
// throws a character in the right form over it; whoever falls in dies.
struct TrackGap {
    // Metres along the track where the hole begins.
    float At = 0;
    float Length = 0;
    // "Spring" (throws the solid body) or "Fan" (throws the bubbles).
    std::string Launcher;
};

// A stretch where the track splits: the character is led along a side road that leaves the
// track, swings to one side and joins it again; the straight way between is closed. Items
// placed along the stretch stand on the side road.
struct TrackFork {
    // Metres along the track where the side road leaves it.
    float At = 0;
    // Metres of track until the side road joins it again.
    float Length = 0;
    // Metres right of the track where the side road runs at its middle (negative: left).
    float Aside = 0;
};

struct LevelDescription {
    std::string Name;
    // A SceneTheme row id.
    int Theme = 1;
    float Width = 6;
    std::vector<TrackSegment> Track;
    std::vector<ItemPlacement> Items;
    // Metres from the end line to the battle line.
    float Battle = 6;
    std::vector<TrackGap> Gaps;
    std::vector<TrackFork> Forks;

    // The description, or nothing with error naming the file and the member at fault.
    static std::optional<LevelDescription> Read(std::string_view text, std::string_view fileName,
                                                std::string& error);
    float TrackLength() const;
};

}  // namespace Zandrel
