/*
 * Checks when ObjectPool reuses an entry, releases it or drops it, with game objects from a real
 * Engine. Show asks the pool for a free object and, if there is none, clones the template and
 * registers the copy; Unspawn gives an object back. The entries log their hooks to m_log, which
 * the tests compare together with the pool's counts.
 */
#include "platform/framework/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using Strings = std::vector<std::string>;

// Wraps a pop-up object; releasing it destroys the object, as the HUD's entries do.
class PopupEntry : public PoolObject<GameObject> {
public:
    PopupEntry(GameObject* popup, Strings& log) : PoolObject(popup), m_log(log) {}

    void OnSpawn() override { m_log.push_back("spawn " + Target()->Name()); }
    void OnUnspawn() override { m_log.push_back("unspawn " + Target()->Name()); }
    void Release(bool isShutdown) override {
        m_log.push_back((isShutdown ? "shutdown " : "release ") +
                        (Target() ? Target()->Name() : std::string("(gone)")));
        // The target is null once the object was destroyed elsewhere; then "(gone)" is logged and
        // there is nothing left to destroy.
        if (GameObject* popup = Target()) {
            popup->GetEngine().Destroy(popup);
        }
    }

private:
    Strings& m_log;
};

// What a pool's owner does: take a free pop-up, or copy the template into a new entry.
class ObjectPoolTest : public ::testing::Test {
protected:
    GameObject* Show() {
        if (GameObject* reused = m_pool->Spawn()) {
            return reused;
        }
        GameObject* copy = m_template->Clone();
        copy->SetName("Popup " + std::to_string(++m_made));
        // The true registers the copy as already in use, so it logs a spawn and does not count as
        // free.
        m_pool->Register(std::make_unique<PopupEntry>(copy, m_log), true);
        return copy;
    }

    // The order of these members matters: they are destroyed in reverse, so the pool goes first
    // and its entries can still reach the log and the engine while they are released.
    Engine m_engine;
    GameObject* m_template = m_engine.CreateGameObject("Template");
    Strings m_log;
    std::unique_ptr<ObjectPool<GameObject>> m_pool =
        std::make_unique<ObjectPool<GameObject>>("HPBarItem", 2);
    int m_made = 0;
};

TEST_F(ObjectPoolTest, AGivenBackEntryIsReusedBeforeANewCopyIsMade) {
    GameObject* first = Show();
    GameObject* second = Show();
    EXPECT_NE(first, second);
    EXPECT_TRUE(m_pool->Unspawn(first));
    EXPECT_EQ(Show(), first);
    // Three calls of Show but only two clones, since the third got the first object back.
    EXPECT_EQ(m_made, 2);
    EXPECT_EQ(m_pool->Count(), 2u);
    EXPECT_EQ(m_pool->CanSpawnCount(), 0u);
    EXPECT_EQ(m_log,
              (Strings{"spawn Popup 1", "spawn Popup 2", "unspawn Popup 1", "spawn Popup 1"}));
}

TEST_F(ObjectPoolTest, EntriesAreReusedInTheOrderTheyCameBack) {
    GameObject* first = Show();
    GameObject* second = Show();
    // Given back second, then first, and handed out the same way: the one that has been free
    // longest goes first.
    m_pool->Unspawn(second);
    m_pool->Unspawn(first);
    EXPECT_EQ(Show(), second);
    EXPECT_EQ(Show(), first);
}

TEST_F(ObjectPoolTest, PastItsCapacityAGivenBackEntryIsReleased) {
    // Three objects in use may exceed the capacity of 2. Giving back c releases it and brings the
    // count from 3 to 2; giving back a then finds the count within the capacity, so a is kept.
    GameObject* a = Show();
    Show();
    GameObject* c = Show();
    EXPECT_EQ(m_pool->Count(), 3u);
    m_pool->Unspawn(c);
    EXPECT_EQ(m_pool->Count(), 2u);
    EXPECT_TRUE(c->IsDestroyed());
    m_pool->Unspawn(a);
    EXPECT_EQ(m_pool->Count(), 2u);
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_EQ(m_log.back(), "unspawn Popup 1");
}

TEST_F(ObjectPoolTest, AnEntryWhoseObjectWasDestroyedIsDroppedNotHandedOut) {
    GameObject* popup = Show();
    m_pool->Unspawn(popup);
    m_engine.Destroy(popup);
    GameObject* next = Show();
    EXPECT_NE(next, popup);
    EXPECT_EQ(m_pool->Count(), 1u);
    // Index 2 comes after the spawn and unspawn of Popup 1. The dead entry is dropped while Show
    // looks for a free object, before the new copy logs its own spawn.
    EXPECT_EQ(m_log[2], "release (gone)");
}

TEST_F(ObjectPoolTest, GivingBackWhatIsNotInUseChangesNothing) {
    GameObject* popup = Show();
    EXPECT_TRUE(m_pool->Unspawn(popup));
    // Taking the same object back twice could hand it to two users at once, so the second call
    // must fail. The template was never registered and is refused as well.
    EXPECT_FALSE(m_pool->Unspawn(popup));
    EXPECT_FALSE(m_pool->Unspawn(m_template));
    EXPECT_EQ(m_pool->CanSpawnCount(), 1u);
}

TEST_F(ObjectPoolTest, DestroyingThePoolReleasesEveryEntry) {
    GameObject* a = Show();
    Show();
    m_pool->Unspawn(a);
    m_pool.reset();
    // One entry is free and the other in use; both must be released with the shutdown flag.
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(),
                            [](const std::string& line) { return line.starts_with("shutdown"); }),
              2);
    EXPECT_TRUE(a->IsDestroyed());
}

}  // namespace
}  // namespace Zandrel
