/*
 * Builds the game's components one after another, holding the owning pointers in g_owned and plain
 * pointers to the same objects in g_bound, the table that GameEntry reads. Keep fills a slot in
 * both and Drop empties it in both. Create starts with Destroy, so it can be called again, and it
 * makes the engine-bound part only when the setup names an engine. The sound and entity loaders
 * are lambdas that refer to the ResourceRoot, so it is made first and dropped last.
 */
#include "flow/GameComponents.h"

#include <array>
#include <map>
#include <memory>

#include "bridge/ADComponent.h"
#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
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
struct Owned {
    // The sound and entity loaders keep references to this object, so it has to outlive both
    // managers.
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
    std::unique_ptr<Zandrel::SceneManager> scene;
    // Before the procedures, so its scene handlers run before theirs and the mode's.
    std::unique_ptr<SceneManagerComponent> sceneManager;
    // Last: the procedures reach every other component, also while they shut down.
    std::unique_ptr<ProcedureManager> procedure;
};

// Slots are null before Create and again after Destroy. Destroy is a hand-written list, so a new
// member also needs a Drop there, in the mirrored place, or it would outlive the components it was
// built on.
Owned g_owned;
// What the hub reads; each component is bound as it is made, since later ones reach earlier
// ones while they are made, and unbound just before it goes.
GameEntry::Components g_bound;

// The new component is already constructed when this runs, so its constructor finds the earlier
// components in the hub but not itself. The returned reference lets the caller go on setting it
// up.
template <typename T>
T& Keep(std::unique_ptr<T>& owner, T*& bound, std::unique_ptr<T> made) {
    owner = std::move(made);
    bound = owner.get();
    return *owner;
}

template <typename T>
void Drop(std::unique_ptr<T>& owner, T*& bound) {
    // Cleared first, so code that runs during the destructor finds null in the hub and not an
    // object that is half gone.
    bound = nullptr;
    owner.reset();
}

// Entity assets read so far, by asset name: effects and bubbles are shown again and again, and
// each show would otherwise read and parse the file anew.
using EntityAssets = std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>>;

// An entity asset is a scene file whose objects become the entity's model and parts.
bool LoadEntityAsset(ResourceRoot& resources, EntityAssets& read, Engine& engine,
                     std::string_view assetName, GameObject& object, std::string& error) {
    // The key is the name as the caller gave it, not the resolved file name. The map's transparent
    // comparison takes the string_view without building a string.
    auto found = read.find(assetName);
    if (found == read.end()) {
        std::string name = AssetUtility::GetEntityAsset(assetName);
        std::string text;
        if (!resources.ReadText(name, text, error)) {
            return false;
        }
        SceneReadResult result = SceneFile::Read(text, name);
        // A failed read or parse returns before the emplace, so nothing is cached and the next
        // show of that asset tries again.
        if (!result.Document) {
            error = result.Error;
            return false;
        }
        found = read.emplace(std::string(assetName),
                             std::make_shared<const SceneDocument>(std::move(*result.Document)))
                    .first;
    }
    // The parsed document stays unchanged and each call makes new objects from it under the given
    // one. A document with no objects still counts as a success.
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
    // ReadText serves for the binary file too, since a std::string holds any bytes, zeros
    // included.
    std::string bytes;
    if (!resources.ReadText(assetName, bytes, error)) {
        return nullptr;
    }
    std::string file = resources.Resolve(assetName, error)->string();
    std::optional<AudioClip> clip = WavReader::Read(bytes, file, error);
    return clip ? std::make_shared<const AudioClip>(std::move(*clip)) : nullptr;
}

