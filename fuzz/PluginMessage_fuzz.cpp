// Any text as the vendor plug-in's video answer: handing it out never throws, the waiting video
// request gets exactly one result, with Code 0 only when the text is a JSON object whose "code"
// is the decimal integer 0, and the same answer sent again gives nothing more.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "bridge/ADComponent.h"
#include "bridge/PexaSDKManager.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

using namespace Zandrel;

namespace {

// The engine with the vendor ad bridge started, as after the launch.
struct AdBridge {
    AdBridge() {
        plugins.AddClass("com.pexasdk.PexaSDKPlug");
        engine.Plugins().SetBackend(&plugins);
        PexaSDK::PexaSDKManager::InitSDK();
    }

    ScriptedPlugins plugins;
    Engine engine;
    ADComponent ad;
};

bool IsZeroText(const std::string& text) {
    size_t digits = text.starts_with('-') ? 1 : 0;
    return text.size() > digits && text.find_first_not_of('0', digits) == std::string::npos;
}

// Read without the game's code: a JSON object whose "code" is the number 0 or a text of
// zeros (a minus allowed before them).
bool PaysReward(const std::string& text) {
    std::optional<Json> answer = ParseJson(text);
    if (!answer || !answer->is_object() || !answer->contains("code")) {
        return false;
    }
    const Json& code = (*answer)["code"];
    if (code.is_number_integer()) {
        return code.get<int64_t>() == 0;
    }
    return code.is_string() && IsZeroText(code.get<std::string>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    static AdBridge bridge;
    std::string text(Fuzz::AsText(data, size));
    std::vector<int> codes;
    bridge.ad.PlayVideo(ADResultCallbacks([&](const ADResult& r) { codes.push_back(r.Code); }));
    for (int copy = 0; copy < 2; ++copy) {
        bridge.plugins.Send({{"PexaSDKManager", "onVideoRewardedCallback", text}, copy});
    }
    bridge.engine.RunFrames(2, 1.0f / 60);

    FUZZ_CHECK(codes.size() == 1);
    FUZZ_CHECK((codes[0] == 0) == PaysReward(text));
    bridge.plugins.ClearCalls();
    return 0;
}
