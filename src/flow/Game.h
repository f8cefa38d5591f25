#pragma once

#include <functional>
#include <memory>

#include "flow/GameArgs.h"
#include "flow/GameBase.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PooledFunction.h"
#include "platform/engine/Routine.h"

namespace Zandrel {

// Pooled: fades and timed actions are started every few frames.
using FadeVlaueCb = PooledFunction<void(float value)>;
using FadeVlaueOnComplete = PooledFunction<void()>;

// The one game driver: owns the current mode, decides which level and scene come next, and
// runs the timed routines most gameplay code uses. Lives on the "Game" object.
class Game : public Behaviour {
public:
    static constexpr const char* ObjectName = "Game";
    // Background music of a run.
    static constexpr int RunMusicId = 10000;

    // The driver, made on a new "Game" object when there is none.
    static Game* GetInstance();
    static Game* instance();

    void Awake() override;
    void OnDestroy() override;

    void InitGame();
    void LoadGame();
    void PreloadScene(int finishedLevel);
    void ReplayLoadScene();
    void StartGame();
    void UpdateGame(float elapseSeconds, float realElapseSeconds);
    void FailGame(std::shared_ptr<GameResultArgs> args);
    void SuccessGame(std::shared_ptr<GameResultArgs> args);
    void BattleGame(std::shared_ptr<GameResultArgs> args);
    void CompleteGame(std::shared_ptr<GameResultArgs> args);
    void ShutdownGame();
    std::shared_ptr<GameArgs> GetGameArgs() const;

    // The first call comes t seconds (scaled) later; repeatCount <= 0 repeats until stopped.
    RoutineHandle DelayToDo(float t, PooledFunction<void()> cb, int repeatCount = 1);
    RoutineHandle DelayFrameToDo(int count, PooledFunction<void()> cb, int repeatCount = 1);
    // Reports the value once per frame from this frame on, then the target once more.
    RoutineHandle FadeValue(float originValue, float targetVlaue, float time, FadeVlaueCb cb,
                            FadeVlaueOnComplete onComplete = nullptr);
    // The theme's camera colour becomes the camera rig's target, and exponential fog comes on
    // in the theme's colour and density. An unknown theme or colour is logged and skipped.
    void SetSceneTheme(int sceneThemeId);

    void StopCor(RoutineHandle handle);
    void StopAllCor();

    GameBase* CurrentGame() const { return m_currentGame.get(); }

    // Negative: play the stored level, scene from the Level table; 0: the stored level,
    // scene "Level{0}"; n > 0: always level n, scene "Level{n}".
    int levelIndex = -1;
    bool IsCPI = false;
    bool GameStart = false;
    // The home form's sound switch (see SoundSwitch).
    bool IsSoundOn = false;

private:
    std::unique_ptr<GameBase> m_currentGame;
    // The current mode's ending has been completed: a second completion (a double tap, a form
    // and a timer both finishing) would advance the level twice.
    bool m_completed = false;
};

}  // namespace Zandrel
