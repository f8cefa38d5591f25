/*
 * Drives one game mode at a time through its life and picks the scene that follows. InitGame
 * builds the mode with LoadGame and then asks for the launch scene; StartGame sets it running once
 * its player exists, UpdateGame steps it, and Fail, Success and Battle pass an ending on to it.
 * CompleteGame works once per LoadGame. The delay and fade helpers at the top are coroutines that
 * run on this object, whichever code asked for them.
 */
#include "flow/Game.h"

#include <algorithm>

#include "core/GameEntry.h"
#include "data/DRSceneTheme.h"
#include "data/DataTableHelper.h"
#include "data/SoundExtension.h"
#include "data/SoundSwitch.h"
#include "data/UserComponent.h"
#include "flow/GameDataNodeComponent.h"
#include "flow/LevelReader.h"
#include "flow/NormalGame.h"
#include "flow/SceneManagerComponent.h"
#include "items/CameraFollower.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"

namespace Zandrel {

namespace {

// Asked for many times a step: a plain variable, which needs no first-use guard.
ObjectRef<Game> g_instance;

// The callback is taken by value because the coroutine outlives the call that started it. With t =
// 0.5 and repeatCount = 3 it is called at about 0.5, 1.0 and 1.5 seconds.
Routine DelayRoutine(float t, PooledFunction<void()> cb, int repeatCount) {
    for (int i = 0; repeatCount <= 0 || i < repeatCount; ++i) {
        co_await WaitForSeconds(t);
        if (cb) {
            cb();
        }
    }
}

Routine DelayFrameRoutine(int count, PooledFunction<void()> cb, int repeatCount) {
    for (int i = 0; repeatCount <= 0 || i < repeatCount; ++i) {
        co_await WaitForFrames(count);
        if (cb) {
            cb();
        }
    }
}

// Time is added before the first report, so origin itself is normally not reported. From 0 to 1
// with time 1 and a DeltaTime of 0.25 per pass, cb gets 0.25, 0.5, 0.75, 1, then 1 again just
// before onComplete. A time of 0 reports the target at once and finishes after one wait. cb has to
// be set; onComplete can be empty.
Routine FadeRoutine(float origin, float target, float time, FadeVlaueCb cb,
                    FadeVlaueOnComplete onComplete) {
    float elapsed = 0;
    for (;;) {
        elapsed += Engine::Current()->GetTime().DeltaTime;
        float t = time > 0 ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
        cb(origin + (target - origin) * t);
        co_await WaitForEndOfFrame();
        if (elapsed >= time) {
            cb(target);
            if (onComplete) {
                onComplete();
            }
            co_return;
        }
    }
}

}  // namespace

// Unlike GetInstance this makes nothing, so it gives null while there is no driver.
Game* Game::instance() {
    return g_instance.Get();
}

Game* Game::GetInstance() {
    if (Game* game = g_instance.Get()) {
        return game;
    }
    GameObject* object = Engine::Current()->CreateGameObject(ObjectName);
    return object->AddComponent<Game>();
}

void Game::Awake() {
    g_instance = this;
}

void Game::OnDestroy() {
    // A newer Game may have registered itself in Awake since; its reference must survive the end
    // of the older one.
    if (g_instance.Get() == this) {
        g_instance = ObjectRef<Game>();
    }
}

void Game::InitGame() {
    LoadGame();
    GameEntry::SceneManager().LoadLaunchScene(GetGameArgs());
    // The launch has applied the stored mutes, so a switch turned off stays off after a restart.
    IsSoundOn = SoundSwitch::IsOn();
}

void Game::LoadGame() {
    GameStart = false;
    m_completed = false;
    // The assignment destroys the previous mode, whose destructor drops its event subscriptions,
    // before the new one subscribes in Initialize. The two are thus not both listening.
    m_currentGame = std::make_unique<NormalGame>();
    m_currentGame->Initialize(GetGameArgs());
}

std::shared_ptr<GameArgs> Game::GetGameArgs() const {
    auto args = std::make_shared<GameArgs>();
    int stored = GameEntry::User().GetLevelIndexForGame(0);
    // With level 7 stored, a levelIndex of -1 or 0 gives 7, while 3 gives 3 whatever is stored.
    args->currentLevel = levelIndex <= 0 ? stored : levelIndex;
    args->ReadConfigLevel = levelIndex < 0;
    return args;
}

// The next level is read from the user record at this moment, so progress must be advanced before
// the call. Scenes are compared by name because different levels can share one in the Level table.
// With levelIndex fixed at 3, finishing level 3 finds "Level3" again and replays.
void Game::PreloadScene(int finishedLevel) {
    std::shared_ptr<GameArgs> args = GetGameArgs();
    bool sameScene =
        args->ReadConfigLevel
            ? DataTableHelper::GetLevelSceneNameById(args->currentLevel) ==
                  DataTableHelper::GetLevelSceneNameById(finishedLevel)
            : Format("Level{0}", args->currentLevel) == Format("Level{0}", finishedLevel);
    if (sameScene) {
        ReplayLoadScene();
    } else {
        GameEntry::SceneManager().LoadSuccessScene(args);
    }
}

void Game::ReplayLoadScene() {
    GameEntry::SceneManager().LoadRelaySecene();
}

void Game::StartGame() {
    // A start that comes before the mode has its player is ignored, and GameStart stays false.
    if (!m_currentGame || !m_currentGame->Player()) {
        return;
    }
    GameEntry::SceneManager().ResetAll();
    GameStart = true;
    m_currentGame->Start(nullptr);
    // Every finger down starts the game again; the music that is already playing goes on.
    SoundExtension::PlayMusic(RunMusicId);
}

void Game::UpdateGame(float elapseSeconds, float realElapseSeconds) {
    Keyboard& keyboard = Engine::Current()->GetKeyboard();
    // R fails and N wins the run by hand. Both pass null, so a mode's Fail and Success must accept
    // missing args. They are handled first, so a mode that sets GameOver in response is not
    // updated in the same frame.
    if (keyboard.GetKeyDown(KeyCode::R)) {
        FailGame(nullptr);
    }
    if (keyboard.GetKeyDown(KeyCode::N)) {
        SuccessGame(nullptr);
    }
    if (m_currentGame && !m_currentGame->GameOver) {
        m_currentGame->Update(elapseSeconds, realElapseSeconds);
    }
}

void Game::FailGame(std::shared_ptr<GameResultArgs> args) {
    if (m_currentGame) {
        m_currentGame->Fail(std::move(args));
    }
}

void Game::SuccessGame(std::shared_ptr<GameResultArgs> args) {
    if (m_currentGame) {
        m_currentGame->Success(std::move(args));
    }
}

void Game::BattleGame(std::shared_ptr<GameResultArgs> args) {
    if (m_currentGame) {
        m_currentGame->Battle(std::move(args));
    }
}

void Game::CompleteGame(std::shared_ptr<GameResultArgs> args) {
    if (!m_currentGame || m_completed) {
        return;
    }
    // Set before the work below, so a call made from inside the mode's Complete returns at once.
    // LoadGame clears it for the next mode.
    m_completed = true;
    Tweens::KillAll(false);
    m_currentGame->Complete(std::move(args));
    // Comes last so that what the mode's Complete changed in the user record is stored with it.
    GameEntry::User().Save(true);
}

void Game::ShutdownGame() {
    // The mode object stays in place until LoadGame replaces it, so CurrentGame() is still not
    // null after a shutdown.
    if (!m_currentGame) {
        return;
    }
    GameEntry::Font().ClearGlyphCaches();
    m_currentGame->Shutdown(nullptr);
    GameEntry::GameData().PlayerDiamondThisTime = 0;
}

// The routine belongs to the driver, not to the caller: a caller that may go away before cb runs
// must keep the handle and pass it to StopCor.
RoutineHandle Game::DelayToDo(float t, PooledFunction<void()> cb, int repeatCount) {
    return StartCoroutine(DelayRoutine(t, std::move(cb), repeatCount));
}

RoutineHandle Game::DelayFrameToDo(int count, PooledFunction<void()> cb, int repeatCount) {
    return StartCoroutine(DelayFrameRoutine(count, std::move(cb), repeatCount));
}

RoutineHandle Game::FadeValue(float originValue, float targetVlaue, float time, FadeVlaueCb cb,
                              FadeVlaueOnComplete onComplete) {
    return StartCoroutine(
        FadeRoutine(originValue, targetVlaue, time, std::move(cb), std::move(onComplete)));
}

void Game::SetSceneTheme(int sceneThemeId) {
    const DRSceneTheme* theme = DataTableHelper::GetSceneTheme(sceneThemeId);
    if (!theme) {
        Log::Warning("Can not find scene theme '{0}'.", sceneThemeId);
        return;
    }
    std::optional<Color> camera = Color::FromHex(theme->CameraColor);
    std::optional<Color> fog = Color::FromHex(theme->FogColor);
    // Both colours are parsed before anything is applied, so one bad colour leaves the camera and
    // fog as they were.
    if (!camera || !fog) {
        Log::Warning("Scene theme '{0}' has a colour that is not a web colour.", sceneThemeId);
        return;
    }
    LevelReader* reader = LevelReader::instance();
    if (CameraFollower* follower = reader ? reader->cameraFollower() : nullptr) {
        follower->SetCameraColor(*camera);
    }
    RenderSettings& render = Engine::Current()->RenderSettings();
    render.Fog = true;
    render.Mode = FogMode::Exponential;
    render.FogColor = *fog;
    render.FogDensity = theme->FogDensity;
}

void Game::StopCor(RoutineHandle handle) {
    Engine::Current()->StopRoutine(handle);
}

// Ends the delays and fades of every caller, since they all run on this object.
void Game::StopAllCor() {
    Engine::Current()->StopAllRoutines(gameObject());
}

}  // namespace Zandrel
