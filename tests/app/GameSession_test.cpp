#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "platform/framework/SettingStore.h"
#include "platform/json/Json.h"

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
    EXPECT_EQ(StoredDiamond(), 0);
    session.Frame(1.0f / 60);
    EXPECT_EQ(StoredDiamond(), 50);
}

}  // namespace
}  // namespace Zandrel
