/*
 * Drives a SceneManager through a real Engine, frame by frame, over scene files written to a
 * temporary folder for the running test. The fixture turns four kinds of scene event into text
 * lines with frame, kind, asset and user data, so a test can compare a whole history with one
 * vector. A request changes the manager's state at once, RunFrames carries the work on, and the
 * event reaches the subscribers on a later frame. The tests therefore pin both the state between
 * frames and the exact frame of delivery. The last test builds its own engine, because it must
 * destroy the manager early.
 */
#include "platform/framework/SceneManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Presets.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/SceneEvents.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

// Seconds of game time per frame; the duration check multiplies it by the number of frames a load
// took.
constexpr float Frame = 0.1f;

// A level whose END carries the level's number as a preset.
std::string LevelText(int level) {
    // The text goes through Format, so doubled braces come out as single ones and {0} becomes the
    // level. LevelText(2) names the scene "Level2" and gives END the preset 2. The roots are END
    // and Hidden, as Boss1 is a child; the root count checked further down rests on that.
    return Format(R"({{"format": "zandrel-scene", "version": 1, "name": "Level{0}", "objects": [
        {{"name": "END", "components": {{"presets": {{"level": {0}}}}},
         "children": [{{"name": "Boss1"}}]}},
        {{"name": "Hidden", "active": false}}]}})",
                  level);
}

std::string Asset(const char* name) {
    return AssetUtility::GetSceneAsset(name);
}

int UserNumber(const std::any& userData) {
    // Given a pointer, any_cast returns null instead of throwing when the value is empty or of
    // another type. A request made without user data therefore shows up as -1 in the event lines.
    const int* number = std::any_cast<int>(&userData);
    return number ? *number : -1;
}

// Every scene event as "<frame> <what> <asset> <user data>", in delivery order.
class SceneManagerTest : public ::testing::Test {
protected:
    static fs::path FreshAssetsDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        fs::path dir = fs::temp_directory_path() /
                       ("zandrel-scenes-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "GameMain" / "Scenes");
        return dir;
    }

    void SetUp() override {
        Write("Level1", LevelText(1));
        Write("Level2", LevelText(2));
        // The JSON is well formed, but the position has two numbers instead of three. The mistake
        // sits in a child, so a test can also check that the parent END is not left behind.
        Write("Bad", R"({"format": "zandrel-scene", "version": 1, "objects": [
            {"name": "END", "children": [{"name": "Boss1", "position": [0, 0]}]}]})");
        Subscribe<LoadSceneSuccessEventArgs>("load");
        Subscribe<LoadSceneFailureEventArgs>("load failed");
        Subscribe<UnloadSceneSuccessEventArgs>("unload");
        Subscribe<UnloadSceneFailureEventArgs>("unload failed");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Write(const char* name, const std::string& text) {
        std::ofstream(m_dir / "GameMain" / "Scenes" / (std::string(name) + ".scene")) << text;
    }

    template <typename T>
    void Subscribe(std::string what) {
        m_engine.Events().Subscribe(T::EventId(), [this, what](void*, const GameEventArgs& e) {
            // The cast holds because the handler is subscribed under T's own event id.
            const auto& args = static_cast<const T&>(e);
            // The frame count is read while the event is delivered, so the line shows the delivery
            // frame and not the frame of the request.
            m_events.push_back(Format("{0} {1} {2} {3}", m_engine.GetTime().FrameCount, what,
                                      args.SceneAssetName, UserNumber(args.UserData)));
            // Decided at compile time for each event type, so one template serves events with and
            // without an error text or a duration.
            if constexpr (requires { args.ErrorMessage; }) {
                m_errors.push_back(args.ErrorMessage);
            }
            if constexpr (requires { args.Duration; }) {
                m_durations.push_back(args.Duration);
            }
        });
    }

    // Three frames are enough for a load of one frame: it ends within the first two and its event
    // goes out on the third. Only the events are cleared, and the frame count stays advanced by
    // three.
    void LoadNow(const char* name) {
        m_manager.LoadScene(Asset(name));
        m_engine.RunFrames(3, Frame);
        m_events.clear();
    }

    // Declared first, so it is capturing before the engine is built and until after the engine is
    // destroyed.
    TestSupport::LogCapture m_log;
    // Members are built in this order: the folder must exist before the resource root that takes
    // it, and the engine and resources before the manager that refers to both.
    fs::path m_dir = FreshAssetsDir();
    Engine m_engine;
    ResourceRoot m_resources{m_dir};
    SceneManager m_manager{m_engine, m_resources};
    std::vector<std::string> m_events;
    std::vector<std::string> m_errors;
    std::vector<float> m_durations;
};

