/*
 * Runs the whole content load inside OnEnter, so by the first OnUpdate the outcome is already
 * settled in m_failed and m_error. After a good load the rest of the setup follows in the same
 * call: the log line, the font, the music, the form groups and the forms. OnUpdate then only
 * decides whether to leave for m_next or to stay.
 */
#include "flow/ProcedurePreload.h"

#include "core/GameEntry.h"
#include "data/DataLoader.h"
#include "data/SoundExtension.h"
#include "flow/Game.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/Log.h"
#include "ui/GameForms.h"
#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

void LogCounts(const GameDataCounts& counts) {
    std::string tables;
    for (const GameDataCounts::Table& table : counts.Tables) {
        // The separator is empty while nothing has been added yet, so two tables give "A 3, B 5"
        // without a leading comma.
        tables += Format("{0}{1} {2}", tables.empty() ? "" : ", ", table.Name, table.Rows);
    }
    Log::Info("Loaded {0} config keys, {1} data tables ({2}) and {3} dictionary entries.",
              counts.ConfigKeys, counts.Tables.size(), tables, counts.DictionaryEntries);
}

void LoadFont() {
    std::string reason;
    if (!GameEntry::Font().LoadFont(ProcedurePreload::FontName, reason)) {
        Log::Warning(
            "Can not load font '{0}' from '{1}' with error message '{2}'; texts are "
            "drawn with the bitmap font.",
            ProcedurePreload::FontName, AssetUtility::GetFontAsset(ProcedurePreload::FontName),
            reason);
    }
}

}  // namespace

void ProcedurePreload::OnEnter() {
    ProcedureBase::OnEnter();
    // Drops text kept from an earlier entry, since Error() is to be empty unless this load fails.
    m_error.clear();
    // The loader logs what failed.
    GameDataCounts counts;
    m_failed = !DataLoader::LoadGameData(m_error, counts);
    if (!m_failed) {
        LogCounts(counts);
        LoadFont();
        // The first finger down starts the run's music: its file is read now, not in that frame.
        SoundExtension::PreloadMusic(Game::RunMusicId);
        UIExtension::AddFormGroups();
        GameForms::Register();
    }
}

void ProcedurePreload::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // m_failed changes only in OnEnter, so after a failed load no update retries or moves on.
    if (!m_failed) {
        ChangeState(m_next);
    }
}

}  // namespace Zandrel
