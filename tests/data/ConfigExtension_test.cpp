/*
 * Checks how a configuration value is split into a list of strings or of integers. SetUp parses a
 * small configuration text into m_config, and the tests pass that object and a key to the two
 * lookups. A list comes back as an optional, so a missing key and a piece that is no integer both
 * give nullopt, while an empty value is still a list of one empty string.
 */
#include "data/ConfigExtension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/framework/ConfigManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class ConfigExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The two tabs after a key leave the comment cell empty, so the value is the cell after
        // it.
        ASSERT_TRUE(
            m_config.LoadConfig("\tInts\t\t1,2,3\n"
                                "\tSigned\t\t-4,+5\n"
                                "\tOne\t\t7\n"
                                "\tWords\t\ta, b\n"
                                "\tGaps\t\t,x,,\n"
                                "\tEmpty\t\t\n"
                                "\tSpaced\t\t1, 2\n"
                                "\tLetters\t\t1,x,3\n",
                                "Test.txt", error))
            << error;
    }

    ConfigManager m_config;
};

TEST_F(ConfigExtensionTest, SplitsAtEveryCommaWithoutTrimming) {
    using Pieces = std::vector<std::string>;
    // Three commas in ",x,," make four pieces, and the space in "a, b" stays with the b.
    const std::pair<const char*, Pieces> cases[] = {
        {"Ints", {"1", "2", "3"}}, {"Words", {"a", " b"}}, {"Gaps", {"", "x", "", ""}},
        {"Empty", {""}},           {"One", {"7"}},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(ConfigExtension::GetStringArray(m_config, key), expected) << key;
    }
}

TEST_F(ConfigExtensionTest, ParsesEachPieceAsADecimalInteger) {
    using Ints = std::vector<int>;
    EXPECT_EQ(ConfigExtension::GetIntArray(m_config, "Ints"), (Ints{1, 2, 3}));
    EXPECT_EQ(ConfigExtension::GetIntArray(m_config, "Signed"), (Ints{-4, 5}));
    EXPECT_EQ(ConfigExtension::GetIntArray(m_config, "One"), (Ints{7}));
}

TEST_F(ConfigExtensionTest, APieceThatIsNotAnIntegerFailsWithAnErrorNamingTheKey) {
    // "Spaced" holds "1, 2", whose second piece " 2" fails for its leading space. One bad piece
    // voids the whole list.
    for (const char* key : {"Letters", "Spaced", "Empty", "Words"}) {
        Zandrel::TestSupport::LogCapture log;
        EXPECT_EQ(ConfigExtension::GetIntArray(m_config, key), std::nullopt) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + key + "'")) << key;
    }
}

TEST_F(ConfigExtensionTest, AKeyWithoutTextGivesNothing) {
    EXPECT_EQ(ConfigExtension::GetStringArray(m_config, "Missing"), std::nullopt);
    EXPECT_EQ(ConfigExtension::GetIntArray(m_config, "Missing"), std::nullopt);
}

}  // namespace
}  // namespace Zandrel