TEST_F(SceneManagerTest, LoadEndsOnALaterFrameWithTheSceneActive) {
    Scene* menu = m_engine.ActiveScene();
    // With the engine at frame 0, the load ends during frame 1 and the event is delivered on frame
    // 2. The arguments after the asset are the priority, 0, and the user data, 7.
    m_manager.LoadScene(Asset("Level1"), 0, 7);
    EXPECT_TRUE(m_manager.SceneIsLoading(Asset("Level1")));
    EXPECT_FALSE(m_manager.SceneIsLoaded(Asset("Level1")));
    Scene* activeWhenDelivered = nullptr;
    // Records which scene is active at the moment of delivery, so a switch made only after the
    // event would be caught.
    m_engine.Events().Subscribe(
        LoadSceneSuccessEventArgs::EventId(),
        [&](void*, const GameEventArgs&) { activeWhenDelivered = m_engine.ActiveScene(); });

    m_engine.RunFrames(2, Frame);
    EXPECT_TRUE(m_events.empty()) << "the event is delivered the frame after the load ends";
    EXPECT_TRUE(m_manager.SceneIsLoaded(Asset("Level1")));
    EXPECT_FALSE(m_manager.SceneIsLoading(Asset("Level1")));
    m_engine.RunFrames(1, Frame);

    EXPECT_EQ(m_events, (std::vector<std::string>{"2 load " + Asset("Level1") + " 7"}));
    ASSERT_NE(activeWhenDelivered, nullptr);
    EXPECT_EQ(activeWhenDelivered->Name(), "Level1");
    EXPECT_NE(activeWhenDelivered, menu);
    // The request counts from the frame about to run, so it took two frames of time.
    ASSERT_EQ(m_durations.size(), 1u);
    EXPECT_NEAR(m_durations[0], 2 * Frame, 1e-4);
    GameObject* end = m_engine.FindActiveObject("END");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetScene(), activeWhenDelivered);
    EXPECT_NE(m_engine.FindActiveObject("Boss1"), nullptr);
    // Hidden is loaded as an inactive object, and this search looks at active ones.
    EXPECT_EQ(m_engine.FindActiveObject("Hidden"), nullptr);
    EXPECT_EQ(m_manager.GetLoadedSceneAssetNames(), (std::vector<std::string>{Asset("Level1")}));
}

TEST_F(SceneManagerTest, MissingOrBadFilesFailWithoutLeavingAnything) {
    struct Case {
        const char* name;
        std::string error;
    };
    // The first case expects the path on disk that was looked for, the second the path of the
    // object inside the scene and the field at fault.
    const Case cases[] = {
        {"Missing", (m_dir / "GameMain" / "Scenes" / "Missing.scene").string()},
        {"Bad", Asset("Bad") + ": END/Boss1: \"position\" must be an array of 3 numbers"},
    };
    for (const Case& c : cases) {
        m_events.clear();
        m_errors.clear();
        m_manager.LoadScene(Asset(c.name), 0, 3);
        m_engine.RunFrames(3, Frame);
        ASSERT_EQ(m_events.size(), 1u) << c.name;
        // Both cases run on one engine, so their frame numbers differ; the search leaves the
        // number out.
        EXPECT_NE(m_events[0].find("load failed " + Asset(c.name) + " 3"), std::string::npos);
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_NE(m_errors[0].find(c.error), std::string::npos) << m_errors[0];
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, c.error)) << c.name;
        EXPECT_FALSE(m_manager.SceneIsLoaded(Asset(c.name)));
        EXPECT_FALSE(m_manager.SceneIsLoading(Asset(c.name)));
        EXPECT_EQ(m_engine.GetSceneByName(c.name), nullptr);
    }
    EXPECT_EQ(m_engine.FindActiveObject("END"), nullptr);
    EXPECT_TRUE(m_manager.GetLoadedSceneAssetNames().empty());
}

