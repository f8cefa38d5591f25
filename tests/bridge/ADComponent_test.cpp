/*
 * Drives ad requests through an ADComponent against scripted plug-ins and checks what reaches the
 * caller's close callback. A test scripts the answers, makes a request and then runs engine
 * frames; the answers travel from the plug-in through the vendor bridge to the component and end
 * up in `results`. The order matters: answers are attached to the next showVideo call, and nothing
 * is delivered until a frame runs. The parameterized suite covers how an answer's text becomes a
 * code, and the other tests cover repeated, late, dropped and unanswered requests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridge/ADComponent.h"
#include "bridge/AdBridgeFixture.h"
#include "bridge/PexaAdsManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class ADComponentTest : public TestSupport::AdBridgeFixture {
protected:
    // A video request whose close callback writes its results down.
    void PlayVideo(const void* owner = nullptr) {
        // The callback captures the fixture, so every request made through this helper appends to
        // the same list. `owner` is the key that CancelVideo is later given.
        ad.PlayVideo(ADResultCallbacks([this](const ADResult& r) { results.push_back(r); }), owner);
    }

    // Filters by method name alone, not by class, and keeps the order in which the calls were
    // made.
    std::vector<PluginCall> CallsOf(const std::string& method) const {
        std::vector<PluginCall> found;
        for (const PluginCall& call : plugins.Calls()) {
            if (call.MethodName == method) {
                found.push_back(call);
            }
        }
        return found;
    }

    ADComponent ad;
    std::vector<ADResult> results;
};

// The plug-in's answer and the result code it gives; only 0 pays.
struct CodeCase {
    const char* name;
    std::string answer;
    // Expected ADResult::Code; an answer that holds no readable int gives 1.
    int code;
    bool warns;
};

// googletest finds this by argument-dependent lookup and prints the case's name when a test fails,
// so it has to stay in the struct's own namespace.
void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.name;
}

class ADComponentCodeTest : public ADComponentTest,
                            public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ADComponentCodeTest, AVideoAnswerGivesOneResultWithItsCode) {
    const CodeCase& c = GetParam();
    // The answer is scripted with a delay of 0 frames and still needs one RunFrames step to
    // arrive, which is why `results` is checked both before and after that step.
    AnswerNextVideo({VideoAnswer(c.answer)});
    TestSupport::LogCapture log;
    // The returned 0 says nothing about the outcome: the request made without any bridge in the
    // last test returns 0 as well.
    EXPECT_EQ(ad.PlayVideo(ADResultCallbacks([this](const ADResult& r) { results.push_back(r); })),
              0);
    EXPECT_TRUE(results.empty()) << "answers come on a later frame";
    RunFrames(1);

    // An ASSERT, because the checks below index results[0].
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Code, c.code);
    EXPECT_EQ(results[0].Tag, -1);
    // The NoCode case answers with a msg of "0", and Msg is still empty: the answer's own msg is
    // not handed on.
    EXPECT_EQ(results[0].Msg, "");
    EXPECT_EQ(results[0].Scene, "");
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), c.warns ? 1u : 0u);
}

// Only a plain decimal int counts as a code. Near-zeros such as 0.5, 0.0, "+0" and " 0", and
// values a loose conversion might take for zero such as false, null and {"value":0}, all give 1
// with a warning, so none of them is mistaken for the paying 0. 99999999999 is refused because it
// does not fit in an int. The names go into the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ADComponentCodeTest,
    ::testing::Values(CodeCase{"WatchedToTheEnd", R"({"code":0})", 0, false},
                      CodeCase{"WatchedToTheEndAsText", R"({"code":"0"})", 0, false},
                      CodeCase{"NotWatched", R"({"code":2})", 2, false},
                      CodeCase{"AnotherCodeAsText", R"({"code":"3"})", 3, false},
                      CodeCase{"Negative", R"({"code":-1})", -1, false},
                      CodeCase{"Letters", R"({"code":"abc"})", 1, true},
                      CodeCase{"AFraction", R"({"code":0.5})", 1, true},
                      CodeCase{"ZeroAsAFraction", R"({"code":0.0})", 1, true},
                      CodeCase{"PaddedZero", R"({"code":" 0"})", 1, true},
                      CodeCase{"ZeroWithTextAfter", R"({"code":"0 ok"})", 1, true},
                      CodeCase{"PlusZero", R"({"code":"+0"})", 1, true},
                      CodeCase{"HexZero", R"({"code":"0x0"})", 1, true},
                      CodeCase{"TooLarge", R"({"code":99999999999})", 1, true},
                      CodeCase{"ABool", R"({"code":false})", 1, true},
                      CodeCase{"AnObject", R"({"code":{"value":0}})", 1, true},
                      CodeCase{"NullCode", R"({"code":null})", 1, true},
                      CodeCase{"NoCode", R"({"msg":"0"})", 1, true},
                      CodeCase{"AnArray", R"([0])", 1, true},
                      CodeCase{"AJsonNumberAlone", "0", 1, true},
                      CodeCase{"NotJson", "code=0", 1, true},
                      CodeCase{"BrokenJson", R"({"code":0,})", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ADComponentTest, ASecondAnswerPaysNothingMore) {
    // Both answers belong to one showVideo call. The second comes two frames later, when the
    // request has already been used up, and leads to the log line checked below.
    AnswerNextVideo({VideoAnswer(R"({"code":0})"), VideoAnswer(R"({"code":0})", 2)});
    PlayVideo();
    TestSupport::LogCapture log;
    RunFrames(4);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no video request was waiting"));
}

// Unlike the test above, both answers are due at once, so the request must be used up by the first
// one and not at the end of the frame.
TEST_F(ADComponentTest, TwoAnswersInOneFrameGiveOneResult) {
    AnswerNextVideo({VideoAnswer(R"({"code":0})"), VideoAnswer(R"({"code":0})")});
    PlayVideo();
    RunFrames(2);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ADComponentTest, TwoRequestsBeforeTheAnswerGiveOneResultToTheLatest) {
    std::vector<std::string> reached;
    ad.PlayVideo(ADResultCallbacks([&](const ADResult&) { reached.push_back("first"); }));
    // Scripted between the two requests, so the answer belongs to the second showVideo call. The
    // first callback has been replaced by then and is not called, although both calls did go to
    // the plug-in.
    AnswerNextVideo({VideoAnswer(R"({"code":0})", 1)});
    ad.PlayVideo(ADResultCallbacks([&](const ADResult&) { reached.push_back("second"); }));
    RunFrames(3);
    EXPECT_EQ(reached, std::vector<std::string>{"second"});
    EXPECT_EQ(CallsOf("showVideo").size(), 2u);
}

TEST_F(ADComponentTest, AnAnswerAfterTheOwnerDroppedItsRequestPaysNothing) {
    // Only the address of `form` matters, as the identity of the owner.
    int form = 0;
    AnswerNextVideo({VideoAnswer(R"({"code":0})", 5)});
    PlayVideo(&form);
    RunFrames(2);
    // The answer is due five frames after the request, and only two have run. It still arrives
    // during the next five, finds the request dropped and is logged.
    ad.CancelVideo(&form);
    TestSupport::LogCapture log;
    RunFrames(5);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "a request that was dropped"));
}

TEST_F(ADComponentTest, AnotherOwnerCannotDropTheRequest) {
    int form = 0, otherForm = 0;
    AnswerNextVideo({VideoAnswer(R"({"code":0})", 1)});
    PlayVideo(&form);
    // A cancel takes effect only when its owner matches the one given with the request.
    ad.CancelVideo(&otherForm);
    RunFrames(3);
    EXPECT_EQ(results.size(), 1u);
}

// An answer has to leave the component ready for a new request, with each result carrying its own
// code.
TEST_F(ADComponentTest, ARequestAfterAnAnsweredOneIsAnsweredToo) {
    AnswerNextVideo({VideoAnswer(R"({"code":2})")});
    PlayVideo();
    RunFrames(1);
    AnswerNextVideo({VideoAnswer(R"({"code":0})")});
    PlayVideo();
    RunFrames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Code, 2);
    EXPECT_EQ(results[1].Code, 0);
}

TEST_F(ADComponentTest, AnUnansweredRequestWaitsWithoutEnd) {
    PlayVideo();
    // Ten seconds at 60 frames a second: there is no timeout result, and the call is not repeated.
    RunFrames(600);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(CallsOf("showVideo").size(), 1u);
}

TEST_F(ADComponentTest, InterstitialsAndBannersAreSentAndNeverCallBack) {
    int calledBack = 0;
    auto count = [&](const ADResult&) { ++calledBack; };
    ad.ShowInterstitial(ADResultCallbacks(count, count, count));
    ad.ShowBanner();
    ad.ShowBanner(ADBannerPlace::Top, ADResultCallbacks(count));
    ad.ShowSplash(ADResultCallbacks(count));
    // A video answer nobody asked for, sent to show that it does not reach the callbacks of the
    // other ad kinds either.
    plugins.Send(VideoAnswer(R"({"code":0})"));
    RunFrames(3);

    // Four requests lead to three calls: the splash sends nothing. The empty argument lists show
    // that the banner place is not passed on.
    std::vector<PluginCall> expected = {{"com.pexasdk.PexaSDKPlug", "showNativeInter", {}},
                                        {"com.pexasdk.PexaSDKPlug", "showNativeBanner", {}},
                                        {"com.pexasdk.PexaSDKPlug", "showNativeBanner", {}}};
    EXPECT_EQ(plugins.Calls(), expected);
    EXPECT_EQ(calledBack, 0);
}

TEST_F(ADComponentTest, TheOfferedOperationsOfTheHelperAnswerAsItsFamilyDoes) {
    ad.Init();
    ad.SetIntervalOfInterstitial(30);
    EXPECT_TRUE(ad.IsVideoReady());
    EXPECT_EQ(ad.Helper().Alias(), "Pexa");
    // None of the operations above reaches the plug-in; the video counts as ready without asking
    // it.
    EXPECT_TRUE(plugins.Calls().empty());
}

TEST_F(ADComponentTest, EveryVideoRequestDrawsTwoSerialNumbers) {
    int before = ADHelperBase::GetVideoSeralId();
    PlayVideo();
    // Reading the number also draws one. If `before` is 10, the request takes 11 and 12, and this
    // read gives 13.
    EXPECT_EQ(ADHelperBase::GetVideoSeralId(), before + 3);
    EXPECT_EQ(ADHelperBase::GetVideoSeralId(), before + 4);
}

// Uses no fixture, because AdBridgeFixture would start the bridge.
TEST(ADComponentWithoutBridgeTest, AVideoRequestGoesNowhereWithAWarning) {
    Engine engine;  // no launch: the vendor ad bridge was never started
    // Instance is static, so a bridge left behind by an earlier test in the same process would
    // show up here.
    ASSERT_EQ(PexaSDK::PexaAdsManager::Instance, nullptr);
    ADComponent ad;
    TestSupport::LogCapture log;
    bool calledBack = false;
    EXPECT_EQ(ad.PlayVideo(ADResultCallbacks([&](const ADResult&) { calledBack = true; })), 0);
    engine.RunFrames(3, 1.0f / 60);
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No vendor ad bridge"));
}

}  // namespace
}  // namespace Zandrel
