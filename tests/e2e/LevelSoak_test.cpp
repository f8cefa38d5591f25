#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/LevelPlayer.h"
#include "app/PlayingFinger.h"
#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIManager.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// How many levels the soak plays unless ZANDREL_SOAK_LEVELS says otherwise (the sanitizer run
// plays fewer, being many times slower).
constexpr int DefaultSoakLevels = 300;
constexpr double LevelTimeout = 300;

// None, with a test failure naming the variable, when it is set to something else than a count.
std::optional<int> SoakLevels() {
    const char* text = std::getenv("ZANDREL_SOAK_LEVELS");
    if (!text) {
        return DefaultSoakLevels;
    }
    char* end = nullptr;
    long levels = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || levels < 2 || levels > 100000) {
        ADD_FAILURE() << "ZANDREL_SOAK_LEVELS=" << text << ": a count of levels from 2 is needed";
        return std::nullopt;
    }
    return static_cast<int>(levels);
}

// Hidden bubbles and effects are kept for their next show, so the kept ones grow while levels
// bring more at once than before; once every level has been played a few times, no more.
constexpr int PoolWarmEndings = 36;

// What the game keeps alive from level to level.
struct LiveCounts {
    // Objects outside the level's own scene, which brings its own and takes them with it, and
    // outside the kept entities.
    size_t objects = 0;
    size_t entities = 0;
    // Form instances, open or kept closed for the next opening.
    size_t forms = 0;
    size_t subscriptions = 0;
    size_t routines = 0;
    size_t tweens = 0;

    bool operator==(const LiveCounts&) const = default;
};

void PrintTo(const LiveCounts& c, std::ostream* out) {
    *out << "objects " << c.objects << ", entities " << c.entities << ", forms " << c.forms
         << ", subscriptions " << c.subscriptions << ", routines " << c.routines << ", tweens "
         << c.tweens;
}

size_t ObjectsIn(const Scene& scene) {
    size_t count = 0;
    for (const GameObject* root : scene.RootObjects()) {
        count += root->transform()->HierarchyCount();
    }
    return count;
}

// With the next level ready, its scene the active one.
LiveCounts CountLive(Engine& engine) {
    return {engine.ObjectCount() - ObjectsIn(*engine.ActiveScene()) -
                GameEntry::Entity().KeptObjectCount(),
            GameEntry::Entity().Count(),
            GameEntry::UI().InstanceCount(),
            GameEntry::Event().SubscriptionCount(),
            engine.RoutineCount(),
            engine.Tweens().ActiveCount()};
}

// The autoplay finger, except that at every third level, the first one included, it never
// strikes the boss, which then wins: so the soak leaves the fail form too, and has made both
// result forms once by the time the first level is won.
class WinAndLoseFinger : public PlayingFinger {
public:
    void Reset(Engine& engine) override {
        m_autoplay.Reset(engine);
        m_strikes = m_levels++ % 3 != 0;
    }

    void Frame(Engine& engine) override {
        if (m_strikes || !UIExtension::HasUIForm(UIFormId::BattleForm)) {
            m_autoplay.Frame(engine);
        }
    }

private:
    AutoplayFinger m_autoplay{1};
    int m_levels = 0;
    bool m_strikes = true;
};

class LevelSoakTest : public TestSupport::GameDataFixture {};

// Level after level through the real loop, each result form left by a tap on its button.
TEST_F(LevelSoakTest, EveryEndingLeavesAsMuchAliveAsTheFirst) {
    std::optional<int> levels = SoakLevels();
    ASSERT_TRUE(levels);
    GameSession session({std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets",
                         AssetsDir().parent_path() / "data", 1, HeadlessFrameSeconds});
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    LevelPlayer player(session, false);
    ASSERT_TRUE(player.WaitForLevel(error)) << error;
    WinAndLoseFinger finger;
    // Counted once the first level is won.
    std::optional<LiveCounts> afterFirst;
    size_t keptWhenWarm = 0;
    int won = 0, lost = 0;
    for (int ending = 1; ending <= *levels; ++ending) {
        std::optional<LevelResult> level = player.PlayLevel(finger, LevelTimeout);
        ASSERT_TRUE(level) << session.Error().value_or("the result form did not let go");
        ASSERT_TRUE(player.WaitForLevel(error)) << error;
        won += level->result == "won";
        lost += level->result == "lost";
        const LiveCounts counts = CountLive(session.GetEngine());
        const size_t kept = GameEntry::Entity().KeptCount();
        if (ending == PoolWarmEndings) {
            keptWhenWarm = kept;
        }
        ASSERT_TRUE(ending <= PoolWarmEndings || kept <= keptWhenWarm)
            << "after ending " << ending << " " << kept << " hidden entities are kept, "
            << keptWhenWarm << " after ending " << PoolWarmEndings;
        if (!afterFirst) {
            ASSERT_TRUE(ending == 1 || level->result == "won") << "the first level was not won";
            afterFirst = level->result == "won" ? std::optional(counts) : std::nullopt;
            continue;
        }
        ASSERT_EQ(counts, *afterFirst)
            << "after ending " << ending << ": level " << level->level << " " << level->result;
    }
    // Both forms were left, again and again.
    EXPECT_GE(won, *levels / 2);
    EXPECT_GE(lost, *levels / 4);
}

}  // namespace
}  // namespace Zandrel
