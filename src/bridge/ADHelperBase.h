#pragma once

#include <string>

#include "bridge/ADResult.h"

namespace Zandrel {

enum class ADBannerPlace { Bottom = 1, Top = 2 };

// The family of ad helpers the ad component forwards its requests to; each build has one.
// Requests carry a tag (the forms pass an empty one). A video request may name its owner, the
// form that asked, so that the form can drop the request when it closes.
class ADHelperBase {
public:
    virtual ~ADHelperBase() = default;

    virtual std::string Alias() const = 0;
    virtual void Init() = 0;
    virtual bool IsVideoReady() = 0;
    virtual void ShowSplash(ADResultCallbacks callbacks, std::string tag) = 0;
    virtual int ShowVideo(ADResultCallbacks callbacks, std::string tag, const void* owner) = 0;
    // A waiting video request of that owner is dropped: its answer calls nobody.
    virtual void CancelVideo(const void* owner) = 0;
    virtual void ShowBanner(ADBannerPlace place, ADResultCallbacks callbacks, std::string tag) = 0;
    virtual void ShowInterstitial(ADResultCallbacks callbacks, std::string tag) = 0;
    virtual void SetIntervalOfInterstitial(int second) = 0;

    // Serial numbers of video requests, process-wide: 1, 2, 3, ...
    static int GetVideoSeralId() { return ++video_SerialId; }

private:
    static inline int video_SerialId = 0;
};

}  // namespace Zandrel
