#include "flow/ProcedureLaunch.h"

#include <array>

#include "core/GameEntry.h"
#include "flow/ProcedureSplash.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

namespace {

struct SoundGroupSetting {
    const char* Group;
    const char* MutedKey;
    const char* VolumeKey;
    float DefaultVolume;
};

// Music starts quieter than the sounds over it.
constexpr std::array SoundGroupSettings = {
    SoundGroupSetting{"Music", "Setting.MusicMuted", "Setting.MusicVolume", 0.3f},
    SoundGroupSetting{"Sound", "Setting.SoundMuted", "Setting.SoundVolume", 1},
    SoundGroupSetting{"UISound", "Setting.UISoundMuted", "Setting.UISoundVolume", 1},
};

// A stored volume outside 0..1 (or not a number at all) is told and brought into range.
float ReadVolume(const SettingStore& settings, const SoundGroupSetting& setting) {
    float volume = settings.GetFloat(setting.VolumeKey, setting.DefaultVolume);
    if (volume >= 0 && volume <= 1) {
        return volume;
    }
    float used = volume > 1 ? 1 : volume < 0 ? 0 : setting.DefaultVolume;
    Log::Warning("Setting {0} in {1} has value {2}, outside 0 to 1; using {3}", setting.VolumeKey,
                 settings.File().string(), volume, used);
    return used;
}

void ApplySoundSettings(const SettingStore& settings, SoundManager& sound) {
    for (const SoundGroupSetting& setting : SoundGroupSettings) {
        sound.SetSoundGroupMute(setting.Group, settings.GetBool(setting.MutedKey, false));
        sound.SetSoundGroupVolume(setting.Group, ReadVolume(settings, setting));
    }
}

}  // namespace

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    const SettingStore& settings = GameEntry::Setting();
    ApplySoundSettings(settings, GameEntry::Sound());
}

void ProcedureLaunch::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>();
}

}  // namespace Zandrel
