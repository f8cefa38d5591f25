/*
 * Checks a store of named settings that is filled from tab-separated text and converts a value to
 * a type when it is read. A data line has exactly four cells, with the name in cell 1 and the
 * value in cell 3, and lines starting with # are skipped. Loads add up, but a load with a bad line
 * changes nothing. The fixture loads two keys before each of its tests, while the parameterized
 * suite builds a manager of its own for each case.
 */
#include "platform/framework/ConfigManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::LogCapture;

class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            m_config.LoadConfig("#\tName\t\tValue\n"
                                "#\tComment\twith four\tcells\n"
                                "\tSpeed\tnote\t1.5\r\n"
                                "\t\"Lives\"\t\t\"3\"\r\n",
                                "Default.txt", error))
            << error;
    }

    ConfigManager m_config;
};

struct FormsCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // gtest accepts there.
    const char* name;
    std::string value;
    // None where the text does not read as that type: the read gives false or 0 and logs.
    std::optional<bool> asBool;
    std::optional<int> asInt;
    std::optional<float> asFloat;
};

class ConfigManagerFormsTest : public ::testing::TestWithParam<FormsCase> {};

TEST_P(ConfigManagerFormsTest, ReadsEachFormAndLogsAReadOfAFormTheTextIsNot) {
    const FormsCase& c = GetParam();
    ConfigManager config;
    std::string error;
    ASSERT_TRUE(config.LoadConfig("\tKey\t\t" + c.value, "c.txt", error)) << error;
    // Created after the load, so it collects only what the reads below log.
    LogCapture log;
    EXPECT_EQ(config.GetBool("Key"), c.asBool.value_or(false));
    EXPECT_EQ(config.GetInt("Key"), c.asInt.value_or(0));
    EXPECT_EQ(config.GetFloat("Key"), c.asFloat.value_or(0.0f));
    EXPECT_EQ(config.GetString("Key"), c.value);
    // An empty optional adds one, so "abc" gives 3 and "-12" gives 1. An optional holding false is
    // not empty, so "FALSE" gives 2. GetString must add no error, whatever the text.
    const size_t wrongReads = !c.asBool + !c.asInt + !c.asFloat;
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), wrongReads);
}

// The forms are strict: "1" is no boolean, "2e2" is no integer although its value is whole, and a
// leading space spoils a number. 2147483648 is one past the largest int, yet a float holds it
// exactly.
const FormsCase FormsCases[] = {
    {"Word", "abc", {}, {}, {}},
    {"True", "True", true, {}, {}},
    {"LowerCaseTrue", "true", true, {}, {}},
    {"UpperCaseFalse", "FALSE", false, {}, {}},
    {"Fraction", "1.5", {}, {}, 1.5f},
    {"Negative", "-12", {}, -12, -12.0f},
    {"Empty", "", {}, {}, {}},
    {"One", "1", {}, 1, 1.0f},
    {"Exponent", "2e2", {}, {}, 200.0f},
    {"LeadingSpace", " 7", {}, {}, {}},
    {"NumberInWords", "three", {}, {}, {}},
    {"PastTheFloatRange", "1e999", {}, {}, {}},
    {"PastTheIntRange", "2147483648", {}, {}, 2147483648.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConfigManagerFormsTest, ::testing::ValuesIn(FormsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigManagerTest, AReadOfAFormTheTextIsNotNamesTheKeyAndItsLine) {
    std::string error;
    // This load adds to the fixture's keys. Line numbers start again at 1 in More.txt, while Lives
    // still reports its place in Default.txt.
    ASSERT_TRUE(m_config.LoadConfig("\tCount\t\tthree\n\tSize\t\t1e999\n", "More.txt", error));
    LogCapture log;
    EXPECT_EQ(m_config.GetInt("Count"), 0);
    EXPECT_EQ(m_config.GetFloat("Size"), 0.0f);
    EXPECT_FALSE(m_config.GetBool("Lives"));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Config 'Count' (More.txt:1) is 'three', which is not an integer.",
                  "Config 'Size' (More.txt:2) is '1e999', which is not a number.",
                  "Config 'Lives' (Default.txt:4) is '3', which is not True or False."}));
}

