#pragma once

namespace Zandrel {

// The clock the engine advances once per frame. Game time is scaled by TimeScale; the unscaled
// values follow the deltas the front end passes in.
struct Time {
    float DeltaTime = 0;
    float UnscaledDeltaTime = 0;
    // Totals are doubles so a long run of 0.1 s frames still lands on 0.5 s within a hair.
    double TotalTime = 0;
    double UnscaledTotalTime = 0;
    float FixedDeltaTime = 0.02f;
    float TimeScale = 1;
    // Frames finished so far; the first frame runs with 0.
    int FrameCount = 0;
};

}  // namespace Zandrel
