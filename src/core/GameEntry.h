#pragma once

#include "platform/engine/ObjectRef.h"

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

// The static hub through which every component is reached. It only hands them out: the game's
// start-up (GameComponents) makes them, owns them and binds them here, so that this layer
// knows the components by name alone.
class GameEntry {
public:
    // What the hub hands out; a component not made (or gone) is null.
    struct Components {
        ResourceRoot* resource = nullptr;
        ConfigManager* config = nullptr;
        DataTableManager* dataTable = nullptr;
        LocalizationManager* localization = nullptr;
        FontManager* font = nullptr;
        SettingStore* setting = nullptr;
        UserComponent* user = nullptr;
        SoundManager* sound = nullptr;
        GameDataNodeComponent* gameData = nullptr;
        NativeComponent* native = nullptr;
        ADComponent* ad = nullptr;
        EntityManager* entity = nullptr;
        UIManager* ui = nullptr;
        // Behaviours under the forms' canvas; they go with it.
        ObjectRef<HUDComponent> hud;
        ObjectRef<DimondHUDComponent> diamondHud;
        Zandrel::SceneManager* scene = nullptr;
        SceneManagerComponent* sceneManager = nullptr;
        ProcedureManager* procedure = nullptr;
    };

    // The owner keeps `components` alive and current while bound; null unbinds.
    static void Bind(const Components* components);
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
