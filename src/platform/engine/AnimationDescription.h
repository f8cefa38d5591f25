#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// A named function an animator reports when its state passes Time (normalised, 0..1).
struct AnimationEvent {
    float Time = 0;
    std::string Function;
};

struct AnimationState {
    std::string Name;
    float Length = 1;  // seconds, above 0
    bool Loop = false;
    std::vector<AnimationEvent> Events;  // by time; equal times keep the file's order
};

// The states an animator can play, read from an animation description asset (see
// assets/GameMain/Animations/README.md for the text format).
struct AnimationDescription {
    std::string DefaultState;
    std::vector<AnimationState> States;

    const AnimationState* FindState(std::string_view name) const;
    AnimationState* FindState(std::string_view name);

    // Never throws; on failure error names the file, the member and the reason.
    static std::optional<AnimationDescription> Read(std::string_view text,
                                                    std::string_view fileName, std::string& error);
};

}  // namespace Zandrel
