/*
 * Links the one waiting video request to the vendor ad bridge. ShowVideo stores the callbacks in
 * the base class, subscribes and asks for the video; the answer returns as text to
 * OnVideoPlayOver, which makes a result of it for the close callback. Banners and interstitials
 * are passed on with no answer expected.
 */
#include "bridge/PexaADHelper.h"

#include "bridge/PexaAdsManager.h"
#include "bridge/Util.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// The result of an answer that says nothing readable, as of one without a code.
constexpr int NoCode = 1;

using PexaSDK::PexaAdsManager;

PexaAdsManager* Bridge(const char* request) {
    if (!PexaAdsManager::Instance) {
        Log::Warning("No vendor ad bridge: the {0} request goes nowhere.", request);
    }
    return PexaAdsManager::Instance;
}

// Only a readable 0 pays: "0" gives 0, while an empty or unreadable text gives NoCode, 1.
int CodeOf(const std::string& text) {
    if (text.empty()) {
        return NoCode;
    }
    if (std::optional<int> code = PexaSDK::Util::ReadCode(text)) {
        return *code;
    }
    Log::Warning("The video answer's code '{0}' is not a decimal integer, so it pays nothing.",
                 text);
    return NoCode;
}

}  // namespace

PexaADHelper::~PexaADHelper() {
    // The subscribed handler captures this, so it must be gone before the helper is.
    Unsubscribe();
}

int PexaADHelper::ShowVideo(ADResultCallbacks callbacks, std::string tag, const void* owner) {
    // Stored before the bridge is asked, so that even an answer given during that call finds its
    // callbacks.
    DefaultADHelper::ShowVideo(std::move(callbacks), std::move(tag), owner);
    GetVideoSeralId();
    if (PexaAdsManager* bridge = Bridge("video")) {
        Subscribe(*bridge);
        bridge->ShowVideo();
    }
    return 0;
}

void PexaADHelper::ShowBanner(ADBannerPlace place, ADResultCallbacks callbacks, std::string tag) {
    DefaultADHelper::ShowBanner(place, std::move(callbacks), std::move(tag));
    if (PexaAdsManager* bridge = Bridge("banner")) {
        bridge->ShowBanner(static_cast<int>(place));
    }
}

void PexaADHelper::ShowInterstitial(ADResultCallbacks callbacks, std::string tag) {
    DefaultADHelper::ShowInterstitial(std::move(callbacks), std::move(tag));
    if (PexaAdsManager* bridge = Bridge("interstitial")) {
        bridge->ShowInter();
    }
}

void PexaADHelper::OnVideoPlayOver(const std::string& code) {
    // The subscription, tag and callbacks are all dealt with before close runs, so close may ask
    // for another video without this answer disturbing the new request.
    Unsubscribe();
    ADResult result(CodeOf(code), "", -1, currentRewardVideoTag);
    std::optional<ADResultCallbacks> callbacks = TakeVideoCallbacks();
    // CancelVideo drops the callbacks but leaves the subscription, so a late answer still arrives
    // and ends here.
    if (!callbacks) {
        Log::Info("A video answer came for a request that was dropped; it pays nothing.");
        return;
    }
    if (const ADResultCallback& close = callbacks->OnCloseCallback()) {
        close(result);
    }
}

// Once, however many requests wait: one answer is one result.
void PexaADHelper::Subscribe(PexaAdsManager& bridge) {
    Unsubscribe();
    m_subscribedTo = &bridge;
    m_subscription =
        bridge.AddVideoPlayOver([this](const std::string& code) { OnVideoPlayOver(code); });
}

void PexaADHelper::Unsubscribe() {
    if (PexaAdsManager* bridge = m_subscribedTo.Get()) {
        bridge->RemoveVideoPlayOver(m_subscription);
    }
    m_subscribedTo = nullptr;
    m_subscription = 0;
}

}  // namespace Zandrel
