/*
 * Checks a component that keeps named values of several types: each getter returns a value of its
 * own type and otherwise the caller's fallback, and setting a name again replaces its entry. SetUp
 * fills five entries that the tests share.
 */
#include "platform/engine/Presets.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

class PresetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_presets = m_engine.CreateGameObject("Fan")->AddComponent<Presets>();
        m_presets->Set("force", 2.5f);
        m_presets->Set("kind", std::string("big"));
        m_presets->Set("spin", true);
        m_presets->Set("offset", std::vector<float>{0, 1, 2});
        // Two numbers are too few for a vector, so GetVector3 has to give the fallback for this
        // one.
        m_presets->Set("pair", std::vector<float>{1, 2});
    }

    Engine m_engine;
    Presets* m_presets = nullptr;
};

TEST_F(PresetsTest, GettersReadTheirOwnType) {
    EXPECT_EQ(m_presets->GetFloat("force"), 2.5f);
    EXPECT_EQ(m_presets->GetString("kind"), "big");
    EXPECT_TRUE(m_presets->GetBool("spin"));
    EXPECT_TRUE(Near(m_presets->GetVector3("offset"), {0, 1, 2}));
}

TEST_F(PresetsTest, MissingKeysAndOtherTypesGiveTheFallback) {
    EXPECT_EQ(m_presets->GetFloat("missing", 7), 7);
    // The key exists but holds a string; a wrong type is treated like a missing key and is not
    // converted.
    EXPECT_EQ(m_presets->GetFloat("kind", 7), 7);
    EXPECT_EQ(m_presets->GetString("force", "none"), "none");
    EXPECT_TRUE(m_presets->GetBool("force", true));
    EXPECT_TRUE(Near(m_presets->GetVector3("pair", {9, 9, 9}), {9, 9, 9}));
    EXPECT_TRUE(Near(m_presets->GetVector3("force", {9, 9, 9}), {9, 9, 9}));
    EXPECT_FALSE(m_presets->Has("missing"));
}

TEST_F(PresetsTest, SetReplacesInPlace) {
    // Replaces the number with a string, so the old float must be gone.
    m_presets->Set("force", std::string("strong"));
    EXPECT_EQ(m_presets->GetString("force"), "strong");
    EXPECT_EQ(m_presets->GetFloat("force", -1), -1);
    // Still five entries with "force" first, so the new value took the old one's place and was not
    // added at the end.
    ASSERT_EQ(m_presets->Values().size(), 5u);
    EXPECT_EQ(m_presets->Values()[0].first, "force");
}

}  // namespace
}  // namespace Zandrel
