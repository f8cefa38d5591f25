#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FormFinger.h"
#include "bridge/NativeComponent.h"
#include "bridge/PexaAdsManager.h"
#include "bridge/PexaSDKManager.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIText.h"
#include "player/PlayerSession.h"
#include "ui/FormBase.h"
#include "ui/UIExtension.h"

namespace Zandrel::TestSupport {

// The shipped game with the first level waiting under its home form, driven by taps at the
// elements' screen positions. Its plug-ins are a scripted stand-in that keeps every call the
// forms make and answers a video only when the test does.
class FormTapSession : public PlayerSession {
protected:
    static constexpr std::string_view AdsClass = PexaSDK::PexaAdsManager::JavaClassName;
    static constexpr std::string_view DeviceClass = NativeComponent::KvJavaClassName;

    void SetUp() override {
        plugins.AddClass(std::string(AdsClass));
        plugins.AddClass(std::string(DeviceClass));
        PlayerSession::SetUp();
        GetEngine().Plugins().SetBackend(&plugins);
    }

    // A tap on the element, and the frame that handles it. Stops the test when the tap could
    // not reach the element.
    void Tap(UIFormId form, std::string_view element) {
        if (!FormFinger::Press(GetEngine(), form, element)) {
            throw std::runtime_error("cannot tap " + std::string(element));
        }
        RunFrames(1);
    }

    static GameObject* Element(UIFormId form, std::string_view name) {
        FormBase* open = UIExtension::GetUIForm(form);
        Transform* found = open ? FindChildByChild(open->transform(), name) : nullptr;
        return found ? found->gameObject() : nullptr;
    }

    static bool Shown(UIFormId form, std::string_view name) {
        GameObject* element = Element(form, name);
        return element && element->ActiveInHierarchy();
    }

    static std::string Text(UIFormId form, std::string_view name) {
        GameObject* element = Element(form, name);
        UIText* label = element ? element->GetComponent<UIText>() : nullptr;
        return label ? label->PlainText() : "<no label " + std::string(name) + ">";
    }

    template <typename T>
    static T* Form(UIFormId id) {
        return dynamic_cast<T*>(UIExtension::GetUIForm(id));
    }

    // The vendor plug-in's answer to the video asked for last, handled in the next frame.
    void AnswerVideo(int code) {
        ASSERT_GT(Calls(AdsClass, "showVideo"), m_videosAnswered) << "no video is waiting";
        ++m_videosAnswered;
        SendVideoAnswer(code);
    }

    void SendVideoAnswer(int code) {
        plugins.Send({{std::string(PexaSDK::PexaSDKManager::adsObjName), "onVideoRewardedCallback",
                       R"({"code":)" + std::to_string(code) + "}"}});
        RunFrames(1);
    }

    int Calls(std::string_view className, std::string_view method) const {
        return static_cast<int>(std::ranges::count_if(plugins.Calls(), [&](const PluginCall& call) {
            return call.ClassName == className && call.MethodName == method;
        }));
    }
    int Videos() const { return Calls(AdsClass, "showVideo"); }
    int Interstitials() const { return Calls(AdsClass, "showNativeInter"); }
    int Vibrations() const { return Calls(DeviceClass, "Vibrator"); }

    // The vendor's page and agreement methods called, in order; the adverts left out.
    std::vector<std::string> VendorCalls() const {
        static constexpr std::string_view Adverts[] = {"showVideo", "showNativeInter",
                                                       "showNativeBanner", "hideBanner"};
        std::vector<std::string> methods;
        for (const PluginCall& call : plugins.Calls()) {
            if (call.ClassName == AdsClass &&
                std::ranges::find(Adverts, call.MethodName) == std::end(Adverts)) {
                methods.push_back(call.MethodName);
            }
        }
        return methods;
    }

    // A new process on the same data folder, as after the player closed the game.
    void Restart() {
        m_session.reset();
        GameSession::Setup setup{SessionAssets(), AssetsDir().parent_path() / "data", 7,
                                 FrameSeconds, &plugins};
        m_session = std::make_unique<GameSession>(setup);
        std::string error;
        ASSERT_TRUE(m_session->Start(error)) << error;
        RunFrames(5);
    }

    ScriptedPlugins plugins;

private:
    int m_videosAnswered = 0;
};

}  // namespace Zandrel::TestSupport
