#pragma once

namespace Zandrel {

// Music by its table id.
class SoundExtension {
public:
    // Loops the Music row's asset in the "Music" group; music already playing goes on.
    static void PlayMusic(int musicId);
};

}  // namespace Zandrel
