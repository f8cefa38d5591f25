#pragma once

namespace Zandrel {

// Music and sounds by their table ids; a missing row is logged and plays nothing.
class SoundExtension {
public:
    // Loops the Music row's asset in the "Music" group; music already playing goes on.
    static void PlayMusic(int musicId);
    // Reads the Music row's asset ahead of its first play.
    static void PreloadMusic(int musicId);
    // The Sound row's asset in the "Sound" group, at the row's volume, looped when the row says.
    // The sound's serial id, or 0 when nothing started.
    static int PlaySound(int soundId);
    // The UISound row's asset once in the "UISound" group, at the row's volume. The serial id,
    // or 0.
    static int PlayUISound(int uiSoundId);
};

}  // namespace Zandrel
