/*
 * Feeds argument lists to the parser and compares the options it fills in or the message it
 * refuses them with. A result carries both, so tests that read several options make sure first
 * that there is no error. Values and defaults are checked directly. Two tables cover the refusals:
 * one mostly for arguments that are wrong in themselves, the other for options that do not suit
 * the kind of run the line asks for.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    // The list holds the arguments alone, without the program's name in front.
    CommandLineResult result = ParseCommandLine({"--headless", "--data-dir", "/tmp/z", "--seed",
                                                 "42", "--frames", "120", "--assets", "levels"});
    // Stops the test here on a refusal, as the options of a refused line would only add misleading
    // failures.
    ASSERT_EQ(result.error, "");
    const CommandLine& line = result.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_FALSE(line.help);
    EXPECT_EQ(line.dataDir, "/tmp/z");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.assetsDir, "levels");
    EXPECT_EQ(line.frames, 120);
    // An option left out stays without a value, so a run can tell it from any number given.
    EXPECT_FALSE(line.seconds.has_value());

    // Parsed on its own because --frames and --seconds exclude each other.
    EXPECT_EQ(ParseCommandLine({"--headless", "--seconds", "2.5"}).commandLine.seconds, 2.5);
    EXPECT_TRUE(ParseCommandLine({"-h"}).commandLine.help);
    // A repeated --tap adds to the list, and the names keep the order in which they were given.
    EXPECT_EQ(ParseCommandLine(
                  {"--screenshot", "a.png", "--at", "1", "--tap", "Agree", "--tap", "shopBtn"})
                  .commandLine.taps,
              (std::vector<std::string>{"Agree", "shopBtn"}));
}

TEST(CommandLineTest, PlayTakesItsOwnOptions) {
    CommandLineResult result = ParseCommandLine({"play", "--headless", "--levels", "3", "--json",
                                                 "--level-timeout", "45.5", "--watch-videos"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.commandLine.play);
    EXPECT_EQ(result.commandLine.levels, 3);
    EXPECT_TRUE(result.commandLine.json);
    // 45.5 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(result.commandLine.levelTimeout, 45.5);
    EXPECT_TRUE(result.commandLine.watchVideos);

    // Without play its options keep their defaults: one level, 300 seconds for each and no videos
    // watched.
    CommandLineResult plain = ParseCommandLine({"--headless"});
    EXPECT_FALSE(plain.commandLine.play);
    EXPECT_EQ(plain.commandLine.levels, 1);
    EXPECT_EQ(plain.commandLine.levelTimeout, 300);
    EXPECT_FALSE(plain.commandLine.watchVideos);
    // The word play counts as the command only in first place; behind an option it is refused like
    // any unknown one.
    EXPECT_EQ(ParseCommandLine({"--headless", "play"}).error, "unknown option 'play'");
}

TEST(CommandLineTest, NamesTheBadArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // None of these lines has --headless, which --frames and --seconds need, so they also fix the
    // order of the checks: a bad value, or the two options together, is reported before the
    // missing --headless. The whole text must be a number, so "12x" fails despite its leading
    // digits. "nan" and "inf" are spellings that the standard number parsers accept, and infinity
    // is above 0, so a range check alone would not refuse both. Zero is refused for --frames,
    // while the message for --seed allows it.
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
        // The first argument labels a failure, so each case needs at least one.
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
    }
}

// An option is either used by the run the line asks for or refused with a message naming it;
// none is accepted and then left unused.
struct CombinationCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

void PrintTo(const CombinationCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineCombinationTest : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(CommandLineCombinationTest, IsHonouredOrRefused) {
    // The message is compared in full, so rewording one in the parser means changing its row here.
    EXPECT_EQ(ParseCommandLine(GetParam().args).error, GetParam().error);
}

// --frames and --seconds need a headless run and are refused under play; SecondsUnderPlay has no
// --headless either, yet the message is about play, so that check comes first. A screenshot ends
// the run at --at, which leaves nothing for --levels, --level-timeout or --watch-videos to do,
// while --json is still accepted. --print-forms needs a run that ends by itself, and any one of
// --headless, play or --screenshot will do.
const CombinationCase CombinationCases[] = {
    {"HeadlessFrames", {"--headless", "--frames", "60"}, ""},
    {"HeadlessSeconds", {"--headless", "--seconds", "2"}, ""},
    {"FramesWithAWindow",
     {"--frames", "60"},
     "--frames needs --headless; a window runs until it is closed"},
    {"SecondsWithAWindow",
     {"--seconds", "2"},
     "--seconds needs --headless; a window runs until it is closed"},
    {"FramesUnderPlay",
     {"play", "--headless", "--frames", "60"},
     "--frames does not go with play, whose levels end by themselves or at --level-timeout"},
    {"SecondsUnderPlay",
     {"play", "--seconds", "2"},
     "--seconds does not go with play, whose levels end by themselves or at --level-timeout"},
    {"PlayScreenshot", {"play", "--headless", "--screenshot", "a.png", "--at", "1"}, ""},
    {"PlayJsonScreenshot", {"play", "--json", "--screenshot", "a.png", "--at", "1"}, ""},
    {"LevelsWithAScreenshot",
     {"play", "--headless", "--levels", "2", "--screenshot", "a.png", "--at", "1"},
     "--levels does not go with --screenshot, which ends the run at --at"},
    {"LevelTimeoutWithAScreenshot",
     {"play", "--level-timeout", "9", "--screenshot", "a.png", "--at", "1"},
     "--level-timeout does not go with --screenshot, which ends the run at --at"},
    {"WatchVideosWithAScreenshot",
     {"play", "--watch-videos", "--screenshot", "a.png", "--at", "1"},
     "--watch-videos does not go with --screenshot, which ends the run at --at"},
    {"TapWithAScreenshot", {"--tap", "shopBtn", "--screenshot", "a.png", "--at", "1"}, ""},
    {"TapWithoutAScreenshot",
     {"--headless", "--tap", "shopBtn"},
     "--tap needs --screenshot FILE --at S"},
    {"TapWithoutAName", {"--screenshot", "a.png", "--at", "1", "--tap"}, "--tap needs a value"},
    {"LevelsWithoutPlay", {"--headless", "--levels", "2"}, "--levels is an option of play"},
    {"WatchVideosWithoutPlay", {"--watch-videos"}, "--watch-videos is an option of play"},
    {"JsonWithoutPlay", {"--headless", "--json"}, "--json is an option of play"},
    {"PrintFormsHeadless", {"--headless", "--print-forms"}, ""},
    {"PrintFormsUnderPlay", {"play", "--json", "--print-forms"}, ""},
    {"PrintFormsWithAScreenshot", {"--print-forms", "--screenshot", "a.png", "--at", "1"}, ""},
    {"PrintFormsWithAWindow",
     {"--print-forms"},
     "--print-forms needs --headless, play or --screenshot; a window runs until it is closed"},
    {"LevelTimeoutWithoutPlay", {"--level-timeout", "9"}, "--level-timeout is an option of play"},
};

// The first row runs as Cases/CommandLineCombinationTest.IsHonouredOrRefused/HeadlessFrames, a
// name that --gtest_filter takes to run it alone.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCombinationTest, ::testing::ValuesIn(CombinationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
