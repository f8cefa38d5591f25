#pragma once

#include <memory>

#include "bridge/ADHelperBase.h"

namespace Zandrel {

// How the forms ask for adverts: interstitials when a result or shop form opens, rewarded
// videos behind the video buttons. Every request goes to the build's ad helper with an empty
// tag. A video's result reaches the close callback; Code 0 means its reward is due. There is no
// time-out: a request waits until the plug-in answers, or until its owner drops it.
class ADComponent {
public:
    // With the helper of this build, PexaADHelper.
    ADComponent();

    void Init() { helper->Init(); }
    bool IsVideoReady() { return helper->IsVideoReady(); }
    void SetIntervalOfInterstitial(int second) { helper->SetIntervalOfInterstitial(second); }
    // owner: who asks (a form), so that it can drop the request with CancelVideo when it
    // closes; a later answer then pays nothing.
    int PlayVideo(ADResultCallbacks callbacks = {}, const void* owner = nullptr) {
        return helper->ShowVideo(std::move(callbacks), {}, owner);
    }
    void CancelVideo(const void* owner) { helper->CancelVideo(owner); }
    void ShowBanner(ADBannerPlace place = ADBannerPlace::Bottom, ADResultCallbacks callbacks = {}) {
        helper->ShowBanner(place, std::move(callbacks), {});
    }
    void ShowInterstitial(ADResultCallbacks callbacks = {}) {
        helper->ShowInterstitial(std::move(callbacks), {});
    }
    void ShowSplash(ADResultCallbacks callbacks = {}) {
        helper->ShowSplash(std::move(callbacks), {});
    }

    ADHelperBase& Helper() const { return *helper; }

private:
    std::unique_ptr<ADHelperBase> helper;
};

}  // namespace Zandrel
