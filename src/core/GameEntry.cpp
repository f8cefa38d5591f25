/*
 * Hands out component references through one bound table and ends the program when the one asked
 * for is not there. Each component getter reads the table anew on every call, so a new binding or
 * a component that has gone shows at once. Event is the exception: it asks the running engine and
 * works with nothing bound.
 */
#include "core/GameEntry.h"

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// Only the address is kept, so what the owner fills in after Bind is seen here without binding
// again.
const GameEntry::Components* g_bound = nullptr;
// Stands in while nothing is bound: its members are all null, so a getter ends in Required's named
// error and not in a read through a null table.
const GameEntry::Components g_none;

const GameEntry::Components& Bound() {
    return g_bound ? *g_bound : g_none;
}

// A component asked for before it is made (or without an engine) is a programming error, not
// bad input: stop loudly.
template <typename T>
T& Required(T* component, const char* name) {
    if (component == nullptr) {
        Log::Error("GameEntry::{0} used before GameComponents::Create or without an engine", name);
        std::abort();
    }
    return *component;
}

template <typename T>
T& Required(const ObjectRef<T>& component, const char* name) {
    // The reference is resolved on each call, because the behaviour can go with its canvas while
    // the table is still bound.
    return Required(component.Get(), name);
}

}  // namespace

void GameEntry::Bind(const Components* components) {
    g_bound = components;
}

bool GameEntry::IsCreated() {
    // Looks at the resource root alone, so true does not promise the other components: with only
    // resource filled in, this returns true and User() still aborts.
    return Bound().resource != nullptr;
}

ResourceRoot& GameEntry::Resource() {
    return Required(Bound().resource, "Resource");
}
ConfigManager& GameEntry::Config() {
    return Required(Bound().config, "Config");
}
DataTableManager& GameEntry::DataTable() {
    return Required(Bound().dataTable, "DataTable");
}
LocalizationManager& GameEntry::Localization() {
    return Required(Bound().localization, "Localization");
}
FontManager& GameEntry::Font() {
    return Required(Bound().font, "Font");
}
SettingStore& GameEntry::Setting() {
    return Required(Bound().setting, "Setting");
}
UserComponent& GameEntry::User() {
    return Required(Bound().user, "User");
}
ADComponent& GameEntry::AD() {
    return Required(Bound().ad, "AD");
}
NativeComponent& GameEntry::Native() {
    return Required(Bound().native, "Native");
}
SoundManager& GameEntry::Sound() {
    return Required(Bound().sound, "Sound");
}
GameDataNodeComponent& GameEntry::GameData() {
    return Required(Bound().gameData, "GameData");
}
ProcedureManager& GameEntry::Procedure() {
    return Required(Bound().procedure, "Procedure");
}
EntityManager& GameEntry::Entity() {
    return Required(Bound().entity, "Entity");
}
UIManager& GameEntry::UI() {
    return Required(Bound().ui, "UI");
}
// Qualified as in the class, where the plain name SceneManager means the method that returns the
// level loader.
Zandrel::SceneManager& GameEntry::Scene() {
    return Required(Bound().scene, "Scene");
}
SceneManagerComponent& GameEntry::SceneManager() {
    return Required(Bound().sceneManager, "SceneManager");
}
HUDComponent& GameEntry::HUD() {
    return Required(Bound().hud, "HUD");
}
DimondHUDComponent& GameEntry::DiamondHud() {
    return Required(Bound().diamondHud, "DiamondHud");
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
