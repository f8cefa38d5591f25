#pragma once

#include <string>

namespace Zandrel {

class DRLevel;
class DRSceneTheme;
class DRWaterLevel;

// The game's lookups in the loaded tables. A row or table that a lookup needs and cannot find
// is logged as an error; the lookup then answers empty, 0 or nullptr.
class DataTableHelper {
public:
    // The scene of the Level row with that id; the row must exist.
    static std::string GetLevelSceneNameById(int id);
    static int GetLevelCount();
    // Nullptr when there is no such row.
    static const DRLevel* GetLevelSceneData(int id);
    // Nullptr when there is no such row.
    static const DRSceneTheme* GetSceneTheme(int id);
    // The first WaterLevel row in table order whose LevelIndex is index; it must exist.
    static const DRWaterLevel* GetDRWaterLevelByIndex(int index);
    static int GetWaterLevelCount();
};

}  // namespace Zandrel
