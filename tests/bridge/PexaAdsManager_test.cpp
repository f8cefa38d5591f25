/*
 * Checks the vendor ad bridge in both directions. Outgoing operations must become argument-free
 * calls on the plug-in class, and an incoming video answer must reach the subscribers as the text
 * of its code. Answers come either through the scripted plug-in, which needs a frame to deliver
 * them, or by calling onVideoRewardedCallback directly, which does not. The remaining tests cover
 * removing subscribers, starting the SDK twice, and starting it without the vendor's class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/AdBridgeFixture.h"
#include "bridge/PexaAdsManager.h"
#include "bridge/PexaSDKManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using PexaSDK::PexaAdsManager;
using PexaSDK::PexaSDKManager;

class PexaAdsManagerTest : public TestSupport::AdBridgeFixture {
protected:
    // Valid only after SetUp, which starts the SDK and asserts that Instance is set.
    PexaAdsManager& Bridge() { return *PexaAdsManager::Instance; }
};

struct CallCase {
    const char* name;
    // Takes the bridge as const, so only const operations can be listed in the table.
    std::function<void(const PexaAdsManager&)> call;
    const char* method;
};

void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.name;
}

class PexaAdsManagerCallTest : public PexaAdsManagerTest,
                               public ::testing::WithParamInterface<CallCase> {};

TEST_P(PexaAdsManagerCallTest, CallsThePlugInMethodWithoutArguments) {
    GetParam().call(Bridge());
    PluginCall expected{"com.pexasdk.PexaSDKPlug", GetParam().method, {}};
    // Compares the complete call list, so an operation that made an extra call would fail too.
    EXPECT_EQ(plugins.Calls(), std::vector<PluginCall>{expected});
}

// The plug-in names do not always mirror the C++ ones: ShowBanner calls showNativeBanner, and
// ShowInter calls showNativeInter. ShowBanner is wrapped in a lambda because it takes a position;
// the 2 given here must not turn up among the arguments.
INSTANTIATE_TEST_SUITE_P(
    Operations, PexaAdsManagerCallTest,
    ::testing::Values(
        CallCase{"AgreeAgreement", &PexaAdsManager::AgreeAgreement, "agreeAgreement"},
        CallCase{"NotAgreeAgreement", &PexaAdsManager::NotAgreeAgreement, "notAgreeAgreement"},
        CallCase{"JumpToUserAgreementView", &PexaAdsManager::JumpToUserAgreementView,
                 "jumpToUserAgreementView"},
        CallCase{"JumpToPrivacyPolicyView", &PexaAdsManager::JumpToPrivacyPolicyView,
                 "jumpToPrivacyPolicyView"},
        CallCase{"JumpLeisureSubject", &PexaAdsManager::JumpLeisureSubject, "jumpLeisureSubject"},
        CallCase{"ShowBannerPassesNoPosition",
                 [](const PexaAdsManager& bridge) { bridge.ShowBanner(2); }, "showNativeBanner"},
        CallCase{"HideBanner", &PexaAdsManager::HideBanner, "hideBanner"},
        CallCase{"ShowInter", &PexaAdsManager::ShowInter, "showNativeInter"},
        CallCase{"ShowVideo", &PexaAdsManager::ShowVideo, "showVideo"}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer's text, the code text the subscribers get (empty: unreadable), and the warning
// that says why an unreadable one pays nothing.
struct AnswerCase {
    const char* name;
    std::string text;
    std::string code;
    // A piece of the expected warning, or null when the code is readable and no warning may
    // appear.
    const char* warning;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class PexaAdsManagerAnswerTest : public PexaAdsManagerTest,
                                 public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PexaAdsManagerAnswerTest, HandsTheCodeTextToTheSubscribers) {
    const AnswerCase& c = GetParam();
    std::vector<std::string> codes;
    // Holds a reference to the local `codes`, so no answer may be delivered once the test body has
    // ended.
    Bridge().AddVideoPlayOver([&](const std::string& code) { codes.push_back(code); });
    TestSupport::LogCapture log;
    plugins.Send(VideoAnswer(c.text));
    RunFrames(1);

    // An unreadable answer still calls the subscriber once, with an empty text, so a waiting
    // request learns that its answer has come.
    EXPECT_EQ(codes, std::vector<std::string>{c.code});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "获取安卓回调数据: " + c.text));
    // Both Info lines are expected for unreadable answers too; the code part is then empty.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "广告回调Code: " + c.code));
    std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
    if (c.warning) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
        // The message is evaluated only when the check fails, which means there is a warnings[0]
        // to print.
        EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
}

// The bridge passes the code on as text without judging it: 1.5 arrives as "1.5", and refusing
// fractions is left to the receiver. There are two kinds of failure. An object whose code is
// absent, null or empty is "callback data invalid"; anything that does not parse to an object is
// "not a JSON object", including an array that contains a proper answer and a text whose closing
// brace is cut off.
INSTANTIATE_TEST_SUITE_P(
    Answers, PexaAdsManagerAnswerTest,
    ::testing::Values(AnswerCase{"ANumber", R"({"code":0})", "0", nullptr},
                      AnswerCase{"AText", R"({"code":"3"})", "3", nullptr},
                      AnswerCase{"WithOtherMembers", R"({"msg":"ok","code":-2})", "-2", nullptr},
                      AnswerCase{"AFraction", R"({"code":1.5})", "1.5", nullptr},
                      AnswerCase{"NoCode", R"({"msg":"x"})", "", "callback data invalid"},
                      AnswerCase{"ANullCode", R"({"code":null})", "", "callback data invalid"},
                      AnswerCase{"AnEmptyCode", R"({"code":""})", "", "callback data invalid"},
                      AnswerCase{"AnArray", R"([{"code":0}])", "", "not a JSON object"},
                      AnswerCase{"NotJson", "code=0", "", "not a JSON object"},
                      AnswerCase{"Cut", R"({"code":0)", "", "not a JSON object"},
                      AnswerCase{"Nothing", "", "", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// No subscriber is added here, so the answer is logged and goes no further.
TEST_F(PexaAdsManagerTest, AnAnswerWhileNobodyWaitsIsDropped) {
    TestSupport::LogCapture log;
    plugins.Send(VideoAnswer(R"({"code":0})"));
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no video request was waiting"));
}

TEST_F(PexaAdsManagerTest, ARemovedSubscriberIsNotCalledAgain) {
    std::vector<std::string> calls;
    // The returned id is the only handle for removing a subscriber, so it has to be kept.
    int first = Bridge().AddVideoPlayOver([&](const std::string&) { calls.push_back("first"); });
    Bridge().AddVideoPlayOver([&](const std::string&) { calls.push_back("second"); });
    Bridge().RemoveVideoPlayOver(first);
    Bridge().onVideoRewardedCallback(R"({"code":0})");
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(PexaAdsManagerTest, ASubscriberRemovedByAnEarlierOneIsNotCalled) {
    std::vector<std::string> calls;
    // Captured by reference, because the first subscriber is added before the second one's id
    // exists. The id is filled in before the answer is sent.
    int second = 0;
    Bridge().AddVideoPlayOver([&](const std::string&) {
        calls.push_back("first");
        Bridge().RemoveVideoPlayOver(second);
    });
    second = Bridge().AddVideoPlayOver([&](const std::string&) { calls.push_back("second"); });
    // Both are subscribed when the dispatch starts. The bridge must therefore notice removals
    // while it is going through its subscribers, and not just call everyone who was there at the
    // beginning.
    Bridge().onVideoRewardedCallback(R"({"code":0})");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(PexaAdsManagerTest, InitSdkTwiceKeepsOneReceivingObjectWithOneBridge) {
    // The second start; the fixture's SetUp has already made the first.
    PexaSDKManager::InitSDK();
    // The plug-in's answers are addressed to an object of this name, so a second receiver or a
    // second bridge on it could handle one answer twice.
    GameObject* receiver = engine.FindActiveObject("PexaSDKManager");
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->GetComponents<PexaAdsManager>().size(), 1u);
    EXPECT_EQ(receiver->GetScene(), engine.DontDestroyOnLoadScene());
    EXPECT_EQ(engine.DontDestroyOnLoadScene()->RootObjects().size(), 1u);
}

TEST(PexaAdsManagerWithoutPlugInTest, SaysSoAtStartAndMakesNoCalls) {
    ScriptedPlugins plugins;  // without the vendor's class
    Engine engine;
    engine.Plugins().SetBackend(&plugins);
    // Has to exist before InitSDK, since the error is logged during the start and not at the first
    // call.
    TestSupport::LogCapture log;
    PexaSDKManager::InitSDK();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"初始化安卓对象[com.pexasdk.PexaSDKPlug]失败"});
    // Instance is set even though the class is missing, so callers can still use the bridge; the
    // call ends in a warning.
    PexaAdsManager::Instance->ShowVideo();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.pexasdk.PexaSDKPlug.showVideo not made"));
    EXPECT_TRUE(plugins.Calls().empty());
}

}  // namespace
}  // namespace Zandrel
