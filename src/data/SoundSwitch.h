#pragma once

namespace Zandrel {

// The home form's sound switch, made real: off mutes the groups "Music", "Sound" and "UISound"
// and stores "Setting.MusicMuted", "Setting.SoundMuted" and "Setting.UISoundMuted" as true, so
// the next start (whose launch applies those keys) is silent too; on unmutes and stores false.
// Volumes are left as they are.
class SoundSwitch {
public:
    // On unless every one of the three groups is muted.
    static bool IsOn();
    static void Set(bool on);
};

}  // namespace Zandrel