TEST_F(SceneManagerTest, LoadingALoadingOrLoadedSceneFails) {
    m_manager.LoadScene(Asset("Level1"));
    // Refused while the first request is pending. The refusal needs no loading work, so its event
    // arrives on frame 0, ahead of the first request's success on frame 2.
    m_manager.LoadScene(Asset("Level1"), 0, 1);
    m_engine.RunFrames(3, Frame);
    m_manager.LoadScene(Asset("Level1"), 0, 2);
    m_engine.RunFrames(1, Frame);

    const std::string level1 = Asset("Level1");
    EXPECT_EQ(m_events, (std::vector<std::string>{"0 load failed " + level1 + " 1",
                                                  "2 load " + level1 + " -1",
                                                  "3 load failed " + level1 + " 2"}));
    EXPECT_EQ(m_errors, (std::vector<std::string>{"Scene '" + level1 + "' is being loaded.",
                                                  "Scene '" + level1 + "' is already loaded."}));
    EXPECT_EQ(m_engine.ActiveScene()->RootObjects().size(), 2u) << "loaded once";
}

TEST_F(SceneManagerTest, UnloadDestroysTheObjectsAndReports) {
    LoadNow("Level1");
    m_manager.UnloadScene(Asset("Level1"), 5);
    EXPECT_TRUE(m_manager.SceneIsUnloading(Asset("Level1")));
    // A scene being unloaded still counts as loaded until its unload ends, so both states hold
    // together here.
    EXPECT_TRUE(m_manager.SceneIsLoaded(Asset("Level1")));
    m_manager.UnloadScene(Asset("Level1"), 6);
    m_engine.RunFrames(3, Frame);

    const std::string level1 = Asset("Level1");
    // LoadNow used up frames 0 to 2. The refused second request is reported on frame 3, and the
    // accepted one on frame 5, two frames after it was made.
    EXPECT_EQ(m_events, (std::vector<std::string>{"3 unload failed " + level1 + " 6",
                                                  "5 unload " + level1 + " 5"}));
    EXPECT_EQ(m_errors, (std::vector<std::string>{"Scene '" + level1 + "' is being unloaded."}));
    EXPECT_EQ(m_engine.FindActiveObject("END"), nullptr);
    EXPECT_EQ(m_engine.GetSceneByName("Level1"), nullptr);
    EXPECT_FALSE(m_manager.SceneIsLoaded(level1));
    EXPECT_FALSE(m_manager.SceneIsUnloading(level1));
    EXPECT_TRUE(m_manager.GetLoadedSceneAssetNames().empty());
}

TEST_F(SceneManagerTest, UnloadingASceneNotLoadedFails) {
    m_manager.UnloadScene(Asset("Level1"), 1);
    m_manager.LoadScene(Asset("Level2"));
    // An unload asked for during a load is refused and does not cancel the load, which is why
    // Level2 ends up loaded below.
    m_manager.UnloadScene(Asset("Level2"), 2);
    m_engine.RunFrames(3, Frame);
    EXPECT_EQ(m_errors,
              (std::vector<std::string>{"Scene '" + Asset("Level1") + "' is not loaded.",
                                        "Scene '" + Asset("Level2") + "' is being loaded."}));
    EXPECT_TRUE(m_manager.SceneIsLoaded(Asset("Level2")));
}

