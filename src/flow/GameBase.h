#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameArgs.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {

class DRLevel;
struct Finger;
class MyPlayerEntity;
class PlayerRootEntity;
class TouchInput;

enum class GameMode : uint8_t { Normal = 0 };

enum class GameState { None = 0, Preload = 1, Loading = 2, Loaded = 3, Running = 4, Complete = 5 };

// A mode plays one level: it opens the level's forms, shows the player, starts the run on the
// first touch and turns the level's endings into result forms. A new one is made per level.
class GameBase {
public:
    GameBase() = default;
    // A mode dropped without Shutdown must not be called by the bus or the touch input again.
    virtual ~GameBase();
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    virtual GameMode Mode() const = 0;
    virtual void Initialize(std::shared_ptr<GameArgs> args);
    virtual void ShowPlayerRoot() {}
    virtual void ShowPlayer(int /*id*/, PlayerRootEntity* /*root*/) {}
    virtual void Start(std::shared_ptr<GameArgs> /*args*/) {}
    virtual void LoadNextLevel() {}
    virtual void Success(std::shared_ptr<GameArgs> /*args*/) {}
    virtual void Fail(std::shared_ptr<GameArgs> /*args*/) {}
    virtual void Battle(std::shared_ptr<GameArgs> /*args*/) {}
    virtual void Complete(std::shared_ptr<GameArgs> args);
    virtual void CloseBattleView() {}
    virtual void Unload(std::shared_ptr<GameArgs> /*args*/) {}
    virtual void Shutdown(std::shared_ptr<GameArgs> args);
    virtual void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

    // Records the level scene's name so completion can unload it; loads nothing.
    void LoadScene(const std::string& name, const void* data);
    void UnloadScene(const std::string& name);

    MyPlayerEntity* Player() const { return m_Player.Get(); }

    int levelIndex = 0;
    int currentLevelIndex = 0;
    GameState State = GameState::None;
    const DRLevel* levelData = nullptr;
    std::string currentLevelName;
    bool GameOver = false;
    int PlayerEntityId = 0;
    bool IsSuccess = false;

protected:
    virtual void OnUserDataChanged(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnUIFormClosed(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnUnLoadSceneSuccess(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnShowEntitySuccess(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnHideEntityComplete(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnShowEntityFailure(void* sender, const GameEventArgs& e);
    virtual void OnLoadSceneSuccess(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnLoadSceneFailure(void* /*sender*/, const GameEventArgs& /*e*/) {}
    virtual void OnFingerDown(const Finger& /*finger*/) {}

    // Held as a handle: the entity may be hidden while the mode still points at it.
    ObjectRef<MyPlayerEntity> m_Player;

private:
    struct Subscription {
        int eventId;
        EventSubscription handle;
    };

    void Subscribe(int eventId, void (GameBase::*handler)(void*, const GameEventArgs&));
    void Unsubscribe();

    // Kept from Initialize: the destructor may run while the engine tears down, when it is no
    // longer the current one.
    EventBus* m_events = nullptr;
    TouchInput* m_touch = nullptr;
    std::vector<Subscription> m_subscriptions;
    int m_fingerDown = 0;
};

}  // namespace Zandrel
