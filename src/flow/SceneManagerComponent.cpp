/*
 * Turns scene events into level changes. The chosen flow is kept in m_LoadModule, and the event
 * handlers read it to pick the next step, so it must be set before the event arrives. The launch
 * flow only binds the level; the replay flow chains unload, load and switch; the next-level flow
 * uses three flags to let the later of two events make the switch. A level that cannot be loaded
 * or bound ends in an error text and a log entry.
 */
#include "flow/SceneManagerComponent.h"

#include "core/GameEntry.h"
#include "data/DataTableHelper.h"
#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/SceneEvents.h"
#include "platform/framework/SceneManager.h"

namespace Zandrel {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

SceneManagerComponent::SceneManagerComponent(EventBus& events) : m_events(events) {
    // The handlers are bound to this object, so the destructor has to end all three subscriptions;
    // an event sent later would otherwise call into a destroyed object.
    m_loadSuccess = m_events.Subscribe(LoadSceneSuccessEventArgs::EventId(), this,
                                       &SceneManagerComponent::OnLoadSceneSuccess);
    m_loadFailure = m_events.Subscribe(LoadSceneFailureEventArgs::EventId(), this,
                                       &SceneManagerComponent::OnLoadSceneFailure);
    m_unloadSuccess = m_events.Subscribe(UnloadSceneSuccessEventArgs::EventId(), this,
                                         &SceneManagerComponent::OnUnLoadSceneSuccess);
}

SceneManagerComponent::~SceneManagerComponent() {
    m_events.Unsubscribe(LoadSceneSuccessEventArgs::EventId(), m_loadSuccess);
    m_events.Unsubscribe(LoadSceneFailureEventArgs::EventId(), m_loadFailure);
    m_events.Unsubscribe(UnloadSceneSuccessEventArgs::EventId(), m_unloadSuccess);
}

void SceneManagerComponent::LoadLaunchScene(std::shared_ptr<GameArgs> args) {
    m_LoadModule = LoadModule::LaunchLoad;
    LoadLevelScene(*args);
}

void SceneManagerComponent::LoadSuccessScene(std::shared_ptr<GameArgs> args) {
    // Clears the marks of the previous level change: with IsReadLevel still true both handlers
    // would return early and the new level would never be bound. An unload that finished before
    // this call does not count either, so the unload event of the old scene has to come after it.
    ResetAll();
    m_LoadModule = LoadModule::SucccessLoad;
    LoadLevelScene(*args);
}

// Only picks the flow. UnLoadScene has to follow with the scene's name, and its success event then
// loads that name again.
void SceneManagerComponent::LoadRelaySecene() {
    m_LoadModule = LoadModule::ReplayLoad;
}

void SceneManagerComponent::ResetAll() {
    IsPreloaded = false;
    IsReadLevel = false;
    IsUnLoaded = false;
}

void SceneManagerComponent::LoadLevelScene(const GameArgs& args) {
    // For currentLevel 3 the name is "Level3", unless ReadConfigLevel is set; then the name is
    // looked up by id 3.
    std::string name = args.ReadConfigLevel
                           ? DataTableHelper::GetLevelSceneNameById(args.currentLevel)
                           : Format("Level{0}", args.currentLevel);
    LoadSceneByName(name);
}

void SceneManagerComponent::LoadSceneByName(const std::string& name) {
    GameEntry::Scene().LoadScene(AssetUtility::GetSceneAsset(name), 0, {});
}

void SceneManagerComponent::UnLoadScene(const std::string& name) {
    Debug::Log("UnLoadScene" + name);
    m_RelayName = name;
    SceneManager& scenes = GameEntry::Scene();
    std::string asset = AssetUtility::GetSceneAsset(name);
    // A repeated call while the scene is on its way out does not request a second unload.
    if (scenes.SceneIsLoaded(asset) && !scenes.SceneIsUnloading(asset)) {
        scenes.UnloadScene(asset, this);
    }
}

void SceneManagerComponent::OnLoadSceneSuccess(void* /*sender*/, const GameEventArgs& /*e*/) {
    switch (m_LoadModule) {
        case LoadModule::LaunchLoad:
            ReadLevel();
            break;
        case LoadModule::ReplayLoad:
            SwitchLevel();
            break;
        case LoadModule::SucccessLoad:
            IsPreloaded = true;
            Debug::Log(Format("Load {0}  {1}", BoolText(IsReadLevel), BoolText(IsUnLoaded)));
            // If the unload is still running, IsUnLoaded is false and the switch is left to the
            // unload handler. If it is done, the switch is made here, and IsReadLevel then bars a
            // second one.
            if (IsReadLevel || !IsUnLoaded) {
                return;
            }
            SwitchLevel();
            IsReadLevel = true;
            Debug::Log("Load  Read");
            break;
    }
}

// Without this the level would wait for ever on a scene that never comes.
void SceneManagerComponent::OnLoadSceneFailure(void* /*sender*/, const GameEventArgs& e) {
    const auto& failure = static_cast<const LoadSceneFailureEventArgs&>(e);
    m_levelError =
        Format("Can not load level scene '{0}': {1}", failure.SceneAssetName, failure.ErrorMessage);
    Log::Error("{0}", *m_levelError);
}

void SceneManagerComponent::OnUnLoadSceneSuccess(void* /*sender*/, const GameEventArgs& /*e*/) {
    switch (m_LoadModule) {
        case LoadModule::ReplayLoad:
            LoadSceneByName(m_RelayName);
            break;
        case LoadModule::SucccessLoad:
            IsUnLoaded = true;
            Debug::Log(Format("UnLoad {0}  {1}", BoolText(IsPreloaded), BoolText(IsReadLevel)));
            // The mirror of the load handler. Load first: IsPreloaded is true and IsReadLevel
            // false, so this event makes the switch. Unload first: it only leaves IsUnLoaded set
            // for the load handler to find.
            if (!IsPreloaded || IsReadLevel) {
                return;
            }
            SwitchLevel();
            IsReadLevel = true;
            Debug::Log("UnLoad  Read");
            break;
        case LoadModule::LaunchLoad:
            break;
    }
}

void SceneManagerComponent::SwitchLevel() {
    Game* game = Game::GetInstance();
    // The order matters: the old mode is shut down before LoadGame replaces it, and ReadLevel
    // comes last because it shows the player root of whichever mode is current by then.
    game->ShutdownGame();
    game->LoadGame();
    ReadLevel();
}

void SceneManagerComponent::ReadLevel() {
    std::string scene = Engine::Current()->ActiveScene()->Name();
    // A value here is the reason the level cannot be played, and the player root then stays
    // unshown; an empty result means the level is bound.
    if (std::optional<std::string> unplayable = LevelReader::init()) {
        m_levelError = Format("Level scene '{0}' cannot be played: {1} ({2}).", scene, *unplayable,
                              AssetUtility::GetSceneAsset(scene));
        Log::Error("{0}", *m_levelError);
        return;
    }
    Log::Info("Level scene '{0}' bound.", scene);
    if (GameBase* mode = Game::GetInstance()->CurrentGame()) {
        mode->ShowPlayerRoot();
    }
}

}  // namespace Zandrel
