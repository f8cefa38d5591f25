#pragma once

#include "platform/engine/Color.h"

namespace Zandrel {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// How the world is drawn as a whole: the main camera's background and the fog over the scene.
struct RenderSettings {
    // Where nothing is drawn; the sky blue seen before a level sets its own.
    Zandrel::Color BackgroundColor{0.56f, 0.83f, 0.96f, 1};
    bool Fog = false;
    FogMode Mode = FogMode::Exponential;
    Zandrel::Color FogColor = Zandrel::Color::White();
    // Usually about 0.01 to 0.03 for a level's length of track.
    float FogDensity = 0.01f;
};

}  // namespace Zandrel
