#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// What a successful load brought in, for the start-up log.
struct GameDataCounts {
    struct Table {
        std::string Name;
        size_t Rows = 0;
    };
    // In load order.
    std::vector<Table> Tables;
    size_t ConfigKeys = 0;
    size_t DictionaryEntries = 0;
};

// Start-up loading of the game's content through GameEntry: the config "DefaultConfig", the
// eleven data tables, then the dictionary "Default" of the localisation's language. The tables
// and config are checked for what the game relies on before it goes on: the rows and keys it
// asks for, values of the types it reads them as, and numbers within their ValueRanges.
class DataLoader {
public:
    static constexpr std::string_view DictionaryName = "Default";

    // Stops at the first failure: logs it and puts it (naming the file, and the line or row
    // where there is one) in error.
    static bool LoadGameData(std::string& error);
    static bool LoadGameData(std::string& error, GameDataCounts& counts);
};

}  // namespace Zandrel
