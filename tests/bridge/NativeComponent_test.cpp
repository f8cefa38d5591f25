/*
 * Checks which plug-in calls a NativeComponent makes for vibrations and toasts, reading them back
 * from a scripted plug-in instead of a device. Each table entry pairs a request with the one call
 * it must lead to, and the parameterized test runs the request and compares class, method and
 * arguments. Two separate tests cover the log line of one vibration and what happens when the
 * plug-in class is absent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/NativeComponent.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class NativeComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this class the requests are dropped with a warning, as the last test shows.
        plugins.AddClass("com.kavetto.sdk.KvSDK");
        engine.Plugins().SetBackend(&plugins);
    }

    // Declared before the engine, so it is destroyed after the engine that was given a pointer to
    // it.
    ScriptedPlugins plugins;
    Engine engine;
    // Constructed before SetUp installs the backend, so the tests depend on the component not
    // settling on a class lookup in its constructor.
    NativeComponent native{engine.Plugins()};
};

struct DeviceCallCase {
    const char* name;
    // Takes either a lambda or a pointer to a member function; std::function calls the latter on
    // the component it is given.
    std::function<void(NativeComponent&)> request;
    const char* method;
    // The integer widths are part of the expectation: a duration goes out as int64_t, and the
    // number after it as int32_t.
    std::vector<PluginArg> args;
};

void PrintTo(const DeviceCallCase& c, std::ostream* out) {
    *out << c.name;
}

class NativeComponentCallTest : public NativeComponentTest,
                                public ::testing::WithParamInterface<DeviceCallCase> {};

TEST_P(NativeComponentCallTest, CallsThePlugInWithItsArgumentsInOrder) {
    const DeviceCallCase& c = GetParam();
    c.request(native);
    // Exactly one call is allowed, and the ASSERT also guards the indexing below.
    ASSERT_EQ(plugins.Calls().size(), 1u);
    EXPECT_EQ(plugins.Calls()[0], (PluginCall{"com.kavetto.sdk.KvSDK", c.method, c.args}))
        << plugins.Calls()[0].Describe();
}

using Longs = std::vector<int64_t>;

// The second Vibrator argument is -1 unless the caller passes one: Vibrate(40) sends {40, -1}, and
// Vibrate(40, 2) sends {40, 2}. The named vibrations differ only in their duration, so a changed
// duration must be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Requests, NativeComponentCallTest,
    ::testing::Values(DeviceCallCase{"VibrateNormal",
                                     &NativeComponent::VibrateNormal,
                                     "Vibrator",
                                     {int64_t{50}, int32_t{-1}}},
                      DeviceCallCase{"VibrateForGetable",
                                     &NativeComponent::VibrateForGetable,
                                     "Vibrator",
                                     {int64_t{50}, int32_t{-1}}},
                      DeviceCallCase{"VibrateForBag",
                                     &NativeComponent::VibrateForBag,
                                     "Vibrator",
                                     {int64_t{30}, int32_t{-1}}},
                      DeviceCallCase{"VibrateForObstacle",
                                     &NativeComponent::VibrateForObstacle,
                                     "Vibrator",
                                     {int64_t{30}, int32_t{-1}}},
                      DeviceCallCase{"VibrateForMagma",
                                     &NativeComponent::VibrateForMagma,
                                     "Vibrator",
                                     {int64_t{40}, int32_t{-1}}},
                      DeviceCallCase{"VibrateMilliseconds",
                                     [](NativeComponent& n) { n.Vibrate(int64_t{40}); },
                                     "Vibrator",
                                     {int64_t{40}, int32_t{-1}}},
                      DeviceCallCase{"VibrateRepeating",
                                     [](NativeComponent& n) { n.Vibrate(int64_t{40}, 2); },
                                     "Vibrator",
                                     {int64_t{40}, int32_t{2}}},
                      DeviceCallCase{"VibratePattern",
                                     [](NativeComponent& n) {
                                         // The vector type selects the pattern overload. The
                                         // pattern travels as a single list argument, so the call
                                         // has two arguments and not five.
                                         n.Vibrate(Longs{5, 1, 5, 1});
                                     },
                                     "Vibrator",
                                     {Longs{5, 1, 5, 1}, int32_t{-1}}},
                      DeviceCallCase{"ShowToast",
                                     [](NativeComponent& n) { n.ShowToast("x", 1); },
                                     "ShowToast",
                                     {std::string("x"), int32_t{1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeComponentTest, APickUpVibrationIsLogged) {
    TestSupport::LogCapture log;
    native.VibrateForGetable();
    // Compares the whole list, so a second Info message from the same request would fail the test
    // as well.
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"震动：：：："});
}

// Builds its own objects, since the fixture would register the class.
TEST(NativeComponentWithoutPlugInTest, DoesNothingAndSaysSoOnce) {
    ScriptedPlugins plugins;  // without the device class
    Engine engine;
    engine.Plugins().SetBackend(&plugins);
    NativeComponent native(engine.Plugins());
    TestSupport::LogCapture log;
    native.VibrateNormal();
    native.ShowToast("x", 1);
    EXPECT_TRUE(plugins.Calls().empty());
    // Two requests for different plug-in methods give one warning between them, so it is not
    // repeated for each method.
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.kavetto.sdk.KvSDK is missing"));
}

}  // namespace
}  // namespace Zandrel
