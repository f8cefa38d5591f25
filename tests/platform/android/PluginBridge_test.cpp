/*
 * Tests the bridge between the engine and Android plug-ins in both directions, with
 * ScriptedPlugins standing in for the device. Outgoing calls go through FindClass and CallStatic
 * to the backend, which records them with their argument types. Incoming messages are queued by
 * Post and handed out by the next Engine::Tick to the receivers on the object they name. What
 * cannot be delivered is dropped with a warning, and a missing backend makes calls fail without
 * stopping the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/android/IPluginReceiver.h"
#include "platform/android/PluginBridge.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// Writes down the messages of its one method, "onAnswer".
class AnswerReceiver : public Behaviour, public IPluginReceiver {
public:
    // The result tells the bridge whether the method is known here. If no receiver on the object
    // accepts it, the bridge warns that there is no such method.
    bool OnPluginMessage(std::string_view methodName, const std::string& text) override {
        if (methodName != "onAnswer") {
            return false;
        }
        Texts.push_back(text);
        return true;
    }

    std::vector<std::string> Texts;
};

class PluginBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugins.AddClass("com.example.Plug");
        engine.Plugins().SetBackend(&plugins);
        receiver = engine.CreateGameObject("Receiver")->AddComponent<AnswerReceiver>();
    }

    static PluginMessage Message(std::string text, std::string method = "onAnswer") {
        return {"Receiver", std::move(method), std::move(text)};
    }

    void Frame() { engine.Tick(1.0f / 60); }

    // Declared before the engine and so destroyed after it, which keeps the backend alive for as
    // long as the bridge may use it.
    ScriptedPlugins plugins;
    Engine engine;
    AnswerReceiver* receiver = nullptr;
};

TEST_F(PluginBridgeTest, CallsReachTheClassByNameWithTheirTypedArguments) {
    std::optional<PluginClass> plug = engine.Plugins().FindClass("com.example.Plug");
    ASSERT_TRUE(plug.has_value());
    // The C++ type of an argument decides the type on the plug-in's side: int64_t becomes long and
    // int32_t becomes int. A plain 50 would therefore be passed as an int.
    EXPECT_TRUE(plug->CallStatic("Vibrator", int64_t{50}, int32_t{-1}));
    EXPECT_TRUE(plug->CallStatic("Pattern", std::vector<int64_t>{5, 1}, std::string("x")));

    ASSERT_EQ(plugins.Calls().size(), 2u);
    EXPECT_EQ(plugins.Calls()[0].Describe(), "com.example.Plug.Vibrator(long 50, int -1)");
    EXPECT_EQ(plugins.Calls()[1].Describe(),
              "com.example.Plug.Pattern(long[] {5, 1}, string \"x\")");
}

TEST_F(PluginBridgeTest, AClassTheBackendLacksIsNotFoundAndItsCallsFailWithAWarning) {
    EXPECT_FALSE(engine.Plugins().FindClass("com.example.Missing").has_value());
    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.Plugins().CallStatic({"com.example.Missing", "run", {int32_t{1}}}));
    // The warning spells out the whole call with its arguments, which is all there is to go by,
    // since the backend never sees it.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.example.Missing.run(int 1)"));
    EXPECT_TRUE(plugins.Calls().empty());
}

TEST_F(PluginBridgeTest, WithoutABackendThereAreNoPlugins) {
    // Null is a valid backend and replaces the one from SetUp; lookups then find nothing and calls
    // return false.
    engine.Plugins().SetBackend(nullptr);
    EXPECT_FALSE(engine.Plugins().FindClass("com.example.Plug").has_value());
    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.Plugins().CallStatic({"com.example.Plug", "run", {}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "there are no plug-ins"));
}

TEST_F(PluginBridgeTest, AMessageReachesItsObjectAtTheNextFrameInPostingOrder) {
    engine.Plugins().Post(Message("first"));
    engine.Plugins().Post(Message("second"));
    // Post only queues. Nothing may reach the receiver before a frame runs.
    EXPECT_TRUE(receiver->Texts.empty());
    Frame();
    EXPECT_EQ(receiver->Texts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PluginBridgeTest, AMessagePostedFromAnotherThreadIsHandedOutOnTheFrameLoop) {
    std::thread device([this] { engine.Plugins().Post(Message("from the device")); });
    // Joining first makes sure the message is in the queue, so the empty list shows that it is
    // waiting and not merely late.
    device.join();
    EXPECT_TRUE(receiver->Texts.empty());
    Frame();
    EXPECT_EQ(receiver->Texts, std::vector<std::string>{"from the device"});
}

TEST_F(PluginBridgeTest, AMessagePostedWhileMessagesAreHandedOutWaitsAFrame) {
    auto* echo = receiver->gameObject()->AddComponent<AnswerReceiver>();
    struct Echo : Behaviour, IPluginReceiver {
        PluginBridge* bridge = nullptr;
        bool OnPluginMessage(std::string_view methodName, const std::string&) override {
            if (methodName == "onAnswer") {
                bridge->Post(Message("echo", "onEcho"));
            }
            // Accepting "onEcho" without posting again ends the chain after one echo; answering it
            // too would put a new message in the queue every frame.
            return methodName == "onAnswer" || methodName == "onEcho";
        }
    };
    auto* poster = receiver->gameObject()->AddComponent<Echo>();
    poster->bridge = &engine.Plugins();
    engine.Plugins().Post(Message("ping"));
    Frame();
    // The first receiver on the object accepted the message as well, so a message goes on to the
    // others after one has taken it.
    EXPECT_EQ(echo->Texts, std::vector<std::string>{"ping"});
    TestSupport::LogCapture log;
    Frame();
    EXPECT_EQ(echo->Texts, std::vector<std::string>{"ping"});
    // Only the poster knows "onEcho". One receiver accepting it is enough to avoid the warning,
    // even though the two others refuse.
    EXPECT_TRUE(log.Lines().empty()) << "the echo found its method";
}

struct DroppedCase {
    const char* name;
    PluginMessage message;
    bool receiverActive;
    const char* warning;
};

// Gives GoogleTest a readable name for the case; without it a failure would print the struct as
// raw bytes.
void PrintTo(const DroppedCase& c, std::ostream* out) {
    *out << c.name;
}

class PluginBridgeDroppedTest : public PluginBridgeTest,
                                public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(PluginBridgeDroppedTest, IsDroppedWithAWarningNamingWhy) {
    const DroppedCase& c = GetParam();
    receiver->gameObject()->SetActive(c.receiverActive);
    engine.Plugins().Post(c.message);
    // Capturing starts after Post, so the warning has to come from handing the message out, not
    // from queueing it.
    TestSupport::LogCapture log;
    Frame();
    EXPECT_TRUE(receiver->Texts.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Lines().size();
}

// An inactive object is treated like a missing one and gives the same warning, while an unknown
// method on an active object gets its own.
INSTANTIATE_TEST_SUITE_P(Messages, PluginBridgeDroppedTest,
                         ::testing::Values(DroppedCase{"NoObjectOfThatName",
                                                       {"Nobody", "onAnswer", "x"},
                                                       true,
                                                       "no active object named 'Nobody'"},
                                           DroppedCase{"AnInactiveObject",
                                                       {"Receiver", "onAnswer", "x"},
                                                       false,
                                                       "no active object named 'Receiver'"},
                                           DroppedCase{"AMethodItLacks",
                                                       {"Receiver", "onOther", "x"},
                                                       true,
                                                       "'Receiver' has no such method"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The backend's destructor has to clear the bridge's pointer to it. The bridge is left with none
// and does not fall back to the backend set in SetUp.
TEST_F(PluginBridgeTest, ABackendThatGoesFirstTakesItselfOut) {
    {
        ScriptedPlugins shortLived;
        shortLived.AddClass("com.example.Short");
        engine.Plugins().SetBackend(&shortLived);
        EXPECT_TRUE(engine.Plugins().FindClass("com.example.Short").has_value());
    }
    EXPECT_EQ(engine.Plugins().Backend(), nullptr);
    EXPECT_FALSE(engine.Plugins().FindClass("com.example.Short").has_value());
}

}  // namespace
}  // namespace Zandrel
