#include "core/GameEntry.h"

#include <array>
#include <cstdlib>
#include <map>
#include <memory>

#include "bridge/ADComponent.h"
#include "bridge/NativeComponent.h"
#include "data/UserComponent.h"
#include "flow/GameDataNodeComponent.h"
#include "flow/SceneManagerComponent.h"
#include "platform/audio/WavReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/ProcedureManager.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/SceneManager.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIManager.h"
#include "platform/ui/UICanvas.h"
#include "ui/DimondHUDComponent.h"
#include "ui/HUDComponent.h"

namespace Zandrel {

namespace {

// Declared in creation order; Destroy resets them in reverse.
struct Components {
    std::unique_ptr<ResourceRoot> resource;
    std::unique_ptr<ConfigManager> config;
    std::unique_ptr<DataTableManager> dataTable;
    std::unique_ptr<LocalizationManager> localization;
    std::unique_ptr<FontManager> font;
    std::unique_ptr<SettingStore> setting;
    std::unique_ptr<UserComponent> user;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<GameDataNodeComponent> gameData;
    // Before the forms, which drop their video requests as they close.
    std::unique_ptr<NativeComponent> native;
    std::unique_ptr<ADComponent> ad;
    std::unique_ptr<EntityManager> entity;
    std::unique_ptr<UIManager> ui;
    // Behaviours under the forms' canvas; they go with it.
    ObjectRef<HUDComponent> hud;
    ObjectRef<DimondHUDComponent> diamondHud;
    std::unique_ptr<Zandrel::SceneManager> scene;
    // Before the procedures, so its scene handlers run before theirs and the mode's.
    std::unique_ptr<SceneManagerComponent> sceneManager;
    // Last: the procedures reach every other component, also while they shut down.
    std::unique_ptr<ProcedureManager> procedure;
};

Components& Hub() {
    static Components components;
    return components;
}

// A component asked for before Create (or without an engine) is a programming error, not
// bad input: stop loudly.
// Handle: a unique_ptr or an ObjectRef.
template <typename Handle>
auto& Required(const Handle& component, const char* name) {
    if (!component) {
        Log::Error("GameEntry::{0} used before GameEntry::Create or without an engine", name);
        std::abort();
    }
    return *component.operator->();
}

// Entity assets read so far, by asset name: effects and bubbles are shown again and again, and
// each show would otherwise read and parse the file anew.
using EntityAssets = std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>>;

// An entity asset is a scene file whose objects become the entity's model and parts.
bool LoadEntityAsset(ResourceRoot& resources, EntityAssets& read, Engine& engine,
                     std::string_view assetName, GameObject& object, std::string& error) {
    auto found = read.find(assetName);
    if (found == read.end()) {
        std::string name = AssetUtility::GetEntityAsset(assetName);
        std::string text;
        if (!resources.ReadText(name, text, error)) {
            return false;
        }
        SceneReadResult result = SceneFile::Read(text, name);
        if (!result.Document) {
            error = result.Error;
            return false;
        }
        found = read.emplace(std::string(assetName),
                             std::make_shared<const SceneDocument>(std::move(*result.Document)))
                    .first;
    }
    for (const SceneObjectDesc& desc : found->second->Objects) {
        SceneFile::InstantiateUnder(desc, engine, object.transform());
    }
    return true;
}

// The groups the game plays its music, sounds and UI sounds in.
constexpr std::array SoundGroups = {"Music", "Sound", "UISound"};

// Sounds ship as WAV files.
std::shared_ptr<const AudioClip> LoadSoundClip(const ResourceRoot& resources,
                                               std::string_view assetName, std::string& error) {
    std::string bytes;
    if (!resources.ReadText(assetName, bytes, error)) {
        return nullptr;
    }
    std::string file = resources.Resolve(assetName, error)->string();
    std::optional<AudioClip> clip = WavReader::Read(bytes, file, error);
    return clip ? std::make_shared<const AudioClip>(std::move(*clip)) : nullptr;
}

void CreateEngineComponents(Components& hub, Engine& engine) {
    hub.native = std::make_unique<NativeComponent>(engine.Plugins());
    hub.ad = std::make_unique<ADComponent>();
    hub.entity = std::make_unique<EntityManager>(engine);
    ResourceRoot& resources = *hub.resource;
    auto read = std::make_shared<EntityAssets>();
    hub.entity->SetAssetLoader([&resources, &engine, read](std::string_view assetName,
                                                           GameObject& object, std::string& error) {
        return LoadEntityAsset(resources, *read, engine, assetName, object, error);
    });
    hub.ui = std::make_unique<UIManager>(engine);
    hub.ui->SetResourceRoot(&resources);
    Transform& forms = *hub.ui->Canvas()->transform();
    hub.hud = HUDComponent::Create(forms);
    hub.diamondHud = DimondHUDComponent::Create(forms);
    hub.scene = std::make_unique<Zandrel::SceneManager>(engine, *hub.resource);
    hub.sceneManager = std::make_unique<SceneManagerComponent>(engine.Events());
}

}  // namespace

void GameEntry::Create(const Setup& setup) {
    Destroy();
    Components& hub = Hub();
    hub.resource = std::make_unique<ResourceRoot>(setup.assetsDir);
    hub.config = std::make_unique<ConfigManager>();
    hub.dataTable = std::make_unique<DataTableManager>();
    hub.localization = std::make_unique<LocalizationManager>();
    hub.font = std::make_unique<FontManager>(*hub.resource);
    hub.setting = std::make_unique<SettingStore>(setup.settingsFile);
    hub.user = std::make_unique<UserComponent>();
    ResourceRoot& resources = *hub.resource;
    hub.sound = std::make_unique<SoundManager>(
        [&resources](std::string_view assetName, std::string& error) {
            return LoadSoundClip(resources, assetName, error);
        });
    for (const char* group : SoundGroups) {
        hub.sound->AddSoundGroup(group);
    }
    hub.gameData = std::make_unique<GameDataNodeComponent>();
    if (setup.engine) {
        CreateEngineComponents(hub, *setup.engine);
    }
    hub.procedure = std::make_unique<ProcedureManager>();
}

void GameEntry::Destroy() {
    Components& hub = Hub();
    hub.procedure.reset();
    hub.sceneManager.reset();
    hub.scene.reset();
    hub.diamondHud = {};
    hub.hud = {};
    hub.ui.reset();
    hub.entity.reset();
    hub.ad.reset();
    hub.native.reset();
    hub.gameData.reset();
    hub.sound.reset();
    hub.user.reset();
    hub.setting.reset();
    hub.font.reset();
    hub.localization.reset();
    hub.dataTable.reset();
    hub.config.reset();
    hub.resource.reset();
}

bool GameEntry::IsCreated() {
    return Hub().resource != nullptr;
}

ResourceRoot& GameEntry::Resource() {
    return Required(Hub().resource, "Resource");
}
ConfigManager& GameEntry::Config() {
    return Required(Hub().config, "Config");
}
DataTableManager& GameEntry::DataTable() {
    return Required(Hub().dataTable, "DataTable");
}
LocalizationManager& GameEntry::Localization() {
    return Required(Hub().localization, "Localization");
}
FontManager& GameEntry::Font() {
    return Required(Hub().font, "Font");
}
SettingStore& GameEntry::Setting() {
    return Required(Hub().setting, "Setting");
}
UserComponent& GameEntry::User() {
    return Required(Hub().user, "User");
}
ADComponent& GameEntry::AD() {
    return Required(Hub().ad, "AD");
}
NativeComponent& GameEntry::Native() {
    return Required(Hub().native, "Native");
}
SoundManager& GameEntry::Sound() {
    return Required(Hub().sound, "Sound");
}
GameDataNodeComponent& GameEntry::GameData() {
    return Required(Hub().gameData, "GameData");
}
ProcedureManager& GameEntry::Procedure() {
    return Required(Hub().procedure, "Procedure");
}
EntityManager& GameEntry::Entity() {
    return Required(Hub().entity, "Entity");
}
UIManager& GameEntry::UI() {
    return Required(Hub().ui, "UI");
}
Zandrel::SceneManager& GameEntry::Scene() {
    return Required(Hub().scene, "Scene");
}
SceneManagerComponent& GameEntry::SceneManager() {
    return Required(Hub().sceneManager, "SceneManager");
}
HUDComponent& GameEntry::HUD() {
    return Required(Hub().hud, "HUD");
}
DimondHUDComponent& GameEntry::DiamondHud() {
    return Required(Hub().diamondHud, "DiamondHud");
}

EventBus& GameEntry::Event() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("GameEntry::Event used with no running engine");
        std::abort();
    }
    return engine->Events();
}

}  // namespace Zandrel
