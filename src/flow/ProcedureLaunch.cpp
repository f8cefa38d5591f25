/*
 * Applies the stored settings once at start-up and then moves on to the splash. OnEnter starts the
 * ad bridge, then sets the language and the sound groups; the first OnUpdate changes state.
 * Settings are only read here, and a bad value is logged and replaced for this run, so it warns
 * again at the next start until the stored value changes.
 */
#include "flow/ProcedureLaunch.h"

#include <array>
#include <string>

#include "bridge/PexaSDKManager.h"
#include "core/GameEntry.h"
#include "data/DataLoader.h"
#include "flow/ProcedureSplash.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

namespace {

// One row ties a sound group to its two setting keys and its fallback volume; a new group needs
// only a new row in the table below.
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

constexpr const char* LanguageKey = "Setting.Language";

// A stored volume outside 0..1 (or not a number at all) is told and brought into range.
float ReadVolume(const SettingStore& settings, const SoundGroupSetting& setting) {
    float volume = settings.GetFloat(setting.VolumeKey, setting.DefaultVolume);
    // NaN fails both comparisons and so falls through to the correction below.
    if (volume >= 0 && volume <= 1) {
        return volume;
    }
    // A stored 1.7 becomes 1 and -0.2 becomes 0. NaN is neither above nor below the range, so it
    // takes the default, 0.3 for music.
    float used = volume > 1 ? 1 : volume < 0 ? 0 : setting.DefaultVolume;
    Log::Warning("Setting {0} in {1} has value {2}, outside 0 to 1; using {3}", setting.VolumeKey,
                 settings.File().string(), volume, used);
    return used;
}

void ApplySoundSettings(const SettingStore& settings, SoundManager& sound) {
    for (const SoundGroupSetting& setting : SoundGroupSettings) {
        // A group with no stored mute flag starts audible.
        sound.SetSoundGroupMute(setting.Group, settings.GetBool(setting.MutedKey, false));
        sound.SetSoundGroupVolume(setting.Group, ReadVolume(settings, setting));
    }
}

// The stored language is taken when its dictionary is there; otherwise the current one stays,
// so a stale or mistyped setting cannot stop the start-up.
void ApplyLanguage(const SettingStore& settings, LocalizationManager& localization) {
    // With nothing stored the current language stays and no warning is logged.
    if (!settings.HasSetting(LanguageKey)) {
        return;
    }
    std::string language = settings.GetString(LanguageKey, localization.Language());
    std::string why;
    std::string dictionary =
        AssetUtility::GetDictionaryAsset(language, DataLoader::DictionaryName, false);
    // The name is checked first, so one that is refused never reaches the resource lookup. Either
    // failure leaves the localization untouched.
    if (!ResourceRoot::IsSafeAssetName(language, why) ||
        !GameEntry::Resource().Exists(dictionary)) {
        Log::Warning(
            "Setting {0} in {1} names the language \"{2}\", which has no dictionary {3}; "
            "using {4}",
            LanguageKey, settings.File().string(), language, dictionary, localization.Language());
        return;
    }
    localization.SetLanguage(language);
}

}  // namespace

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    PexaSDK::PexaSDKManager::InitSDK();
    const SettingStore& settings = GameEntry::Setting();
    ApplyLanguage(settings, GameEntry::Localization());
    ApplySoundSettings(settings, GameEntry::Sound());
}

void ProcedureLaunch::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // OnEnter has applied the settings by now, so the splash starts with the right language and
    // volumes.
    ChangeState<ProcedureSplash>();
}

}  // namespace Zandrel
