#include "app/GameSession.h"

#include "core/GameEntry.h"
#include "data/DataLoader.h"
#include "data/UserComponent.h"
#include "platform/framework/DataDirectory.h"
#include "platform/framework/Log.h"
#include "platform/framework/Random.h"
#include "platform/framework/SettingStore.h"

namespace Zandrel {

namespace {

void LogCounts(const GameDataCounts& counts) {
    std::string tables;
    for (const GameDataCounts::Table& table : counts.Tables) {
        tables += Format("{0}{1} {2}", tables.empty() ? "" : ", ", table.Name, table.Rows);
    }
    Log::Info("Loaded {0} config keys, {1} data tables ({2}) and {3} dictionary entries.",
              counts.ConfigKeys, counts.Tables.size(), tables, counts.DictionaryEntries);
}

}  // namespace

GameSession::GameSession(Setup setup) : m_setup(std::move(setup)) {}

GameSession::~GameSession() {
    if (GameEntry::IsCreated()) {
        GameEntry::Setting().SaveIfChanged();
    }
    // The engine goes first: its objects may still reach the hub while they are torn down.
    m_engine.reset();
    GameEntry::Destroy();
}

std::filesystem::path GameSession::SettingsFile() const {
    return m_setup.dataDir / SettingsFileName;
}

bool GameSession::Start(std::string& error) {
    Random::Shared().Seed(m_setup.seed);
    m_engine = std::make_unique<Engine>();
    GameEntry::Create({m_setup.assetsDir, SettingsFile()});
    GameEntry::Setting().Load();

    GameDataCounts counts;
    if (!DataLoader::LoadGameData(error, counts)) {
        return false;
    }
    LogCounts(counts);
    GameEntry::User().Init();
    GameEntry::Setting().SaveIfChanged();
    return true;
}

void GameSession::Frame(float deltaSeconds) {
    m_engine->Tick(deltaSeconds);
    GameEntry::Setting().SaveIfChanged();
}

}  // namespace Zandrel
