#pragma once

#include <functional>
#include <string>

#include "flow/Singleton.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {

using LevelCompleteEvent = std::function<void()>;

enum class LevelLoaderType { None = 0, Load = 1, Preload = 2 };

class LevelLoader;

// What a load hands the scene manager as user data.
struct LoadSceneArgs {
    LevelCompleteEvent LevelComplete;
    LevelLoaderType Type = LevelLoaderType::None;
    LevelLoader* Loader = nullptr;
    std::string LevelPath;
};

// A stand-alone scene loader by asset path that refuses to load a scene twice. The level flow
// does not use it.
class LevelLoader : public Singleton<LevelLoader> {
public:
    static constexpr const char* TypeName = "LevelLoader";

    void Awake() override;
    void OnDestroy() override;

    bool LoadLevelOnly(const std::string& path, LevelCompleteEvent levelComplete);
    bool PreloadLevel(const std::string& path, LevelCompleteEvent levelComplete);
    // False, with a message naming the path, when the scene is loaded or loading already.
    bool LoadLevelSceneOrCanNot(const std::string& path, LevelLoaderType type,
                                LevelCompleteEvent levelComplete);
    void LoadLevelScene(const std::string& path, LevelLoaderType type,
                        LevelCompleteEvent levelComplete);

    std::string lastLevelName;
    std::string curLevelNameOnLoad;
    LevelCompleteEvent levelCompleteEvent;

private:
    void OnLoadSceneSuccess(void* sender, const GameEventArgs& e);

    EventSubscription m_loadSuccess = 0;
};

}  // namespace Zandrel
