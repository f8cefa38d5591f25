#pragma once

#include <any>
#include <string>
#include <utility>

#include "platform/framework/EventBus.h"

namespace Zandrel {

// What the scene manager fires on the event bus when a load or an unload ends. UserData is
// whatever the caller passed to LoadScene or UnloadScene.

class LoadSceneSuccessEventArgs : public GameEvent<LoadSceneSuccessEventArgs> {
public:
    LoadSceneSuccessEventArgs(std::string sceneAssetName, float duration, std::any userData)
        : SceneAssetName(std::move(sceneAssetName)),
          Duration(duration),
          UserData(std::move(userData)) {}

    std::string SceneAssetName;
    // Seconds of unscaled time from the request.
    float Duration;
    std::any UserData;
};

class LoadSceneFailureEventArgs : public GameEvent<LoadSceneFailureEventArgs> {
public:
    LoadSceneFailureEventArgs(std::string sceneAssetName, std::string errorMessage,
                              std::any userData)
        : SceneAssetName(std::move(sceneAssetName)),
          ErrorMessage(std::move(errorMessage)),
          UserData(std::move(userData)) {}

    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

class UnloadSceneSuccessEventArgs : public GameEvent<UnloadSceneSuccessEventArgs> {
public:
    UnloadSceneSuccessEventArgs(std::string sceneAssetName, std::any userData)
        : SceneAssetName(std::move(sceneAssetName)), UserData(std::move(userData)) {}

    std::string SceneAssetName;
    std::any UserData;
};

class UnloadSceneFailureEventArgs : public GameEvent<UnloadSceneFailureEventArgs> {
public:
    UnloadSceneFailureEventArgs(std::string sceneAssetName, std::string errorMessage,
                                std::any userData)
        : SceneAssetName(std::move(sceneAssetName)),
          ErrorMessage(std::move(errorMessage)),
          UserData(std::move(userData)) {}

    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Zandrel
