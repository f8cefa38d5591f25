#pragma once

#include <string>

#include "bridge/DefaultADHelper.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

namespace PexaSDK {
class PexaAdsManager;
}

// The ad helper of this build: passes the requests to the vendor ad bridge and turns the
// bridge's video answer into the waiting request's result. The answer reaches that request
// once: a second answer, or one for a request its owner dropped, pays nothing.
class PexaADHelper : public DefaultADHelper {
public:
    PexaADHelper() = default;
    PexaADHelper(const PexaADHelper&) = delete;
    PexaADHelper& operator=(const PexaADHelper&) = delete;
    ~PexaADHelper() override;

    std::string Alias() const override { return "Pexa"; }
    int ShowVideo(ADResultCallbacks callbacks, std::string tag, const void* owner) override;
    void ShowBanner(ADBannerPlace place, ADResultCallbacks callbacks, std::string tag) override;
    void ShowInterstitial(ADResultCallbacks callbacks, std::string tag) override;

    // The bridge's video-over notification, with the answer's code text: empty when the
    // answer could not be read, which is not a reward either.
    void OnVideoPlayOver(const std::string& code);

private:
    void Subscribe(PexaSDK::PexaAdsManager& bridge);
    void Unsubscribe();

    ObjectRef<PexaSDK::PexaAdsManager> m_subscribedTo;
    int m_subscription = 0;
};

}  // namespace Zandrel
