#pragma once

#include <filesystem>
#include <memory>

namespace Zandrel {

class ConfigManager;
class DataTableManager;
class EventBus;
class LocalizationManager;
class ResourceRoot;
class SettingStore;
class UserComponent;

// The static hub through which every component is reached. Create makes the components in a
// fixed order; Destroy tears them down in reverse. Loading content is the start-up's job, not
// this hub's: after Create the stores are empty.
class GameEntry {
public:
    struct Setup {
        // The folder that holds GameMain/ (the repo's assets/).
        std::filesystem::path assetsDir;
        // The settings file (DataDirectory()/settings.json unless --data-dir moves it).
        std::filesystem::path settingsFile;
    };

    static void Create(const Setup& setup);
    static void Destroy();
    static bool IsCreated();

    static ResourceRoot& Resource();
    static ConfigManager& Config();
    static DataTableManager& DataTable();
    static LocalizationManager& Localization();
    static SettingStore& Setting();
    static UserComponent& User();
    // The bus of the running engine.
    static EventBus& Event();
};

}  // namespace Zandrel
