#pragma once

namespace Zandrel {

// Mute and volume of one sound group.
struct SoundGroupSettings {
    bool Muted = false;
    float Volume = 1;
};

// The sound settings the launch read from the settings store, one entry per sound group.
// Kept here until there is a sound component to apply them to.
struct SoundSettings {
    SoundGroupSettings Music{false, 0.3f};
    SoundGroupSettings Sound;
    SoundGroupSettings UISound;
};

}  // namespace Zandrel
