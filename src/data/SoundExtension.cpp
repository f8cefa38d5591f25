#include "data/SoundExtension.h"

#include "core/GameEntry.h"
#include "data/DRMusic.h"
#include "data/DRSound.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

namespace {

template <typename Row>
const Row* FindRow(int id, const char* table) {
    const DataTable<Row>* rows = GameEntry::DataTable().GetDataTable<Row>();
    const Row* row = rows ? rows->GetDataRow(id) : nullptr;
    if (!row) {
        Log::Warning("Can not load {0} id '{1}' from data table.", table, id);
    }
    return row;
}

}  // namespace

void SoundExtension::PlayMusic(int musicId) {
    const DRMusic* row = FindRow<DRMusic>(musicId, "music");
    if (!row) {
        return;
    }
    std::string asset = AssetUtility::GetMusicAsset(row->AssetName);
    SoundManager& sound = GameEntry::Sound();
    if (!sound.IsPlaying(asset)) {
        sound.PlaySound(asset, "Music", true);
    }
}

void SoundExtension::PlaySound(int soundId) {
    if (const DRSound* row = FindRow<DRSound>(soundId, "sound")) {
        GameEntry::Sound().PlaySound(AssetUtility::GetSoundAsset(row->AssetName), "Sound",
                                     row->Loop);
    }
}

}  // namespace Zandrel
