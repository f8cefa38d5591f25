/*
 * Scene loads and unloads are requests that wait in a queue until their due frame. LoadScene and
 * UnloadScene check a request against m_loaded and m_requests, and either fire a failure event at
 * once or queue it. The driver behaviour calls Update, which takes out the due requests and
 * finishes them by priority. Finishing a load reads and parses the file, builds the engine scene,
 * makes it active and records it in m_loaded; finishing an unload undoes the record. The outcome
 * goes out through the engine's event bus.
 */
#include "platform/framework/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/SceneEvents.h"

namespace Zandrel {

namespace {

// Holds a plain reference to the manager, so it must not update after the manager is gone; the
// manager's destructor therefore destroys the object it sits on.
class SceneManagerDriver : public Behaviour {
public:
    explicit SceneManagerDriver(SceneManager& manager) : m_manager(manager) {}
    void Update() override { m_manager.Update(); }

private:
    SceneManager& m_manager;
};

// "Assets/GameMain/Scenes/Level1.scene" -> "Level1".
std::string EngineSceneName(std::string_view sceneAssetName) {
    // The folder is dropped, so "Assets/A/Level1.scene" and "Assets/B/Level1.scene" both give
    // "Level1"; FinishLoad refuses the second while the first is loaded.
    return std::filesystem::path(sceneAssetName).stem().string();
}

}  // namespace

SceneManager::SceneManager(Engine& engine, ResourceRoot& resources)
    : m_engine(engine), m_resources(resources) {
    GameObject* driver = engine.CreateGameObject("Scene Manager");
    // If the driver went away with a scene, Update would no longer be called and queued requests
    // would never end.
    engine.DontDestroyOnLoad(driver);
    driver->AddComponent<SceneManagerDriver>(*this);
    m_driver = driver;
}

SceneManager::~SceneManager() {
    // After an engine shutdown the driver is gone, and so may be the engine.
    if (GameObject* driver = m_driver.Get()) {
        m_engine.Destroy(driver);
    }
}

void SceneManager::LoadScene(std::string_view sceneAssetName, int priority, std::any userData) {
    // A scene waiting to unload is still in m_loaded, so it is reported here as already loaded.
    if (SceneIsLoaded(sceneAssetName)) {
        FailLoad(sceneAssetName, Format("Scene '{0}' is already loaded.", sceneAssetName),
                 std::move(userData));
    } else if (SceneIsLoading(sceneAssetName)) {
        FailLoad(sceneAssetName, Format("Scene '{0}' is being loaded.", sceneAssetName),
                 std::move(userData));
    } else {
        Queue(sceneAssetName, true, priority, LoadFrames, std::move(userData));
    }
}

void SceneManager::UnloadScene(std::string_view sceneAssetName, std::any userData) {
    // Tested before the loaded check, because a scene still loading is not in m_loaded either and
    // would get the less exact message.
    if (SceneIsLoading(sceneAssetName)) {
        FailUnload(sceneAssetName, Format("Scene '{0}' is being loaded.", sceneAssetName),
                   std::move(userData));
    } else if (!SceneIsLoaded(sceneAssetName)) {
        FailUnload(sceneAssetName, Format("Scene '{0}' is not loaded.", sceneAssetName),
                   std::move(userData));
    } else if (SceneIsUnloading(sceneAssetName)) {
        FailUnload(sceneAssetName, Format("Scene '{0}' is being unloaded.", sceneAssetName),
                   std::move(userData));
    } else {
        // Unloads have priority 0, so a load of priority 1 due on the same frame runs before them
        // and one of -1 after them.
        Queue(sceneAssetName, false, 0, UnloadFrames, std::move(userData));
    }
}

bool SceneManager::SceneIsLoaded(std::string_view sceneAssetName) const {
    return FindLoaded(sceneAssetName) != nullptr;
}

bool SceneManager::SceneIsLoading(std::string_view sceneAssetName) const {
    return IsRequested(sceneAssetName, true);
}

bool SceneManager::SceneIsUnloading(std::string_view sceneAssetName) const {
    return IsRequested(sceneAssetName, false);
}

std::vector<std::string> SceneManager::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (const LoadedScene& loaded : m_loaded) {
        names.push_back(loaded.AssetName);
    }
    return names;
}

void SceneManager::Update() {
    const int frame = m_engine.GetTime().FrameCount;
    // Due requests leave m_requests before any is finished, so a request queued while finishing
    // can not disturb this loop and waits for a later Update. From here on they no longer count as
    // loading or unloading.
    std::vector<Request> due;
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->DueFrame <= frame) {
            due.push_back(std::move(*it));
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    // The sort is stable, so equal priorities keep request order: queued as 0, 5, 0, the 5 runs
    // first, then the two zeros as they came.
    std::stable_sort(due.begin(), due.end(),
                     [](const Request& a, const Request& b) { return a.Priority > b.Priority; });
    for (Request& request : due) {
        if (request.IsLoad) {
            FinishLoad(request);
        } else {
            FinishUnload(request);
        }
    }
}

