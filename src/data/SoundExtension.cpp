/*
 * Plays music and sounds by table id. Each call finds its row first and gives up when there is
 * none; otherwise the row's asset goes to the sound manager with the group that decides which mute
 * applies.
 */
#include "data/SoundExtension.h"

#include "core/GameEntry.h"
#include "data/DRMusic.h"
#include "data/DRSound.h"
#include "data/DRUISound.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

namespace {

// Logs the miss here, with what naming the kind, so callers just test for nullptr.
template <class T>
const T* Row(int id, const char* what) {
    const DataTable<T>* rows = GameEntry::DataTable().GetDataTable<T>();
    const T* row = rows ? rows->GetDataRow(id) : nullptr;
    if (!row) {
        Log::Warning("Can not load {0} id '{1}' from data table.", what, id);
    }
    return row;
}

}  // namespace

void SoundExtension::PlayMusic(int musicId) {
    const DRMusic* row = Row<DRMusic>(musicId, "music");
    if (!row) {
        return;
    }
    SoundManager& sound = GameEntry::Sound();
    // Asking for the track that is already playing must not start a second copy or restart it.
    if (!sound.IsPlaying(row->AssetPath)) {
        sound.PlaySound(row->AssetPath, "Music", 1, true);
    }
}

void SoundExtension::PreloadMusic(int musicId) {
    if (const DRMusic* row = Row<DRMusic>(musicId, "music")) {
        GameEntry::Sound().Preload(row->AssetPath);
    }
}

int SoundExtension::PlaySound(int soundId) {
    const DRSound* row = Row<DRSound>(soundId, "sound");
    if (!row) {
        return 0;
    }
    // Sound rows hold a bare asset name that is turned into a path here, unlike Music rows, whose
    // AssetPath is used as it stands.
    return GameEntry::Sound().PlaySound(AssetUtility::GetSoundAsset(row->AssetName), "Sound",
                                        row->Volume, row->Loop);
}

int SoundExtension::PlayUISound(int uiSoundId) {
    const DRUISound* row = Row<DRUISound>(uiSoundId, "UI sound");
    if (!row) {
        return 0;
    }
    return GameEntry::Sound().PlaySound(AssetUtility::GetUISoundAsset(row->AssetName), "UISound",
                                        row->Volume, false);
}

}  // namespace Zandrel
