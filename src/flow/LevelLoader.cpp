/*
 * Starts scene loads by asset path and runs the caller's completion when the matching load
 * succeeds. A request passes the loaded and loading checks, then goes to the scene manager with a
 * LoadSceneArgs as user data. The success event brings that object back, and OnLoadSceneSuccess
 * uses it to recognise its own load. Awake must have subscribed before a load finishes, or the
 * completion does not run.
 */
#include "flow/LevelLoader.h"

#include <any>

#include "core/GameEntry.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/SceneEvents.h"
#include "platform/framework/SceneManager.h"

namespace Zandrel {

namespace {

void LogRefusal(const char* reason, const std::string& path) {
    Debug::Log(Format("<size=15><b><color=#F87376>{0}</color>{1}</b></size>", reason, path));
}

}  // namespace

void LevelLoader::Awake() {
    // The handler captures this, so OnDestroy has to unsubscribe with the kept id before the
    // object goes away.
    m_loadSuccess = GameEntry::Event().Subscribe(
        LoadSceneSuccessEventArgs::EventId(),
        [this](void* sender, const GameEventArgs& e) { OnLoadSceneSuccess(sender, e); });
}

void LevelLoader::OnDestroy() {
    GameEntry::Event().Unsubscribe(LoadSceneSuccessEventArgs::EventId(), m_loadSuccess);
}

bool LevelLoader::LoadLevelOnly(const std::string& path, LevelCompleteEvent levelComplete) {
    return LoadLevelSceneOrCanNot(path, LevelLoaderType::Load, std::move(levelComplete));
}

bool LevelLoader::PreloadLevel(const std::string& path, LevelCompleteEvent levelComplete) {
    return LoadLevelSceneOrCanNot(path, LevelLoaderType::Preload, std::move(levelComplete));
}

bool LevelLoader::LoadLevelSceneOrCanNot(const std::string& path, LevelLoaderType type,
                                         LevelCompleteEvent levelComplete) {
    SceneManager& scenes = GameEntry::Scene();
    if (scenes.SceneIsLoaded(path)) {
        LogRefusal("LevelLoader Error:场景已经加载->", path);
        return false;
    }
    if (scenes.SceneIsLoading(path)) {
        LogRefusal("LevelLoader Error:场景正在加载->", path);
        return false;
    }
    LoadLevelScene(path, type, std::move(levelComplete));
    return true;
}

void LevelLoader::LoadLevelScene(const std::string& path, LevelLoaderType type,
                                 LevelCompleteEvent levelComplete) {
    // Calling this directly skips the loaded and loading checks. The previous path is saved before
    // the new one overwrites it.
    lastLevelName = curLevelNameOnLoad;
    curLevelNameOnLoad = path;
    // Copied rather than moved, as the load arguments below still need the callback.
    levelCompleteEvent = levelComplete;
    GameEntry::Scene().LoadScene(path, 0,
                                 std::make_shared<LoadSceneArgs>(LoadSceneArgs{
                                     std::move(levelComplete), type, this, std::string()}));
}

// The caller's completion runs once its own scene is in.
void LevelLoader::OnLoadSceneSuccess(void* /*sender*/, const GameEventArgs& e) {
    const auto& loaded = static_cast<const LoadSceneSuccessEventArgs&>(e);
    // The pointer form of any_cast gives null for user data of another type, so loads started
    // elsewhere are passed over; the Loader test does the same for another loader's.
    const auto* args = std::any_cast<std::shared_ptr<LoadSceneArgs>>(&loaded.UserData);
    if (args && *args && (*args)->Loader == this && (*args)->LevelComplete) {
        (*args)->LevelComplete();
    }
}

}  // namespace Zandrel
