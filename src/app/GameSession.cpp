/*
 * Brings up the engine, the component hub and the procedures, then runs frames until the main
 * procedure is current. From then on the caller steps the game through Frame, which ticks the
 * engine, then the sound, then the settings store. The procedures advance inside the engine's
 * tick, through a driver object. Start must come before the calls that use the hub or the engine;
 * the destructor also copes with a session never started.
 */
#include "app/GameSession.h"

#include "core/GameEntry.h"
#include "flow/GameComponents.h"
#include "flow/ProcedureLaunch.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedurePreload.h"
#include "flow/ProcedureSplash.h"
#include "flow/SceneManagerComponent.h"
#include "platform/framework/DataDirectory.h"
#include "platform/framework/ProcedureManager.h"
#include "platform/framework/Random.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"

namespace Zandrel {

namespace {

// Start-up never needs more than a handful of frames; more means it is stuck.
constexpr int MaxStartFrames = 30;

// Runs the procedures in the engine's update phase, where the driver's per-frame work belongs.
class ProcedureDriver : public Behaviour {
public:
    void Update() override {
        const Time& time = gameObject()->GetEngine().GetTime();
        GameEntry::Procedure().Update(time.DeltaTime, time.UnscaledDeltaTime);
    }
};

}  // namespace

GameSession::GameSession(Setup setup) : m_setup(std::move(setup)) {}

GameSession::~GameSession() {
    // The hub exists only once Start has created it. Saving comes first because the settings store
    // is reached through it.
    if (GameEntry::IsCreated()) {
        GameEntry::Setting().SaveIfChanged();
    }
    // The hub goes first: its components unsubscribe from the engine's bus and hide their
    // objects while the engine is still whole.
    GameComponents::Destroy();
    m_engine.reset();
}

std::filesystem::path GameSession::SettingsFile() const {
    return m_setup.dataDir / SettingsFileName;
}

bool GameSession::Start(std::string& error) {
    // Seeded before anything else is built, so that random draws made during start-up follow from
    // the seed too.
    Random::Shared().Seed(m_setup.seed);
    m_engine = std::make_unique<Engine>();
    if (!m_setup.plugins) {
        m_standIn = std::make_unique<StandInPlugins>();
    }
    // The hub and the procedures come after this, so a plug-in call made during start-up already
    // finds its backend.
    m_engine->Plugins().SetBackend(m_setup.plugins ? m_setup.plugins : m_standIn.get());
    GameComponents::Create({m_setup.assetsDir, SettingsFile(), m_engine.get()});
    GameEntry::Setting().Load();
    GameEntry::Setting().CheckCanSave();
    AddProcedures();
    GameObject* driver = m_engine->CreateGameObject("Procedures");
    // The driver must outlive scene changes: without it no procedure would be updated again.
    m_engine->DontDestroyOnLoad(driver);
    driver->AddComponent<ProcedureDriver>();
    GameEntry::Procedure().StartProcedure<ProcedureLaunch>();

    // Ends at the first frame that reaches the main procedure. At the default 1/60 s, 30 frames
    // are half a second of game time.
    for (int frame = 0; frame < MaxStartFrames && !InMainProcedure(); ++frame) {
        Frame(m_setup.frameSeconds);
        // Asked before the loop tests for the main procedure, so a failure in the very frame that
        // gets there still fails the start.
        if (auto failure = Error()) {
            error = *failure;
            return false;
        }
    }
    if (!InMainProcedure()) {
        error = "start-up did not reach the game";
        return false;
    }
    return true;
}

void GameSession::AddProcedures() {
    ProcedureManager& procedures = GameEntry::Procedure();
    procedures.AddProcedure(std::make_unique<ProcedureLaunch>());
    procedures.AddProcedure(std::make_unique<ProcedureSplash>());
    procedures.AddProcedure(std::make_unique<ProcedurePreload>(typeid(ProcedureMain)));
    procedures.AddProcedure(std::make_unique<ProcedureMain>());
}

bool GameSession::InMainProcedure() const {
    ProcedureManager& procedures = GameEntry::Procedure();
    return procedures.CurrentProcedure() == procedures.GetProcedure<ProcedureMain>();
}

void GameSession::Frame(float deltaSeconds) {
    m_engine->Tick(deltaSeconds);
    // After the frame's updates, so what they started is heard in this frame's mix.
    GameEntry::Sound().Update(deltaSeconds);
    GameEntry::Setting().SaveIfChanged();
}

void GameSession::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    GameEntry::Sound().SetDevice(std::move(device));
}

std::optional<std::string> GameSession::Save() {
    SettingStore& store = GameEntry::Setting();
    store.SaveIfChanged();
    // Read after the attempt above, so it tells how things stand now.
    return store.SaveError();
}

std::optional<std::string> GameSession::Error() const {
    // A failed preload is reported ahead of any level error.
    const auto* preload = GameEntry::Procedure().GetProcedure<ProcedurePreload>();
    if (preload && preload->Failed()) {
        return preload->Error();
    }
    return GameEntry::SceneManager().LevelError();
}

}  // namespace Zandrel
