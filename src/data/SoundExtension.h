#pragma once

namespace Zandrel {

// Music and sounds by their table ids.
class SoundExtension {
public:
    // Loops the Music row's asset in the "Music" group; music already playing goes on.
    static void PlayMusic(int musicId);
    // Plays the Sound row's asset once in the "Sound" group (looped when the row says so).
    static void PlaySound(int soundId);
};

}  // namespace Zandrel
