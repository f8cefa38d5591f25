#include "core/GameEntry.h"

#include <cstdlib>

#include "data/UserComponent.h"
#include "platform/engine/Engine.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/SettingStore.h"

namespace Zandrel {

namespace {

// Declared in creation order; Destroy resets them in reverse.
struct Components {
    std::unique_ptr<ResourceRoot> resource;
    std::unique_ptr<ConfigManager> config;
    std::unique_ptr<DataTableManager> dataTable;
    std::unique_ptr<LocalizationManager> localization;
    std::unique_ptr<SettingStore> setting;
    std::unique_ptr<UserComponent> user;
};

Components& Hub() {
    static Components components;
    return components;
}

// A component asked for before Create is a programming error, not bad input: stop loudly.
template <typename T>
T& Required(const std::unique_ptr<T>& component, const char* name) {
    if (!component) {
        Log::Error("GameEntry::{0} used before GameEntry::Create", name);
        std::abort();
    }
    return *component;
}

}  // namespace

void GameEntry::Create(const Setup& setup) {
    Destroy();
    Components& hub = Hub();
    hub.resource = std::make_unique<ResourceRoot>(setup.assetsDir);
    hub.config = std::make_unique<ConfigManager>();
    hub.dataTable = std::make_unique<DataTableManager>();
    hub.localization = std::make_unique<LocalizationManager>();
    hub.setting = std::make_unique<SettingStore>(setup.settingsFile);
    hub.user = std::make_unique<UserComponent>();
}

void GameEntry::Destroy() {
    Components& hub = Hub();
    hub.user.reset();
    hub.setting.reset();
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
SettingStore& GameEntry::Setting() {
    return Required(Hub().setting, "Setting");
}
UserComponent& GameEntry::User() {
    return Required(Hub().user, "User");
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
