#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel::PexaSDK {

// Sets up the vendor ad bridge at launch: the object the plug-in's answers are addressed to,
// which survives every scene change, and the PexaAdsManager on it.
class PexaSDKManager {
public:
    // The receiving object's name, which the plug-in addresses its answers to.
    static constexpr std::string_view adsObjName = "PexaSDKManager";

    // Made on first use, with its object in the running engine (found, or made and kept
    // across scene changes); made again when that object has gone with its engine.
    static PexaSDKManager& Instance();
    static void InitSDK() { Instance().InitPexaSDK(); }

    // Attaches the bridge behaviour unless the object has it already.
    void InitPexaSDK();

private:
    ObjectRef<GameObject> m_SdkObject;
    static inline std::unique_ptr<PexaSDKManager> m_Instance;
};

}  // namespace Zandrel::PexaSDK
