#pragma once

#include <optional>
#include <string>

#include "bridge/ADHelperBase.h"

namespace Zandrel {

// Keeps the one video request that waits for its answer; a new request replaces it. No answer
// ever comes back for splash, banner and interstitial adverts, so their callbacks are not kept.
class DefaultADHelper : public ADHelperBase {
public:
    std::string Alias() const override { return "Default"; }
    void Init() override {}
    bool IsVideoReady() override { return true; }
    void ShowSplash(ADResultCallbacks /*callbacks*/, std::string /*tag*/) override {}
    int ShowVideo(ADResultCallbacks callbacks, std::string tag, const void* owner) override;
    void CancelVideo(const void* owner) override;
    void ShowBanner(ADBannerPlace /*place*/, ADResultCallbacks /*callbacks*/,
                    std::string /*tag*/) override {}
    void ShowInterstitial(ADResultCallbacks /*callbacks*/, std::string /*tag*/) override {}
    void SetIntervalOfInterstitial(int /*second*/) override {}

protected:
    // The waiting request's callbacks, taken so that an answer reaches them once; none when no
    // request waits (answered or dropped).
    std::optional<ADResultCallbacks> TakeVideoCallbacks();

    // The waiting request's tag, which its result carries as Scene.
    std::string currentRewardVideoTag;

private:
    std::optional<ADResultCallbacks> videoCallbacks;
    const void* m_videoOwner = nullptr;
};

}  // namespace Zandrel