// The next-level switch: the finished level unloads while the next one loads, and either may
// end first.
TEST_F(SceneManagerTest, LoadAndUnloadEndInTheOrderTheirFramesGive) {
    struct Case {
        int loadFrames;
        int unloadFrames;
        // Frames after the requests each event is delivered on.
        int unloadDelivered;
        int loadDelivered;
    };
    const std::string level1 = Asset("Level1");
    const std::string level2 = Asset("Level2");
    // Work of n frames is delivered n + 1 frames after the request: 1 gives 2 and 3 gives 4. The
    // second case swaps the two counts, so the events change places.
    const Case cases[] = {{3, 1, 2, 4}, {1, 3, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadFrames);
        LoadNow("Level1");
        m_manager.LoadFrames = c.loadFrames;
        m_manager.UnloadFrames = c.unloadFrames;
        // Later passes start at a higher frame, so the expected frames are offsets from this one.
        const int start = m_engine.GetTime().FrameCount;
        m_manager.UnloadScene(level1, 1);
        m_manager.LoadScene(level2, 0, 2);
        m_engine.RunFrames(5, Frame);

        const std::string unload = Format("{0} unload {1} 1", start + c.unloadDelivered, level1);
        const std::string load = Format("{0} load {1} 2", start + c.loadDelivered, level2);
        const std::vector<std::string> expected = c.unloadDelivered < c.loadDelivered
                                                      ? std::vector<std::string>{unload, load}
                                                      : std::vector<std::string>{load, unload};
        EXPECT_EQ(m_events, expected);
        GameObject* end = m_engine.FindActiveObject("END");
        ASSERT_NE(end, nullptr);
        // Both levels have an END, so the preset value 2 is what proves that the one found belongs
        // to Level2.
        EXPECT_EQ(end->GetComponent<Presets>()->GetFloat("level"), 2);
        EXPECT_EQ(m_engine.ActiveScene()->Name(), "Level2");
        EXPECT_EQ(m_manager.GetLoadedSceneAssetNames(), (std::vector<std::string>{level2}));

        // Brings the engine back to no loaded level and the counts to 1, which LoadNow of the next
        // pass relies on.
        m_manager.LoadFrames = m_manager.UnloadFrames = 1;
        m_manager.UnloadScene(level2);
        m_engine.RunFrames(3, Frame);
        m_events.clear();
    }
}

TEST_F(SceneManagerTest, LoadsEndingTogetherGoByPriority) {
    m_manager.LoadScene(Asset("Level1"), 0, 1);
    // Both loads end on the same frame. The later request has the higher priority, so it is
    // finished and reported first, which leaves Level1 as the last loaded and thus the active
    // scene.
    m_manager.LoadScene(Asset("Level2"), 5, 2);
    m_engine.RunFrames(3, Frame);
    EXPECT_EQ(m_events, (std::vector<std::string>{"2 load " + Asset("Level2") + " 2",
                                                  "2 load " + Asset("Level1") + " 1"}));
    EXPECT_EQ(m_engine.ActiveScene()->Name(), "Level1") << "the last one loaded is active";
    EXPECT_EQ(m_manager.GetLoadedSceneAssetNames(),
              (std::vector<std::string>{Asset("Level2"), Asset("Level1")}));
}

TEST_F(SceneManagerTest, FramesBelowOneCountAsOne) {
    // Zero must behave like 1: still loading after one frame, loaded after two.
    m_manager.LoadFrames = 0;
    m_manager.LoadScene(Asset("Level1"));
    m_engine.RunFrames(1, Frame);
    EXPECT_TRUE(m_manager.SceneIsLoading(Asset("Level1")));
    m_engine.RunFrames(1, Frame);
    EXPECT_TRUE(m_manager.SceneIsLoaded(Asset("Level1")));
}

TEST(SceneManagerLifetimeTest, PendingWorkStopsWithTheManager) {
    Engine engine;
    // The folder need not exist, as the manager is gone before the first frame runs.
    ResourceRoot resources(fs::temp_directory_path() / "zandrel-no-such-assets");
    auto manager = std::make_unique<SceneManager>(engine, resources);
    manager->LoadScene(Asset("Level1"));
    manager.reset();
    // Checked before any frame runs, so the object must vanish with the manager and not at the end
    // of a later frame.
    EXPECT_EQ(engine.FindActiveObject("Scene Manager"), nullptr);
    engine.RunFrames(3, Frame);
    EXPECT_EQ(engine.Events().PendingCount(), 0u);
}

}  // namespace
}  // namespace Zandrel