// Needs the ResourceRoot to be in g_owned already, which is why Create calls this only after
// making it.
void CreateEngineComponents(Engine& engine) {
    Keep(g_owned.native, g_bound.native, std::make_unique<NativeComponent>(engine.Plugins()));
    Keep(g_owned.ad, g_bound.ad, std::make_unique<ADComponent>());
    EntityManager& entities =
        Keep(g_owned.entity, g_bound.entity, std::make_unique<EntityManager>(engine));
    ResourceRoot& resources = *g_owned.resource;
    // Shared ownership keeps one cache for the loader however often the lambda is copied, and
    // frees it with the last copy.
    auto read = std::make_shared<EntityAssets>();
    // The resource root and the engine are captured by reference, so the engine must live until
    // Destroy has dropped the entity manager.
    entities.SetAssetLoader([&resources, &engine, read](std::string_view assetName,
                                                        GameObject& object, std::string& error) {
        return LoadEntityAsset(resources, *read, engine, assetName, object, error);
    });
    UIManager& ui = Keep(g_owned.ui, g_bound.ui, std::make_unique<UIManager>(engine));
    ui.SetResourceRoot(&resources);
    Transform& forms = *ui.Canvas()->transform();
    // The two HUDs have no slot in g_owned. They are made under the canvas of the UI manager, so
    // that manager must exist by now, and Destroy clears their entries just before dropping it.
    g_bound.hud = HUDComponent::Create(forms);
    g_bound.diamondHud = DimondHUDComponent::Create(forms);
    Keep(g_owned.scene, g_bound.scene, std::make_unique<Zandrel::SceneManager>(engine, resources));
    Keep(g_owned.sceneManager, g_bound.sceneManager,
         std::make_unique<SceneManagerComponent>(engine.Events()));
}

}  // namespace

void GameComponents::Create(const Setup& setup) {
    // A second Create starts from empty slots, with the old components gone in the proper order
    // and not replaced one at a time.
    Destroy();
    // Bound before the first component exists, because Keep writes straight into g_bound and
    // constructors may look up earlier components through the hub.
    GameEntry::Bind(&g_bound);
    ResourceRoot& resources =
        Keep(g_owned.resource, g_bound.resource, std::make_unique<ResourceRoot>(setup.assetsDir));
    Keep(g_owned.config, g_bound.config, std::make_unique<ConfigManager>());
    Keep(g_owned.dataTable, g_bound.dataTable, std::make_unique<DataTableManager>());
    Keep(g_owned.localization, g_bound.localization, std::make_unique<LocalizationManager>());
    Keep(g_owned.font, g_bound.font, std::make_unique<FontManager>(resources));
    Keep(g_owned.setting, g_bound.setting, std::make_unique<SettingStore>(setup.settingsFile));
    Keep(g_owned.user, g_bound.user, std::make_unique<UserComponent>());
    SoundManager& sound = Keep(g_owned.sound, g_bound.sound,
                               std::make_unique<SoundManager>(
                                   [&resources](std::string_view assetName, std::string& error) {
                                       return LoadSoundClip(resources, assetName, error);
                                   }));
    // The groups are added here so that they exist before any later component is made.
    for (const char* group : SoundGroups) {
        sound.AddSoundGroup(group);
    }
    Keep(g_owned.gameData, g_bound.gameData, std::make_unique<GameDataNodeComponent>());
    // Without an engine the slots for entities, forms, scenes, ads and the native bridge stay null
    // in the hub.
    if (setup.engine) {
        CreateEngineComponents(*setup.engine);
    }
    Keep(g_owned.procedure, g_bound.procedure, std::make_unique<ProcedureManager>());
}

// Can run before any Create or twice in a row, since dropping an empty slot does nothing. The
// order mirrors the members of Owned, and the hub stays bound to g_bound, whose entries are then
// empty.
void GameComponents::Destroy() {
    Drop(g_owned.procedure, g_bound.procedure);
    Drop(g_owned.sceneManager, g_bound.sceneManager);
    Drop(g_owned.scene, g_bound.scene);
    g_bound.diamondHud = {};
    g_bound.hud = {};
    Drop(g_owned.ui, g_bound.ui);
    Drop(g_owned.entity, g_bound.entity);
    Drop(g_owned.ad, g_bound.ad);
    Drop(g_owned.native, g_bound.native);
    Drop(g_owned.gameData, g_bound.gameData);
    Drop(g_owned.sound, g_bound.sound);
    Drop(g_owned.user, g_bound.user);
    Drop(g_owned.setting, g_bound.setting);
    Drop(g_owned.font, g_bound.font);
    Drop(g_owned.localization, g_bound.localization);
    Drop(g_owned.dataTable, g_bound.dataTable);
    Drop(g_owned.config, g_bound.config);
    Drop(g_owned.resource, g_bound.resource);
}

}  // namespace Zandrel
