/*
 * Keeps two views of the playing sounds in step: m_playing, which answers queries, and m_mixer,
 * which holds their gains and their progress, joined by serial id. PlaySound adds to both,
 * StopSound and StopAllLoadedSounds take from both, and Update lets the device advance the mixer
 * and then drops what the mixer has finished. Sounds refer to their group by name, so a group
 * change finds its sounds and sends each a fresh gain from GainOf.
 */
#include "platform/framework/SoundManager.h"

#include <algorithm>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// 1.7 becomes 1 and -0.2 becomes 0.
float Clamped(float volume) {
    // NaN, too, ends up silent.
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

// The group of that name in groups (const or not), or nullptr.
template <class Groups>
auto* FindByName(Groups& groups, std::string_view name) {
    auto found = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& group) { return group.Name == name; });
    return found == groups.end() ? nullptr : &*found;
}

}  // namespace

SoundManager::SoundManager(SoundClipLoader loader)
    : m_loader(std::move(loader)),
      m_device(std::make_unique<SilentAudioDevice>(SilentAudioDevice::Mix::Skipped)) {}

void SoundManager::SetDevice(std::unique_ptr<AudioDevice> device) {
    // The mixer belongs to the manager, not the device, so sounds already playing carry on with
    // the new one. The device must not be null, because Update and Device() dereference it.
    m_device = std::move(device);
}

void SoundManager::AddSoundGroup(std::string_view name) {
    if (!FindGroup(name)) {
        m_groups.push_back({std::string(name)});
    }
}

const SoundManager::SoundGroup* SoundManager::GetSoundGroup(std::string_view name) const {
    return FindByName(m_groups, name);
}

SoundManager::SoundGroup* SoundManager::FindGroup(std::string_view name) {
    return FindByName(m_groups, name);
}

void SoundManager::SetSoundGroupMute(std::string_view name, bool mute) {
    SoundGroup* group = FindGroup(name);
    if (!group) {
        Log::Warning("Sound group '{0}' is invalid.", name);
        return;
    }
    group->Mute = mute;
    // Gains are handed to the mixer when they change, so without this the sounds already playing
    // would keep their old one.
    ApplyGroup(*group);
}

void SoundManager::SetSoundGroupVolume(std::string_view name, float volume) {
    SoundGroup* group = FindGroup(name);
    if (!group) {
        Log::Warning("Sound group '{0}' is invalid.", name);
        return;
    }
    group->Volume = Clamped(volume);
    ApplyGroup(*group);
}

int SoundManager::PlaySound(std::string_view assetName, std::string_view groupName, float volume,
                            bool loop) {
    if (!GetSoundGroup(groupName)) {
        Log::Warning("Can not play sound '{0}': sound group '{1}' is invalid.", assetName,
                     groupName);
        return 0;
    }
    std::string error;
    std::shared_ptr<const AudioClip> clip = LoadClip(assetName, error);
    if (!clip) {
        // LoadClip leaves error empty when it finds a failure it already knows, which is how the
        // warning is given once per asset.
        if (!error.empty()) {
            Log::Warning("Can not play sound '{0}': {1}", assetName, error);
        }
        return 0;
    }
    int serialId = m_nextSerialId++;
    m_playing.push_back(
        {serialId, std::string(assetName), std::string(groupName), Clamped(volume), loop});
    // GainOf reads the record just added, so the push comes first. Volume 0.5 in a group at 0.8
    // plays at 0.4, or at 0 while the group is muted.
    m_mixer.Play(serialId, std::move(clip), GainOf(m_playing.back()), loop);
    return serialId;
}

bool SoundManager::StopSound(int serialId) {
    m_mixer.Stop(serialId);
    // False when the sound is no longer listed, for instance because Update dropped it after it
    // played out.
    return std::erase_if(m_playing,
                         [&](const PlayingSound& sound) { return sound.SerialId == serialId; }) > 0;
}

void SoundManager::StopAllLoadedSounds() {
    m_mixer.StopAll();
    m_playing.clear();
}

bool SoundManager::IsPlaying(std::string_view assetName) const {
    return std::any_of(m_playing.begin(), m_playing.end(),
                       [&](const PlayingSound& sound) { return sound.AssetName == assetName; });
}

void SoundManager::Update(float realElapseSeconds) {
    // The device moves the sounds on first, so one that ends in this frame leaves the list in the
    // same call.
    m_device->Pump(m_mixer, realElapseSeconds);
    std::erase_if(m_playing,
                  [&](const PlayingSound& sound) { return !m_mixer.IsPlaying(sound.SerialId); });
}

void SoundManager::Preload(std::string_view assetName) {
    std::string error;
    if (!LoadClip(assetName, error) && !error.empty()) {
        Log::Warning("Can not load sound '{0}': {1}", assetName, error);
    }
}

std::shared_ptr<const AudioClip> SoundManager::LoadClip(std::string_view assetName,
                                                        std::string& error) {
    auto found = m_clips.find(assetName);
    if (found != m_clips.end()) {
        return found->second;
    }
    std::shared_ptr<const AudioClip> clip = m_loader(assetName, error);
    // A null clip is stored too, so the loader is not asked again for an asset that failed.
    m_clips.emplace(std::string(assetName), clip);
    return clip;
}

float SoundManager::GainOf(const PlayingSound& sound) const {
    const SoundGroup* group = GetSoundGroup(sound.GroupName);
    return group && !group->Mute ? sound.Volume * group->Volume : 0.0f;
}

void SoundManager::ApplyGroup(const SoundGroup& group) {
    for (const PlayingSound& sound : m_playing) {
        if (sound.GroupName == group.Name) {
            m_mixer.SetGain(sound.SerialId, GainOf(sound));
        }
    }
}

}  // namespace Zandrel
