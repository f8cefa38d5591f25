/*
 * Keeps one manager tied to the receiving object and puts the ad behaviour on it. The held
 * reference decides whether the manager still serves: once it reads empty, the next call replaces
 * the manager and finds or makes the object again.
 */
#include "bridge/PexaSDKManager.h"

#include <string>

#include "bridge/PexaAdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel::PexaSDK {

PexaSDKManager& PexaSDKManager::Instance() {
    if (m_Instance && m_Instance->m_SdkObject) {
        return *m_Instance;
    }
    // Destroys the previous manager, so a reference from an earlier call must not be kept. With no
    // engine running the new one holds no object, and InitPexaSDK then logs an error and attaches
    // nothing.
    m_Instance = std::make_unique<PexaSDKManager>();
    if (Engine* engine = Engine::Current()) {
        GameObject* object = engine->FindActiveObject(adsObjName);
        if (!object) {
            object = engine->CreateGameObject(std::string(adsObjName));
            engine->DontDestroyOnLoad(object);
        }
        m_Instance->m_SdkObject = object;
    }
    return *m_Instance;
}

void PexaSDKManager::InitPexaSDK() {
    GameObject* object = m_SdkObject.Get();
    if (!object) {
        Debug::LogError("PexaSDKManager");
        return;
    }
    if (!object->GetComponent<PexaAdsManager>()) {
        object->AddComponent<PexaAdsManager>();
    }
}

}  // namespace Zandrel::PexaSDK
