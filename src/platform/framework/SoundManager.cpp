#include "platform/framework/SoundManager.h"

#include <algorithm>

namespace Zandrel {

int SoundManager::PlaySound(std::string_view assetName, std::string_view groupName, bool loop) {
    // One-shot sounds end by themselves; only loops stay listed as playing.
    int serialId = m_nextSerialId++;
    if (loop) {
        m_playing.push_back({serialId, std::string(assetName), std::string(groupName), loop});
    }
    return serialId;
}

bool SoundManager::StopSound(int serialId) {
    return std::erase_if(m_playing,
                         [&](const PlayingSound& sound) { return sound.SerialId == serialId; }) > 0;
}

void SoundManager::StopAllLoadedSounds() {
    m_playing.clear();
}

bool SoundManager::IsPlaying(std::string_view assetName) const {
    return std::any_of(m_playing.begin(), m_playing.end(),
                       [&](const PlayingSound& sound) { return sound.AssetName == assetName; });
}

}  // namespace Zandrel
