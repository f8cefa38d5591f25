#include "flow/ProcedureLaunch.h"

#include "bridge/PexaSDKManager.h"
#include "core/GameEntry.h"
#include "core/SoundSettings.h"
#include "flow/ProcedureSplash.h"
#include "platform/framework/SettingStore.h"

namespace Zandrel {

namespace {

void Read(const SettingStore& settings, const char* mutedKey, const char* volumeKey,
          SoundGroupSettings& group, SoundGroupSettings defaults) {
    group.Muted = settings.GetBool(mutedKey, defaults.Muted);
    group.Volume = settings.GetFloat(volumeKey, defaults.Volume);
}

}  // namespace

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    PexaSDK::PexaSDKManager::InitSDK();
    const SettingStore& settings = GameEntry::Setting();
    SoundSettings& sounds = GameEntry::Sounds();
    const SoundSettings defaults;
    Read(settings, "Setting.MusicMuted", "Setting.MusicVolume", sounds.Music, defaults.Music);
    Read(settings, "Setting.SoundMuted", "Setting.SoundVolume", sounds.Sound, defaults.Sound);
    Read(settings, "Setting.UISoundMuted", "Setting.UISoundVolume", sounds.UISound,
         defaults.UISound);
}

void ProcedureLaunch::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>();
}

}  // namespace Zandrel
