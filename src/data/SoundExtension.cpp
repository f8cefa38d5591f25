#include "data/SoundExtension.h"

#include "core/GameEntry.h"
#include "data/DRMusic.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

void SoundExtension::PlayMusic(int musicId) {
    const DataTable<DRMusic>* rows = GameEntry::DataTable().GetDataTable<DRMusic>();
    const DRMusic* row = rows ? rows->GetDataRow(musicId) : nullptr;
    if (!row) {
        Log::Warning("Can not load music id '{0}' from data table.", musicId);
        return;
    }
    std::string asset = AssetUtility::GetMusicAsset(row->AssetName);
    SoundManager& sound = GameEntry::Sound();
    if (!sound.IsPlaying(asset)) {
        sound.PlaySound(asset, "Music", true);
    }
}

}  // namespace Zandrel
