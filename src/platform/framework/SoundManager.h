#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace Zandrel {

// Reads the clip behind an asset name; nullptr, with the reason naming the file, when it cannot.
using SoundClipLoader =
    std::function<std::shared_ptr<const AudioClip>(std::string_view assetName, std::string& error)>;

// The framework's sound: sounds by asset name in named groups, each group with its mute and
// volume. A sound is heard at its own volume times its group's, and not at all while the group
// is muted; a muted sound still plays on in time and stays listed. Update, once a frame, hands
// the frame's time to the device, which mixes the sound it needs (until the front end gives
// one, a silent device that mixes nothing and only moves the sounds on), and drops the one-shot
// sounds that have played out. Clips are read once and kept.
class SoundManager {
public:
    struct SoundGroup {
        std::string Name;
        bool Mute = false;
        // 0 to 1.
        float Volume = 1;
    };

    struct PlayingSound {
        int SerialId;
        std::string AssetName;
        std::string GroupName;
        float Volume;
        bool Loop;
    };

    explicit SoundManager(SoundClipLoader loader);

    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *m_device; }

    // A name already there is kept as it is.
    void AddSoundGroup(std::string_view name);
    // nullptr for a group that is not there.
    const SoundGroup* GetSoundGroup(std::string_view name) const;
    // An unknown group is a warning and changes nothing. Volumes are clamped to 0..1.
    void SetSoundGroupMute(std::string_view name, bool mute);
    void SetSoundGroupVolume(std::string_view name, float volume);

    // The sound's serial id (1, 2, ...), or 0 with a warning when the group is unknown or the
    // clip cannot be read (said once per asset). volume is clamped to 0..1.
    int PlaySound(std::string_view assetName, std::string_view groupName, float volume, bool loop);
    // Reads the clip now, so that its first play does not wait for the file. A clip that
    // cannot be read is a warning here and plays nothing later.
    void Preload(std::string_view assetName);
    bool StopSound(int serialId);
    void StopAllLoadedSounds();
    bool IsPlaying(std::string_view assetName) const;
    // In the order they were started.
    const std::vector<PlayingSound>& Playing() const { return m_playing; }

    void Update(float realElapseSeconds);

private:
    SoundGroup* FindGroup(std::string_view name);
    // nullptr when it cannot be read; the failure is kept, so it is told once.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view assetName, std::string& error);
    float GainOf(const PlayingSound& sound) const;
    void ApplyGroup(const SoundGroup& group);

    SoundClipLoader m_loader;
    std::unique_ptr<AudioDevice> m_device;
    AudioMixer m_mixer;
    std::vector<SoundGroup> m_groups;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
    std::vector<PlayingSound> m_playing;
    int m_nextSerialId = 1;
};

}  // namespace Zandrel
