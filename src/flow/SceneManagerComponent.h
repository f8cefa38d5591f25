#pragma once

#include <memory>
#include <optional>
#include <string>

#include "flow/GameArgs.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {

enum class LoadModule { LaunchLoad = 1, SucccessLoad = 2, ReplayLoad = 3 };

// Loads the first level's scene, the next level's while the finished one unloads, or the same
// scene again for a replay; once the new scene is in, the driver gets a fresh mode, the level
// is bound and the player root shown. In the next-level flow the load and the unload race:
// whichever finishes second makes the switch, exactly once.
class SceneManagerComponent {
public:
    explicit SceneManagerComponent(EventBus& events);
    ~SceneManagerComponent();
    SceneManagerComponent(const SceneManagerComponent&) = delete;
    SceneManagerComponent& operator=(const SceneManagerComponent&) = delete;

    void LoadLaunchScene(std::shared_ptr<GameArgs> args);
    void LoadSuccessScene(std::shared_ptr<GameArgs> args);
    void LoadRelaySecene();
    void UnLoadScene(const std::string& name);
    void ResetAll();

    // A level scene that could not be loaded or bound: the game cannot go on, and says which
    // and why.
    const std::optional<std::string>& LoadError() const { return m_loadError; }

    LoadModule m_LoadModule = LoadModule::LaunchLoad;
    std::string m_RelayName;
    bool IsPreloaded = false;
    bool IsReadLevel = false;
    bool IsUnLoaded = false;

private:
    void OnLoadSceneSuccess(void* sender, const GameEventArgs& e);
    void OnLoadSceneFailure(void* sender, const GameEventArgs& e);
    void OnUnLoadSceneSuccess(void* sender, const GameEventArgs& e);
    void LoadLevelScene(const GameArgs& args);
    void LoadSceneByName(const std::string& name);
    // Shut the old mode down, make a new one, bind the level, show the player root.
    void SwitchLevel();
    // Binds the level and shows the player root, or keeps why the level cannot be played.
    void ReadLevel();

    EventBus& m_events;
    EventSubscription m_loadSuccess = 0;
    EventSubscription m_loadFailure = 0;
    EventSubscription m_unloadSuccess = 0;
    std::optional<std::string> m_loadError;
};

}  // namespace Zandrel
