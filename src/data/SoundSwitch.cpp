/*
 * Treats three sound groups as one switch, walking the same table to read it and to set it.
 * Reading asks the live groups, not the stored keys.
 */
#include "data/SoundSwitch.h"

#include <array>

#include "core/GameEntry.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

namespace {

struct SwitchedGroup {
    const char* Group;
    const char* MutedKey;
};

// Each group stands beside the key that stores its mute, so sound and settings cannot drift apart
// in Set.
constexpr std::array SwitchedGroups = {
    SwitchedGroup{"Music", "Setting.MusicMuted"},
    SwitchedGroup{"Sound", "Setting.SoundMuted"},
    SwitchedGroup{"UISound", "Setting.UISoundMuted"},
};

}  // namespace

bool SoundSwitch::IsOn() {
    const SoundManager& sound = GameEntry::Sound();
    for (const SwitchedGroup& switched : SwitchedGroups) {
        const SoundManager::SoundGroup* group = sound.GetSoundGroup(switched.Group);
        // One audible group is enough for on; a group the manager does not have counts as silent.
        if (group && !group->Mute) {
            return true;
        }
    }
    return false;
}

void SoundSwitch::Set(bool on) {
    SoundManager& sound = GameEntry::Sound();
    SettingStore& settings = GameEntry::Setting();
    for (const SwitchedGroup& switched : SwitchedGroups) {
        sound.SetSoundGroupMute(switched.Group, !on);
        settings.SetBool(switched.MutedKey, !on);
    }
}

}  // namespace Zandrel
