#pragma once

#include <filesystem>
#include <memory>

namespace Zandrel {

class ADComponent;
class ConfigManager;
class DataTableManager;
class DimondHUDComponent;
class Engine;
class EntityManager;
class EventBus;
class FontManager;
class GameDataNodeComponent;
class HUDComponent;
class LocalizationManager;
class NativeComponent;
class ProcedureManager;
class ResourceRoot;
class SceneManager;
class SceneManagerComponent;
class SettingStore;
class SoundManager;
class UIManager;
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
        // The components that live on objects or events (entities, forms, scenes, the level
        // scene loader) are made only with an engine; data tests run without one.
        Engine* engine = nullptr;
    };

    static void Create(const Setup& setup);
    static void Destroy();
    static bool IsCreated();

    static ResourceRoot& Resource();
    static ConfigManager& Config();
    static DataTableManager& DataTable();
    static LocalizationManager& Localization();
    // The text fonts and their glyph caches.
    static FontManager& Font();
    static SettingStore& Setting();
    static UserComponent& User();
    static SoundManager& Sound();
    static GameDataNodeComponent& GameData();
    static ProcedureManager& Procedure();
    // The bus of the running engine.
    static EventBus& Event();
    static EntityManager& Entity();
    static UIManager& UI();
    // Adverts, through the vendor's ad plug-in.
    static ADComponent& AD();
    // Vibrations and toasts, through the device plug-in.
    static NativeComponent& Native();
    // The framework's scene loading.
    static Zandrel::SceneManager& Scene();
    // The game's level scene loader.
    static SceneManagerComponent& SceneManager();
    // The count and diamond pop-ups over the scene.
    static HUDComponent& HUD();
    static DimondHUDComponent& DiamondHud();
};

}  // namespace Zandrel
