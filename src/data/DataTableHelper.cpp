/*
 * Answers questions about levels, themes and growth stages from the loaded tables. Each lookup
 * fetches its table through GameEntry; if the table is absent, an error is logged and the caller
 * gets null, 0 or an empty string. Returned rows are pointers into the tables, which keep
 * ownership, so callers must not delete them.
 */
#include "data/DataTableHelper.h"

#include "core/GameEntry.h"
#include "data/DRLevel.h"
#include "data/DRSceneTheme.h"
#include "data/DRWaterLevel.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

template <class T>
const DataTable<T>* Table(std::string_view name) {
    const DataTable<T>* table = GameEntry::DataTable().GetDataTable<T>();
    if (table == nullptr) {
        Log::Error("Data table '{0}' is not loaded.", name);
    }
    return table;
}

template <class T>
const T* Row(std::string_view name, int id) {
    const DataTable<T>* table = Table<T>(name);
    // Null can mean a missing table, which Table has logged, or a missing id, which is not logged
    // here.
    return table == nullptr ? nullptr : table->GetDataRow(id);
}

}  // namespace

std::string DataTableHelper::GetLevelSceneNameById(int id) {
    const DRLevel* row = GetLevelSceneData(id);
    if (row == nullptr) {
        // With the table itself missing, this is a second message after the one from Table.
        Log::Error("Can not find level '{0}' in data table 'Level'.", id);
        return {};
    }
    return row->SceneName;
}

int DataTableHelper::GetLevelCount() {
    const DataTable<DRLevel>* table = Table<DRLevel>("Level");
    return table == nullptr ? 0 : static_cast<int>(table->Count());
}

const DRLevel* DataTableHelper::GetLevelSceneData(int id) {
    return Row<DRLevel>("Level", id);
}

const DRSceneTheme* DataTableHelper::GetSceneTheme(int id) {
    return Row<DRSceneTheme>("SceneTheme", id);
}

const DRWaterLevel* DataTableHelper::GetDRWaterLevelByIndex(int index) {
    const DataTable<DRWaterLevel>* table = Table<DRWaterLevel>("WaterLevel");
    if (table == nullptr) {
        return nullptr;
    }
    // Walks the rows because LevelIndex is an ordinary column and not the row id; the first match
    // wins.
    for (const auto& row : table->GetAllDataRows()) {
        if (row->LevelIndex == index) {
            return row.get();
        }
    }
    Log::Error("Can not find water level '{0}' in data table 'WaterLevel'.", index);
    return nullptr;
}

int DataTableHelper::GetWaterLevelCount() {
    const DataTable<DRWaterLevel>* table = Table<DRWaterLevel>("WaterLevel");
    return table == nullptr ? 0 : static_cast<int>(table->Count());
}

}  // namespace Zandrel
