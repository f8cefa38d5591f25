#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/IPluginReceiver.h"
#include "platform/android/PluginBridge.h"
#include "platform/engine/Behaviour.h"
#include "platform/json/Json.h"

namespace Zandrel::PexaSDK {

// The game's side of the vendor's ad plug-in: calls its static methods, and takes its one kind
// of answer, "onVideoRewardedCallback", on the object PexaSDKManager made for it.
class PexaAdsManager : public Behaviour, public IPluginReceiver {
public:
    static constexpr std::string_view JavaClassName = "com.pexasdk.PexaSDKPlug";
    // The answer's member that holds the video's code.
    static constexpr std::string_view VideoCallBackCode = "code";

    // Set while the behaviour exists.
    static inline PexaAdsManager* Instance = nullptr;

    // Gets a video's code text; an empty one when the answer could not be read.
    using VideoPlayOverHandler = std::function<void(const std::string& code)>;

    void Awake() override;
    void OnDestroy() override;

    void AgreeAgreement() const { Call("agreeAgreement"); }
    void NotAgreeAgreement() const { Call("notAgreeAgreement"); }
    void JumpToUserAgreementView() const { Call("jumpToUserAgreementView"); }
    void JumpToPrivacyPolicyView() const { Call("jumpToPrivacyPolicyView"); }
    void JumpLeisureSubject() const { Call("jumpLeisureSubject"); }
    // The plug-in places its banner itself.
    void ShowBanner(int /*pos*/) const { Call("showNativeBanner"); }
    void HideBanner() const { Call("hideBanner"); }
    void ShowInter() const { Call("showNativeInter"); }
    void ShowVideo() const { Call("showVideo"); }

    // The id to remove the handler with.
    int AddVideoPlayOver(VideoPlayOverHandler handler);
    void RemoveVideoPlayOver(int id);

    void onVideoRewardedCallback(const std::string& data);
    // Hands the map's code text to the VideoPlayOver handlers, in the order they were added.
    void DataParse(const std::optional<Json>& map);

    bool OnPluginMessage(std::string_view methodName, const std::string& text) override;

private:
    struct Handler {
        int Id;
        VideoPlayOverHandler Call;
    };

    void Call(std::string methodName) const;
    void NotifyVideoPlayOver(const std::string& code);

    // None when the plug-in class is missing.
    std::optional<PluginClass> javaClass;
    std::vector<Handler> m_VideoPlayOver;
    int m_nextHandlerId = 1;
};

}  // namespace Zandrel::PexaSDK
