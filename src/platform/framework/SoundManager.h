#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// The framework's sound: what is playing, by serial id, in named groups. A front end with
// audio plays what this lists; the headless one only keeps the list.
class SoundManager {
public:
    struct PlayingSound {
        int SerialId;
        std::string AssetName;
        std::string GroupName;
        bool Loop;
    };

    int PlaySound(std::string_view assetName, std::string_view groupName, bool loop);
    bool StopSound(int serialId);
    void StopAllLoadedSounds();
    bool IsPlaying(std::string_view assetName) const;
    const std::vector<PlayingSound>& Playing() const { return m_playing; }

private:
    std::vector<PlayingSound> m_playing;
    int m_nextSerialId = 1;
};

}  // namespace Zandrel
