/*
 * Checks that scripted plugin answers reach a receiver in the frame they were scripted for. The
 * fixture makes a ScriptedPlugins the engine's plugin backend and puts a FrameRecorder on the
 * object named Manager, the target that After writes into its answers. A test queues or sends
 * answers, runs frames, and then compares the recorder's pairs of frame number and text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/IPluginReceiver.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

// Writes down, for every frame, the texts that reached it.
class FrameRecorder : public Behaviour, public IPluginReceiver {
public:
    bool OnPluginMessage(std::string_view, const std::string& text) override {
        Seen.push_back({gameObject()->GetEngine().GetTime().FrameCount, text});
        return true;
    }

    std::vector<std::pair<int, std::string>> Seen;
};

class ScriptedPluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugins.AddClass("com.example.Ads");
        engine.Plugins().SetBackend(&plugins);
        recorder = engine.CreateGameObject("Manager")->AddComponent<FrameRecorder>();
    }

    static ScriptedPlugins::Answer After(int frames, std::string text) {
        return {{"Manager", "onDone", std::move(text)}, frames};
    }

    void Call(const std::string& method) {
        engine.Plugins().FindClass("com.example.Ads")->CallStatic(method);
    }

    // Declared before engine, which is handed its address: members are destroyed in reverse order,
    // so the backend outlives the engine.
    ScriptedPlugins plugins;
    Engine engine;
    FrameRecorder* recorder = nullptr;
};

TEST_F(ScriptedPluginsTest, AnswersTheScriptedCallLateTwiceOrNever) {
    plugins.AnswerNextCall("com.example.Ads", "show", {After(0, "soon"), After(3, "late")});
    // An unscripted method is recorded as a call but leaves the script for "show" waiting, hence
    // index 1 below.
    Call("other");
    Call("show");
    Call("show");  // its script was used up: no answer
    engine.RunFrames(6, 1.0f / 60);

    using Seen = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(recorder->Seen, (Seen{{0, "soon"}, {3, "late"}}));
    ASSERT_EQ(plugins.Calls().size(), 3u);
    EXPECT_EQ(plugins.Calls()[1], (PluginCall{"com.example.Ads", "show", {}}));
}

TEST_F(ScriptedPluginsTest, SendsAMessageUnasked) {
    engine.RunFrames(2, 1.0f / 60);
    plugins.Send(After(1, "{not json"));
    engine.RunFrames(3, 1.0f / 60);
    using Seen = std::vector<std::pair<int, std::string>>;
    // Frames 0 and 1 have already run, so the next is 2 and a delay of 1 gives 3.
    EXPECT_EQ(recorder->Seen, (Seen{{3, "{not json"}}));
}

TEST_F(ScriptedPluginsTest, RefusesCallsOfClassesItWasNotGiven) {
    EXPECT_FALSE(plugins.CallStatic({"com.example.Other", "show", {}}));
    EXPECT_TRUE(plugins.Calls().empty());
}

}  // namespace
}  // namespace Zandrel
