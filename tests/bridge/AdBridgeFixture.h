#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/PexaAdsManager.h"
#include "bridge/PexaSDKManager.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/Engine.h"

namespace Zandrel::TestSupport {

// An engine whose plug-ins are a scripted stand-in that has both plug-in classes, with the
// vendor ad bridge started as the launch starts it.
class AdBridgeFixture : public ::testing::Test {
protected:
    static constexpr const char* AdsClass = "com.pexasdk.PexaSDKPlug";
    static constexpr const char* DeviceClass = "com.kavetto.sdk.KvSDK";

    void SetUp() override {
        plugins.AddClass(AdsClass);
        plugins.AddClass(DeviceClass);
        engine.Plugins().SetBackend(&plugins);
        PexaSDK::PexaSDKManager::InitSDK();
        ASSERT_NE(PexaSDK::PexaAdsManager::Instance, nullptr);
    }

    // The vendor plug-in's answer to a video, `frames` frames after the call.
    static ScriptedPlugins::Answer VideoAnswer(std::string text, int frames = 0) {
        return {{"PexaSDKManager", "onVideoRewardedCallback", std::move(text)}, frames};
    }

    // Scripts the answers the next video request gets.
    void AnswerNextVideo(std::vector<ScriptedPlugins::Answer> answers) {
        plugins.AnswerNextCall(AdsClass, "showVideo", std::move(answers));
    }

    void RunFrames(int count) { engine.RunFrames(count, 1.0f / 60); }

    ScriptedPlugins plugins;
    Engine engine;
};

}  // namespace Zandrel::TestSupport