const SceneManager::LoadedScene* SceneManager::FindLoaded(std::string_view sceneAssetName) const {
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const LoadedScene& loaded) {
        return loaded.AssetName == sceneAssetName;
    });
    // The pointer leads into m_loaded and holds only until that vector changes.
    return it == m_loaded.end() ? nullptr : &*it;
}

bool SceneManager::IsRequested(std::string_view sceneAssetName, bool load) const {
    return std::any_of(m_requests.begin(), m_requests.end(), [&](const Request& request) {
        return request.IsLoad == load && request.AssetName == sceneAssetName;
    });
}

void SceneManager::Queue(std::string_view sceneAssetName, bool load, int priority, int frames,
                         std::any userData) {
    const Time& time = m_engine.GetTime();
    // With LoadFrames 3, a request made in frame 10 is due in frame 13; with 0 it is due in frame
    // 11. Without the lower bound, a request made before the manager's Update could end within the
    // same frame.
    m_requests.push_back({std::string(sceneAssetName), load, priority,
                          time.FrameCount + std::max(frames, 1), time.UnscaledTotalTime,
                          std::move(userData)});
}

void SceneManager::FinishLoad(Request& request) {
    std::string text;
    std::string error;
    // Every check that can fail the load comes before CreateScene, so a refused load leaves no
    // half-built scene behind.
    if (!m_resources.ReadText(request.AssetName, text, error)) {
        FailLoad(request.AssetName, error, std::move(request.UserData));
        return;
    }
    SceneReadResult read = SceneFile::Read(text, request.AssetName);
    if (!read.Document) {
        FailLoad(request.AssetName, read.Error, std::move(request.UserData));
        return;
    }
    const std::string sceneName = EngineSceneName(request.AssetName);
    // Checked here and not only on request, since the name may be taken while the request waits,
    // by another queued load or by a scene created directly through the engine.
    if (m_engine.GetSceneByName(sceneName) != nullptr) {
        FailLoad(request.AssetName,
                 Format("Can not load '{0}': a scene named '{1}' is already loaded.",
                        request.AssetName, sceneName),
                 std::move(request.UserData));
        return;
    }
    Scene* scene = m_engine.CreateScene(sceneName);
    SceneFile::Instantiate(*read.Document, m_engine, *scene);
    m_engine.SetActiveScene(scene);
    m_loaded.push_back({request.AssetName, scene});
    // Subtracted as double and narrowed afterwards; a large running time held in a float would
    // lose the small difference.
    const auto duration =
        static_cast<float>(m_engine.GetTime().UnscaledTotalTime - request.StartTime);
    m_engine.Events().Fire<LoadSceneSuccessEventArgs>(this, request.AssetName, duration,
                                                      std::move(request.UserData));
}

void SceneManager::FinishUnload(Request& request) {
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const LoadedScene& loaded) {
        return loaded.AssetName == request.AssetName;
    });
    if (it == m_loaded.end()) {
        // With no record left, the request ends without an event.
        return;
    }
    // Someone may have unloaded it through the engine already; then there is nothing to do.
    if (m_engine.GetSceneByName(EngineSceneName(it->AssetName)) == it->EngineScene) {
        // Reached only while the name still leads to the very scene this manager created; another
        // scene that has since taken the name is left alone. The record is dropped and success is
        // fired in both cases.
        m_engine.UnloadScene(it->EngineScene);
    }
    // This invalidates the iterator, so the event below takes the name from the request.
    m_loaded.erase(it);
    m_engine.Events().Fire<UnloadSceneSuccessEventArgs>(this, request.AssetName,
                                                        std::move(request.UserData));
}

void SceneManager::FailLoad(std::string_view sceneAssetName, const std::string& message,
                            std::any userData) {
    Log::Error("Load scene failure: {0}", message);
    m_engine.Events().Fire<LoadSceneFailureEventArgs>(this, std::string(sceneAssetName), message,
                                                      std::move(userData));
}

void SceneManager::FailUnload(std::string_view sceneAssetName, const std::string& message,
                              std::any userData) {
    Log::Warning("Unload scene failure: {0}", message);
    m_engine.Events().Fire<UnloadSceneFailureEventArgs>(this, std::string(sceneAssetName), message,
                                                        std::move(userData));
}

}  // namespace Zandrel
