/*
 * Drives a GameSession inside the test process and checks that a save made during a frame is on
 * disk when the frame ends, and that an unplayable level scene stops the game with one error. The
 * first test reads the settings file through a second store while the session runs. The
 * parameterised test damages a copy of the shipped scene and runs frames until the session reports
 * the error; Start itself still succeeds, since the scene is judged only later.
 */
#include "app/GameSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "platform/framework/SettingStore.h"
#include "platform/json/Json.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class GameSessionTest : public TestSupport::GameDataFixture {
protected:
    GameSession::Setup SessionSetup() const {
        return {std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", DataDir(), 11};
    }
    std::filesystem::path DataDir() const { return AssetsDir().parent_path() / "data"; }

    // What a new process would find on disk, read while this one still runs.
    int StoredDiamond() const {
        // A store of its own sees what the file holds and not what the session keeps in memory.
        // The user record is JSON text inside the settings, so it is parsed once more. A missing
        // or unreadable record gives -1, which cannot be taken for a balance of 0.
        SettingStore store(DataDir() / "settings.json");
        store.Load();
        std::optional<Json> record = ParseJson(store.GetString("Setting.User", ""));
        int diamond = -1;
        return record && ReadInt(*record, "Diamond", diamond) ? diamond : -1;
    }
};

TEST_F(GameSessionTest, GoldSavedInAFrameIsOnDiskWhenTheFrameEnds) {
    GameSession session(SessionSetup());
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    EXPECT_EQ(StoredDiamond(), 0);

    // A paid reward: the balance changes and the record is handed to the store.
    GameEntry::User().AddDiamond(50);
    GameEntry::User().Save(true);
    // Save alone does not reach the file; the stored balance stays at 0 until Frame has run.
    EXPECT_EQ(StoredDiamond(), 0);
    session.Frame(1.0f / 60);
    EXPECT_EQ(StoredDiamond(), 50);
}

// A shipped level scene with something the game cannot play without taken out.
struct UnplayableCase {
    const char* name;
    void (*breakScene)(Json& scene);
    const char* reason;
};

// GoogleTest finds this overload by itself and prints the case's name in its messages instead of
// the raw bytes.
void PrintTo(const UnplayableCase& c, std::ostream* out) {
    *out << c.name;
}

// Returns a reference into the array, so calls can be nested and the found object changed in
// place. Without a match the test is marked as failed and the array itself comes back, because
// some reference has to be returned.
Json& Named(Json& objects, const char* name) {
    for (Json& object : objects) {
        if (object["name"] == name) {
            return object;
        }
    }
    ADD_FAILURE() << "no object named " << name;
    return objects;
}

class UnplayableLevelTest : public GameSessionTest,
                            public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableLevelTest, StopsTheGameWithOneErrorNamingTheScene) {
    CopyShippedAssets();
    std::filesystem::path file = GameMainFile("Scenes/Level1.scene");
    std::optional<Json> scene = ParseJson(ReadFile(file));
    ASSERT_TRUE(scene);
    GetParam().breakScene(*scene);
    WriteFile(file, DumpJson(*scene));

    // Made before the session, so that messages from its start are caught too.
    TestSupport::LogCapture log;
    GameSession session({AssetsDir(), DataDir(), 11});
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    // The limit of 30 frames keeps a game that never reports an error from running on; the
    // assertion below then fails.
    for (int frame = 0; frame < 30 && !session.Error(); ++frame) {
        session.Frame(1.0f / 60);
    }

    ASSERT_TRUE(session.Error().has_value());
    EXPECT_THAT(*session.Error(), ::testing::HasSubstr("Level scene 'Level1' cannot be played"));
    EXPECT_THAT(*session.Error(), ::testing::HasSubstr(GetParam().reason));
    // Comparing with a list of one also rejects a repeated error or a second, different one.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{*session.Error()});
    EXPECT_FALSE(log.Contains(LogLevel::Info, "bound."));
    EXPECT_EQ(session.GetEngine().FindActiveObject("PlayerRoot"), nullptr);
}

// Taking END out and emptying the whole scene give the same reason, since both leave no END. The
// middle case keeps END and its NumList but removes the list's children, so it gets past the first
// check and fails at the labels.
INSTANTIATE_TEST_SUITE_P(
    Scenes, UnplayableLevelTest,
    ::testing::Values(UnplayableCase{"NoEnd",
                                     [](Json& scene) {
                                         Json& objects = scene["objects"];
                                         objects.erase(std::find_if(
                                             objects.begin(), objects.end(),
                                             [](const Json& o) { return o["name"] == "END"; }));
                                     },
                                     "no \"END\""},
                      UnplayableCase{"EmptyNumList",
                                     [](Json& scene) {
                                         Named(Named(scene["objects"], "END")["children"],
                                               "NumList")["children"] = Json::array();
                                     },
                                     "\"NumList\" has no label"},
                      UnplayableCase{"NoObjects",
                                     [](Json& scene) { scene["objects"] = Json::array(); },
                                     "no \"END\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
