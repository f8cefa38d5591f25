/*
 * Runs the game as a separate process with --print-forms and checks the JSON it prints about the
 * open forms. The output is split into lines, each line is parsed, and a form's line is then found
 * by its "form" member. One test covers a plain headless run, the other a screenshot taken in the
 * middle of a fight.
 */
#include "app/FormReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/GameDataFixture.h"
#include "support/RunZandrel.h"

namespace Zandrel {
namespace {

using TestSupport::RunZandrel;

class FormReportTest : public TestSupport::GameDataFixture {
protected:
    std::string DataDir() const { return (AssetsDir().parent_path() / "data").string(); }
    std::string Screenshot() const { return (AssetsDir().parent_path() / "x.png").string(); }

    // Every line of the output read as JSON; a line that is not JSON fails the test.
    static std::vector<Json> JsonLines(const std::string& output) {
        std::vector<Json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            std::optional<Json> json = ParseJson(line);
            // Not a fatal check, so the lines after a bad one are still read and each bad line is
            // reported.
            EXPECT_TRUE(json.has_value()) << "not one JSON object: " << line;
            if (json) {
                lines.push_back(*json);
            }
        }
        return lines;
    }

    // Gives the first line about the form `name`, or null if there is none. The pointer leads into
    // `lines`, which must outlive it. Lines without a "form" member, such as the screenshot's,
    // count as having an empty name and are passed over.
    static const Json* Form(const std::vector<Json>& lines, const std::string& name) {
        for (const Json& line : lines) {
            if (line.value("form", "") == name) {
                return &line;
            }
        }
        return nullptr;
    }
};

TEST_F(FormReportTest, AHeadlessRunEndsWithWhatEachOpenFormShows) {
    auto run = RunZandrel("--headless --seconds 1 --print-forms --data-dir " + DataDir(), false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<Json> lines = JsonLines(run.output);
    const Json* game = Form(lines, "GameForm");
    ASSERT_NE(game, nullptr) << run.output;
    // The player starts with the energy of the third stage.
    EXPECT_EQ((*game)["texts"], (Json{"Wave", "0", "Level 1", "Drag to steer"})) << *game;
    EXPECT_EQ((*game)["buttons"], Json::array());
    EXPECT_NE(Form(lines, "HomeForm"), nullptr) << "the home form lies over it";
}

TEST_F(FormReportTest, UnderJsonEveryLineOfAScreenshotRunIsOneObject) {
    auto run = RunZandrel("play --json --screenshot " + Screenshot() +
                              " --at 19 --print-forms --data-dir " + DataDir(),
                          false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<Json> lines = JsonLines(run.output);
    ASSERT_FALSE(lines.empty());
    // The screenshot is reported first, and the form lines follow it.
    EXPECT_EQ(lines.front(), (Json{{"screenshot", Screenshot()}}));
    const Json* battle = Form(lines, "BattleForm");
    ASSERT_NE(battle, nullptr) << run.output;
    // Fatal, because the next line reads element 0.
    ASSERT_EQ((*battle)["buttons"].size(), 1u) << *battle;
    EXPECT_EQ((*battle)["buttons"][0]["name"], "attackBtn");
    EXPECT_EQ(Form(lines, "GameForm"), nullptr) << "closed for the fight";
}

}  // namespace
}  // namespace Zandrel
