#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult result = ParseCommandLine({"--headless", "--data-dir", "/tmp/z", "--seed",
                                                 "42", "--frames", "120", "--assets", "levels"});
    ASSERT_EQ(result.error, "");
    const CommandLine& line = result.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_FALSE(line.help);
    EXPECT_EQ(line.dataDir, "/tmp/z");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.assetsDir, "levels");
    EXPECT_EQ(line.frames, 120);
    EXPECT_FALSE(line.seconds.has_value());

    EXPECT_EQ(ParseCommandLine({"--seconds", "2.5"}).commandLine.seconds, 2.5);
    EXPECT_TRUE(ParseCommandLine({"-h"}).commandLine.help);
}

TEST(CommandLineTest, PlayTakesItsOwnOptions) {
    CommandLineResult result = ParseCommandLine(
        {"play", "--headless", "--levels", "3", "--json", "--level-timeout", "45.5"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.commandLine.play);
    EXPECT_EQ(result.commandLine.levels, 3);
    EXPECT_TRUE(result.commandLine.json);
    EXPECT_EQ(result.commandLine.levelTimeout, 45.5);

    CommandLineResult plain = ParseCommandLine({"--headless"});
    EXPECT_FALSE(plain.commandLine.play);
    EXPECT_EQ(plain.commandLine.levels, 1);
    EXPECT_EQ(plain.commandLine.levelTimeout, 300);
    EXPECT_EQ(ParseCommandLine({"--headless", "play"}).error, "unknown option 'play'");
}

TEST(CommandLineTest, NamesTheBadArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number above 0, not 'ten'"},
        {{"--frames", "0"}, "--frames takes a whole number above 0, not '0'"},
        {{"--frames", "12x"}, "--frames takes a whole number above 0, not '12x'"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds above 0, not '-1'"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds above 0, not 'nan'"},
        {{"--seed", "-3"}, "--seed takes a whole number of 0 or more, not '-3'"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--assets"}, "--assets needs a value"},
        {{"play", "--levels", "0"}, "--levels takes a whole number above 0, not '0'"},
        {{"play", "--level-timeout", "inf"},
         "--level-timeout takes a number of seconds above 0, not 'inf'"},
        {{"--frames", "3", "--seconds", "1"}, "give either --frames or --seconds, not both"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
    }
}

}  // namespace
}  // namespace Zandrel