TEST_F(ConfigManagerTest, KnowsTheFileAndLineOfEachKey) {
    EXPECT_EQ(m_config.GetLocation("Speed"), "Default.txt:3");
    EXPECT_EQ(m_config.GetLocation("Lives"), "Default.txt:4");
    EXPECT_EQ(m_config.GetLocation("Nope"), "");
}

TEST_F(ConfigManagerTest, SkipsCommentsAndTrimsQuotes) {
    EXPECT_EQ(m_config.Count(), 2u);
    // Comment is in cell 1 of a # line, so it would be a key if that line were parsed.
    EXPECT_FALSE(m_config.HasConfig("Comment"));
    EXPECT_EQ(m_config.GetInt("Lives"), 3);
    EXPECT_EQ(m_config.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(m_config.GetText("Speed"), "1.5");
}

TEST_F(ConfigManagerTest, AMissingKeyLogsAndGivesEmptyValues) {
    LogCapture log;
    EXPECT_FALSE(m_config.GetBool("Nope"));
    EXPECT_EQ(m_config.GetInt("Nope"), 0);
    EXPECT_EQ(m_config.GetFloat("Nope"), 0.0f);
    EXPECT_EQ(m_config.GetString("Nope"), "");
    // Each of the four typed reads logs the same message once.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>(4, "Config name 'Nope' is not exist."));

    // GetText and HasConfig may be used to probe for a key, so they must log nothing. A second
    // capture is needed because the first already holds four errors.
    LogCapture quiet;
    EXPECT_EQ(m_config.GetText("Nope"), std::nullopt);
    EXPECT_FALSE(m_config.HasConfig("Nope"));
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(ConfigManagerTest, ABadLineFailsTheLoadAndKeepsTheOldValues) {
    struct Case {
        std::string text;
        std::string errorStart;
        std::string warning;
    };
    // In order: five cells, three cells, an empty line, a name repeated within the text, a name
    // already loaded from another file, and a name that is empty once its quotes are trimmed. In
    // the first four, a good line for A comes before the bad one, which shows whether part of a
    // failed load is kept.
    const Case cases[] = {
        {"\tA\t\t1\n\tB\t\t2\textra\n", "More.txt:2: ",
         "Can not parse config line string '\tB\t\t2\textra' which column count is invalid."},
        {"\tA\t\t1\n\tB\t2\n", "More.txt:2: ",
         "Can not parse config line string '\tB\t2' which column count is invalid."},
        {"\tA\t\t1\n\n",
         "More.txt:2: ", "Can not parse config line string '' which column count is invalid."},
        {"\tA\t\t1\n\tA\t\t2\n", "More.txt:2: ",
         "Can not add config with config name 'A' which may be invalid or duplicate."},
        {"\tLives\t\t9\n", "More.txt:1: ",
         "Can not add config with config name 'Lives' which may be invalid or duplicate."},
        {"\t\"\"\t\t9\n", "More.txt:1: ",
         "Can not add config with config name '' which may be invalid or duplicate."},
    };
    // The cases share one manager, so anything left behind by a failed load would also upset the
    // cases after it.
    for (const Case& c : cases) {
        LogCapture log;
        std::string error;
        EXPECT_FALSE(m_config.LoadConfig(c.text, "More.txt", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.errorStart)) << error;
        EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_EQ(m_config.Count(), 2u);
        EXPECT_FALSE(m_config.HasConfig("A"));
        // The rejected 9 must not replace the loaded 3.
        EXPECT_EQ(m_config.GetInt("Lives"), 3);
    }
}

TEST_F(ConfigManagerTest, ASecondFileAddsItsKeys) {
    std::string error;
    // The text has no final newline, and its last line must still be read.
    ASSERT_TRUE(m_config.LoadConfig("\tGravity\t\t-9.8", "More.txt", error)) << error;
    EXPECT_EQ(m_config.Count(), 3u);
    EXPECT_EQ(m_config.GetFloat("Gravity"), -9.8f);
    EXPECT_EQ(m_config.GetInt("Lives"), 3);
}

}  // namespace
}  // namespace Zandrel
