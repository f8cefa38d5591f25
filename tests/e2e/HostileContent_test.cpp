// Broken content handed to the real program with --assets: each data table, the configuration,
// the dictionary and a level scene, cut short, overwritten with garbage, with a row twice or
// missing, with numbers out of range or names that climb out of the assets. The game either
// stops, naming the file, the line where there is one and the reason, or plays on after a
// warning; it never crashes, hangs or reports a run it did not make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/GameDataFixture.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "support/RunZandrel.h"
#include "support/TextFiles.h"

namespace Zandrel {
namespace {

using TestSupport::Occurrences;

// Selects which checks the test makes on the exit code and output of the run.
enum class Outcome {
    // Exit code 1 with a message that names the file (and the line: see Edited::line).
    Stops,
    // Plays its level after one warning.
    WarnsAndPlays,
    // The values are odd but the game's own: it plays its level.
    Plays,
};

// A broken file and the line of it that the game must name: 0 for the file alone, AnyLine
// when a line must be named but which depends on the reader.
struct Edited {
    std::string text;
    // Counted from 1 in the broken text, so that it can be compared with the number in the game's
    // message.
    int line = 0;
};
constexpr int AnyLine = -1;

using Edit = std::function<Edited(const std::string& shipped)>;

// One broken file and what the game must make of it. The edit works on the shipped text when the
// test runs, so a case follows changes to the shipped file as long as the part it looks for is
// still there.
struct ContentCase {
    std::string name;
    std::string file;  // below assets/GameMain
    Edit edit;
    Outcome outcome;
    // Parts of the error (Stops) or of the warning (WarnsAndPlays).
    std::vector<std::string> said;
};

// googletest finds this function by its name and the argument's type, and uses it to show the
// parameter; without it the struct would be printed as raw bytes.
void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

// Counts the newlines before the position: in "a\nb\nc" position 2 is the b, with one newline
// before it, so the result is 2. The position may equal the text's size, which gives the line that
// text appended there would be on.
int LineAt(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Offsets into the whole text rather than a copy of the line, so that the edits can cut or erase
// in place. The length leaves out the newline.
struct DataLineAt {
    size_t start;
    size_t length;
};

// The data lines (neither empty nor comments) of a line-based file, first to last.
std::vector<DataLineAt> DataLines(const std::string& text) {
    std::vector<DataLineAt> lines;
    for (size_t start = 0; start < text.size();) {
        // For a last line without a newline find returns npos, and min turns that into the end of
        // the text.
        size_t end = std::min(text.find('\n', start), text.size());
        if (end > start && text[start] != '#') {
            lines.push_back({start, end - start});
        }
        // Steps over the newline; after a last line without one this lies past the size and ends
        // the loop.
        start = end + 1;
    }
    return lines;
}

// Cut in the middle of the last data line, as a copy that stopped short would be.
Edited Truncated(const std::string& shipped) {
    // Needs at least one data line. With "#h\nab\tcd\n" the last data line starts at 3 and is 5
    // long, so 3 + 5 / 2 = 5 characters remain, "#h\nab", and the line to name is 2.
    const DataLineAt last = DataLines(shipped).back();
    return {shipped.substr(0, last.start + last.length / 2), LineAt(shipped, last.start)};
}

// For the scene, which is JSON and has no rows. The line is 0 because the place where the parser
// gives up is not worked out here; the case looks for "at line " in the message instead.
Edited CutInHalf(const std::string& shipped) {
    return {shipped.substr(0, shipped.size() / 2), 0};
}

// The same bytes for every file: a fixed sequence with NULs, tabs, newlines and bytes of no
// character, starting with one that no reader skips.
Edited Garbage(const std::string&) {
    std::string bytes = "\x01";
    uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits.
        // No library random source is involved, so a failure can be repeated exactly.
        state = state * 1664525u + 1013904223u;
        // Takes the top 8 bits, since the low bits of such a generator repeat after short periods.
        // The first step from 12345 gives 87628868, whose top byte is 5.
        bytes += static_cast<char>(state >> 24);
    }
    return {bytes, 1};
}

Edited FirstRowTwice(const std::string& shipped) {
    const DataLineAt first = DataLines(shipped).front();
    return {shipped + shipped.substr(first.start, first.length) + "\n",
            LineAt(shipped, shipped.size())};
}

// Swaps a piece of text that must occur exactly once, since otherwise the edit might hit another
// row than the case means. The strings are captured by copy because the edit runs long after this
// call has returned. The line named is the one where the piece begins, so the piece must not begin
// with a newline.
Edit Replaced(std::string from, std::string to) {
    return [from, to](const std::string& shipped) {
        const size_t at = shipped.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(shipped.find(from, at + 1), std::string::npos) << from << " is there twice";
        std::string text = shipped;
        return Edited{text.replace(at, from.size(), to), LineAt(shipped, at)};
    };
}

// Drops the first data line that holds the part; comment lines are not considered. The line is 0
// because a row that is gone has no place in the file to point at.
Edit WithoutRowOf(std::string part) {
    return [part](const std::string& shipped) {
        for (const DataLineAt& line : DataLines(shipped)) {
            if (shipped.substr(line.start, line.length).find(part) != std::string::npos) {
                std::string text = shipped;
                // The extra 1 takes the newline along, so no empty line is left behind.
                return Edited{text.erase(line.start, line.length + 1), 0};
            }
        }
        // Without this the game would be run on an intact file and the case would fail for a
        // misleading reason.
        ADD_FAILURE() << "no line holds " << part;
        return Edited{shipped, 0};
    };
}

// The first object of that name, depth first.
Json* FindObject(Json& objects, const std::string& name) {
    // An object is compared before its children, and its children before its next sibling. The
    // pointer leads into the scene itself, so a change made through it is a change to the scene.
    for (Json& object : objects) {
        if (object["name"] == name) {
            return &object;
        }
        if (object.contains("children")) {
            if (Json* found = FindObject(object["children"], name)) {
                return found;
            }
        }
    }
    return nullptr;
}

Edit SceneEdit(std::function<void(Json& scene)> change) {
    return [change](const std::string& shipped) {
        std::optional<Json> scene = ParseJson(shipped);
        EXPECT_TRUE(scene);
        change(*scene);
        return Edited{DumpJsonPretty(*scene) + "\n", 0};
    };
}

// Narrows SceneEdit to a single object, found by name at any depth.
Edit ObjectEdit(std::string name, std::function<void(Json& object)> change) {
    return SceneEdit([name, change](Json& scene) {
        Json* object = FindObject(scene["objects"], name);
        // ASSERT needs a function that returns void, which this lambda is. It leaves just the
        // lambda: the failure is recorded and SceneEdit goes on with the unchanged scene.
        ASSERT_NE(object, nullptr) << name;
        change(*object);
    });
}

// These paths are relative to assets/GameMain, as ContentCase::file expects.
const std::string Tables = "DataTables/";
const std::string Config = "Configs/DefaultConfig.txt";
const std::string Dictionary = "Localization/English/Dictionaries/Default.txt";
const std::string LevelScene = "Scenes/Level1.scene";

// Builds the parameter list in two parts: three general edits for each of the 13 line-based files,
// 39 cases in all, and then cases written for one file each. The names become test names, so they
// must be unique and made of letters, digits and underscores.
std::vector<ContentCase> Cases() {
    std::vector<ContentCase> cases;
    struct LineFile {
        std::string name;
        std::string file;
        std::string twice;  // what a repeated first row is told with
    };
    std::vector<LineFile> lineFiles;
    for (const char* table : {"Entity", "Level", "Music", "Player", "SceneTheme", "ShopHat",
                              "ShopWeapon", "Sound", "UIForm", "UISound", "WaterLevel"}) {
        lineFiles.push_back({table, Tables + table + ".txt", "Already exist '"});
    }
    lineFiles.push_back({"Config", Config, "is empty or already held"});
    lineFiles.push_back({"Dictionary", Dictionary, "is already held"});
    for (const LineFile& f : lineFiles) {
        // No reason is asked for after a cut or garbage, because it depends on what the cut row
        // still holds; the file and line are checked all the same.
        cases.push_back({f.name + "Truncated", f.file, Truncated, Outcome::Stops, {}});
        cases.push_back({f.name + "Garbage", f.file, Garbage, Outcome::Stops, {}});
        cases.push_back(
            {f.name + "FirstRowTwice", f.file, FirstRowTwice, Outcome::Stops, {f.twice}});
    }

    // Starts with the quote that closes the offending value in the message, so one text serves for
    // different numbers.
    const std::string beyondInt = "' is not an integer";
    // The tabs in the search texts pin whole columns: "\t1000\t" matches neither 10000 nor 11000.
    // Several values sit right at a limit: a price of 1000001 and an Hp of 1001 are one too many,
    // and 4294967296 is 2 to the power of 32, which would become 0 if it were cut to 32 bits.
    // 2147483647 still fits an int, so there it is the price range that must refuse it, not the
    // number reader.
    const std::vector<ContentCase> particular = {
        {"EntityMissingPlayerModel",
         Tables + "Entity.txt",
         WithoutRowOf("\t1000\t"),
         Outcome::Stops,
         {"has no row 1000"}},
        {"EntityIdBeyondInt",
         Tables + "Entity.txt",
         Replaced("\t1000\tDefault", "\t99999999999\tDefault"),
         Outcome::Stops,
         {beyondInt}},
        {"EntityPathTraversal",
         Tables + "Entity.txt",
         Replaced("\tBubble\n", "\t../../../../etc/passwd\n"),
         Outcome::Stops,
         {"'../../../../etc/passwd' is not a safe asset name"}},
        {"LevelMissingFirst",
         Tables + "Level.txt",
         WithoutRowOf("\t1\tLevel 1\t"),
         Outcome::Stops,
         {"id 1 is missing"}},
        {"LevelIdBeyondInt",
         Tables + "Level.txt",
         Replaced("\t2\tLevel 2\t", "\t99999999999\tLevel 2\t"),
         Outcome::Stops,
         {beyondInt}},
        {"LevelPathTraversal",
         Tables + "Level.txt",
         Replaced("\tLevel1\n", "\t../Levels/Level1\n"),
         Outcome::Stops,
         {"'../Levels/Level1' is not a safe asset name"}},
        {"MusicMissingTheRun",
         Tables + "Music.txt",
         WithoutRowOf("\t10000\t"),
         Outcome::Stops,
         {"has no row 10000"}},
        {"MusicIdBeyondInt",
         Tables + "Music.txt",
         Replaced("\t10000\t", "\t4294967296\t"),
         Outcome::Stops,
         {beyondInt}},
        {"MusicPathTraversal",
         Tables + "Music.txt",
         Replaced("\tRunTheme", "\t/etc/RunTheme"),
         Outcome::Stops,
         {"'/etc/RunTheme' is not a safe asset name"}},
        {"PlayerMissingDefault",
         Tables + "Player.txt",
         WithoutRowOf("\t1000\t"),
         Outcome::Stops,
         {"has no row 1000"}},
        {"PlayerRunawaySpeed",
         Tables + "Player.txt",
         Replaced("\t1000\t8\t", "\t1000\t1e9\t"),
         Outcome::Stops,
         {"MoveSpeed is 1e+09; a speed must be 0 to 1000"}},
        {"SceneThemeMissingTheLevels",
         Tables + "SceneTheme.txt",
         WithoutRowOf("\tMeadow\t"),
         Outcome::WarnsAndPlays,
         {"Can not find scene theme '1'"}},
        {"SceneThemeFogPastSight",
         Tables + "SceneTheme.txt",
         Replaced("\t0.012\n", "\t1e30\n"),
         Outcome::Stops,
         {"FogDensity is 1e+30; a fog density must be 0 to 1"}},
        {"ShopHatMissingDefault",
         Tables + "ShopHat.txt",
         WithoutRowOf("\t5001\t"),
         Outcome::Stops,
         {"has no row 5001"}},
        {"ShopHatPriceTooHigh",
         Tables + "ShopHat.txt",
         Replaced("\tStraw hat\t2\t300\n", "\tStraw hat\t2\t1000001\n"),
         Outcome::Stops,
         {"UnLockValue is 1000001; a price must be 0 to 1000000"}},
        {"ShopWeaponMissingDefault",
         Tables + "ShopWeapon.txt",
         WithoutRowOf("\t6001\t"),
         Outcome::Stops,
         {"has no row 6001"}},
        {"ShopWeaponNegativePrice",
         Tables + "ShopWeapon.txt",
         Replaced("\tTrident\t2\t500\n", "\tTrident\t2\t-500\n"),
         Outcome::Stops,
         {"UnLockValue is -500; a price must be 0 to 1000000"}},
        {"SoundMissingTheClick",
         Tables + "Sound.txt",
         WithoutRowOf("\t1018\t"),
         Outcome::Stops,
         {"has no row 1018"}},
        {"SoundLouderThanFull",
         Tables + "Sound.txt",
         Replaced("\tCoin\t0\tFalse\t0.8\t", "\tCoin\t0\tFalse\t1.5\t"),
         Outcome::Stops,
         {"Volume is 1.5; a volume must be 0 to 1"}},
        {"SoundPathTraversal",
         Tables + "Sound.txt",
         Replaced("\tCoin\t0\t", "\t..\\Coin\t0\t"),
         Outcome::Stops,
         {"is not a safe asset name: the name holds a backslash"}},
        {"UIFormMissingHome",
         Tables + "UIForm.txt",
         WithoutRowOf("\t100\t"),
         Outcome::Stops,
         {"has no row 100"}},
        {"UIFormIdBeyondInt",
         Tables + "UIForm.txt",
         Replaced("\t100\tHomeForm", "\t-99999999999\tHomeForm"),
         Outcome::Stops,
         {beyondInt}},
        {"UIFormPathTraversal",
         Tables + "UIForm.txt",
         Replaced("\tHomeForm\tDefault", "\t../HomeForm\tDefault"),
         Outcome::Stops,
         {"'../HomeForm' is not a safe asset name"}},
        {"UISoundNegativeVolume",
         Tables + "UISound.txt",
         Replaced("\tToast\t0\t0.8\n", "\tToast\t0\t-0.1\n"),
         Outcome::Stops,
         {"Volume is -0.1; a volume must be 0 to 1"}},
        {"UISoundPathTraversal",
         Tables + "UISound.txt",
         Replaced("\tToast\t0\t", "\t/tmp/Toast\t0\t"),
         Outcome::Stops,
         {"'/tmp/Toast' is not a safe asset name"}},
        {"WaterLevelMissingFirstStage",
         Tables + "WaterLevel.txt",
         WithoutRowOf("\tDrop\t"),
         Outcome::Stops,
         {"has no row for stage 1"}},
        {"WaterLevelHpPastAnyCount",
         Tables + "WaterLevel.txt",
         Replaced("\t27\t100\n", "\t27\t1001\n"),
         Outcome::Stops,
         {"Hp is 1001; a count must be 0 to 1000"}},
        {"ConfigMissingKey",
         Config,
         WithoutRowOf("\tBubble.SubEnergy\t"),
         Outcome::Stops,
         {"Config 'Bubble.SubEnergy' is missing"}},
        {"ConfigNumberBeyondInt",
         Config,
         Replaced("\tGold per money pick-up\t10\n",
                  "\tGold per money pick-up\t99999999999999999999\n"),
         Outcome::Stops,
         {"config 'Scene.Money' is '99999999999999999999', which is not an integer"}},
        {"ConfigPricePastAnyPrice",
         Config,
         Replaced("\tGold per money pick-up\t10\n", "\tGold per money pick-up\t2147483647\n"),
         Outcome::Stops,
         {"config 'Scene.Money' is 2147483647; a price must be 0 to 1000000"}},
        {"DictionaryMissingStageTitle",
         Dictionary,
         WithoutRowOf("water_title_1\t"),
         Outcome::WarnsAndPlays,
         {"no text for 'water_title_1'", "the key is shown instead"}},
        {"DictionaryNotUtf8",
         Dictionary,
         Replaced("\tSplash\n",
                  "\tSpl\xff\xfe"
                  "ash\n"),
         Outcome::Stops,
         {"the line is not UTF-8: 'water_title_2\tSpl\\xFF\\xFEash'"}},
        {"SceneTruncated", LevelScene, CutInHalf, Outcome::Stops, {"not valid JSON", "at line "}},
        {"SceneGarbage",
         LevelScene,
         [](const std::string& s) {
             return Edited{Garbage(s).text, 0};
         },
         Outcome::Stops,
         {"not valid JSON", "at line 1"}},
        {"SceneMissingEnd",
         LevelScene,
         SceneEdit([](Json& scene) {
             // A reference, so that the erase reaches the scene. Only the top level is searched,
             // and the children of END go with it.
             Json& objects = scene["objects"];
             objects.erase(std::find_if(objects.begin(), objects.end(),
                                        [](const Json& o) { return o["name"] == "END"; }));
         }),
         Outcome::Stops,
         {"Level scene 'Level1' cannot be played: it has no \"END\""}},
        {"ScenePositionPastFloat",
         LevelScene,
         ObjectEdit("Light",
                    [](Json& light) {
                        // The largest float is about 3.4e38, so 1e39 is a valid JSON number that
                        // fits a double but not a float. The scene reader has to refuse it, not
                        // the JSON parser.
                        light["position"] = {0, 1e39, 0};
                    }),
         Outcome::Stops,
         {"Light: \"position\" must be an array of 3 numbers"}},
        {"SceneLayerOutOfRange",
         LevelScene,
         ObjectEdit("Ground", [](Json& o) { o["layer"] = 99; }),
         Outcome::Stops,
         {"Ground: \"layer\" must be an integer from 0 to 31"}},
        {"SceneHugeScale",
         LevelScene,
         ObjectEdit("Bubble",
                    [](Json& o) {
                        // Just inside the float range, with one axis mirrored: each number can be
                        // read, so the level has to cope with the huge scale and play on.
                        o["scale"] = {-3e38, 3e38, 3e38};
                    }),
         Outcome::Plays,
         {}},
        {"ScenePathTraversal",
         LevelScene,
         ObjectEdit("Boss1",
                    [](Json& o) { o["components"]["animator"]["description"] = "../../../Boss"; }),
         Outcome::Stops,
         {"END/Boss1: \"animator.description\" must be a safe asset name: the name holds \"..\""}},
    };
    cases.insert(cases.end(), particular.begin(), particular.end());
    return cases;
}

// The message line that starts with prefix, or empty.
std::string LineStarting(const std::string& output, const std::string& prefix) {
    // Takes the first place where the prefix occurs and returns the text from there to the end of
    // the line. If no newline follows, the length is larger than what is left and substr stops at
    // the end of the output.
    const size_t at = output.find(prefix);
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

// Joins the fixture that provides the asset folder and the file helpers with the case as the
// test's parameter.
class HostileContentTest : public TestSupport::GameDataFixture,
                           public ::testing::WithParamInterface<ContentCase> {};

TEST_P(HostileContentTest, StopsNamingFileLineAndReasonOrPlaysOnAfterAWarning) {
    const ContentCase& c = GetParam();
    // Has to come first: the edit reads its file from the copy, and the broken text is written
    // back to the same path.
    CopyShippedAssets();
    const Edited edited = c.edit(ReadFile(GameMainFile(c.file)));
    WriteFile(GameMainFile(c.file), edited.text);

    // One level with a short level timeout keeps the cases that do play brief. The data folder is
    // placed beside the assets, so the saved game does not land among the files under test.
    TestSupport::RunResult run = TestSupport::RunZandrelWithin(
        120, "play --headless --levels 1 --level-timeout 2 --assets " + AssetsDir().string() +
                 " --data-dir " + (AssetsDir().parent_path() / "data").string());

    // Holds for each outcome, garbage included: bytes that are not UTF-8 must be escaped when
    // quoted, as in \xFF\xFE for the dictionary case.
    EXPECT_TRUE(IsValidUtf8(run.output)) << "the messages quote the broken bytes as they are";
    const std::string played = "played 1 levels";
    switch (c.outcome) {
        case Outcome::Stops: {
            // A run that did not stop has no error line to look at, so the test ends here and
            // shows the whole output.
            ASSERT_EQ(run.exitCode, 1) << run.output;
            // A game that stops over its content must not also claim to have played.
            EXPECT_EQ(run.output.find(played), std::string::npos) << run.output;
            const std::string error = LineStarting(run.output, "zandrel: cannot ");
            ASSERT_FALSE(error.empty()) << run.output;
            const std::string file = "GameMain/" + c.file;
            if (edited.line > 0) {
                EXPECT_NE(error.find(file + ":" + std::to_string(edited.line) + ": "),
                          std::string::npos)
                    << error;
            } else if (edited.line == AnyLine) {
                EXPECT_TRUE(std::regex_search(error, std::regex(file + ":[0-9]+: "))) << error;
            } else {
                EXPECT_NE(error.find(file), std::string::npos) << error;
            }
            // The parts are looked for in the error line alone, so the same words elsewhere in the
            // output do not count.
            for (const std::string& part : c.said) {
                EXPECT_NE(error.find(part), std::string::npos) << part << "\n" << error;
            }
            break;
        }
        case Outcome::WarnsAndPlays:
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find(played), std::string::npos) << run.output;
            // A form that shows a text the dictionary lacks says so too, once.
            EXPECT_EQ(Occurrences(run.output, "[warning]") -
                          Occurrences(run.output, "[warning] The dictionary has no entry for key"),
                      1u)
                << run.output;
            // LineStarting returns the first warning, so the expected one must come before a
            // warning about a missing dictionary key.
            for (const std::string& part : c.said) {
                EXPECT_NE(LineStarting(run.output, "[warning]").find(part), std::string::npos)
                    << part << "\n"
                    << run.output;
            }
            break;
        case Outcome::Plays:
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find(played), std::string::npos) << run.output;
            break;
    }
    // Both outcomes that play must do so without an error message; a run that stops is exempt.
    if (c.outcome != Outcome::Stops) {
        EXPECT_EQ(Occurrences(run.output, "[error]"), 0u) << run.output;
    }
}

// The case name becomes the end of the test's name, so a single case can be picked with a filter,
// for example one ending in SceneHugeScale.
INSTANTIATE_TEST_SUITE_P(Content, HostileContentTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Zandrel
