#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class Engine;
class GameObject;
class ResourceRoot;
class Scene;

// The framework's scene loading. A scene file (by asset name, "Assets/GameMain/Scenes/X.scene")
// is loaded additively into an engine scene of its own, named after the file ("X"), which then
// becomes the active scene. Loads and unloads take a few frames and end with an event on the
// engine's event bus (SceneEvents.h), which its handlers see on the frame after that.
//
// The manager's per-frame work runs in the Update of a behaviour on an object of its own that
// survives scene changes.
class SceneManager {
public:
    SceneManager(Engine& engine, ResourceRoot& resources);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Frames from a request to its end, counted from the frame the request is made in; values
    // under 1 count as 1. Read when the request is made.
    int LoadFrames = 1;
    int UnloadFrames = 1;

    // Loads that end on the same frame end in order of priority, highest first. Loading a scene
    // that is loaded (even while unloading) or loading fails.
    void LoadScene(std::string_view sceneAssetName, int priority = 0, std::any userData = {});
    // Fails for a scene that is not loaded, still loading or already unloading.
    void UnloadScene(std::string_view sceneAssetName, std::any userData = {});

    // Loaded and not yet unloaded, even while unloading.
    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    // In the order their loads ended.
    std::vector<std::string> GetLoadedSceneAssetNames() const;

    // Ends the requests that are due. Called once a frame by the manager's own behaviour.
    void Update();

private:
    struct LoadedScene {
        std::string AssetName;
        Scene* EngineScene;
    };
    struct Request {
        std::string AssetName;
        bool IsLoad;
        int Priority;
        int DueFrame;
        double StartTime;
        std::any UserData;
    };

    const LoadedScene* FindLoaded(std::string_view sceneAssetName) const;
    bool IsRequested(std::string_view sceneAssetName, bool load) const;
    void Queue(std::string_view sceneAssetName, bool load, int priority, int frames,
               std::any userData);
    void FinishLoad(Request& request);
    void FinishUnload(Request& request);
    void FailLoad(std::string_view sceneAssetName, const std::string& message, std::any userData);
    void FailUnload(std::string_view sceneAssetName, const std::string& message, std::any userData);

    Engine& m_engine;
    ResourceRoot& m_resources;
    ObjectRef<GameObject> m_driver;
    std::vector<LoadedScene> m_loaded;
    // In request order.
    std::vector<Request> m_requests;
};

}  // namespace Zandrel
