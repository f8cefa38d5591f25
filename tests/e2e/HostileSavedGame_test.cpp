// Saved games as a broken device, an editor or an attacker could leave them, each played by the
// real program. Whatever the file, the game plays on from a record it can use, says once what
// it did, and keeps what was there aside; it never crashes, hangs or loses the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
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
using TestSupport::ReadBytes;

namespace fs = std::filesystem;

// What the game must do with the saved game of a case.
enum class RecordOutcome {
    // The settings file cannot be read: it is moved aside as it was and a new record starts.
    FileSetAside,
    // The record in the file cannot be read: it is copied aside and a new record starts.
    RecordKeptAside,
    // Some values of the record cannot be read: the record is copied aside, they are reset and
    // the rest is kept.
    ValuesReset,
    // A value names what the tables lack: it is replaced by one they have, the rest is kept.
    ValueReplaced,
};

struct SavedGameCase {
    const char* name;
    // Puts the saved game at the settings file's path.
    std::function<void(const fs::path& file)> make;
    RecordOutcome outcome;
    // Part of the one warning the game gives about it; none for a silent reading.
    const char* warning;
    // Members of the stored record after the run.
    Json stored;
};

void PrintTo(const SavedGameCase& c, std::ostream* out) {
    *out << c.name;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The settings file as the game writes it, holding this user record text.
std::string SettingsText(const std::string& record) {
    return DumpJsonPretty(Json{{"Setting.Language", "English"}, {"Setting.User", record}}) + "\n";
}

// A record of a player well on in the game.
Json PlayedRecord() {
    return {{"LevelIndex", 4}, {"UILevelIndex", 4}, {"IsNewPlayer", false}, {"Diamond", 120}};
}

std::function<void(const fs::path&)> Bytes(std::string bytes) {
    return [bytes](const fs::path& file) { WriteBytes(file, bytes); };
}

// For megabytes: made when the case runs, not when every test program starts.
std::function<void(const fs::path&)> Made(std::string (*make)()) {
    return [make](const fs::path& file) { WriteBytes(file, make()); };
}

std::function<void(const fs::path&)> Record(std::string record) {
    return Bytes(SettingsText(record));
}

std::function<void(const fs::path&)> RecordWith(Json members) {
    Json record = PlayedRecord();
    record.update(members);
    return Record(DumpJson(record));
}

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string Utf16(const std::string& ascii) {
    std::string out = "\xff\xfe";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string Items(int count) {
    std::string items = "[";
    for (int i = 0; i < count; ++i) {
        items += i == 0 ? "{}" : ",{}";
    }
    return items + "]";
}

const Json NewRecord = {{"LevelIndex", 1}, {"UILevelIndex", 1}, {"Diamond", 0}};
const Json PlayedOn = {{"LevelIndex", 4}, {"UILevelIndex", 4}, {"Diamond", 120}};

const std::string Played = SettingsText(DumpJson(PlayedRecord()));

const SavedGameCase SavedGameCases[] = {
    {"EmptyFile", Bytes(""), RecordOutcome::FileSetAside, "is unreadable", NewRecord},
    {"TruncatedFile", Bytes(Played.substr(0, Played.size() / 2)), RecordOutcome::FileSetAside,
     "is unreadable", NewRecord},
    {"NulInTheFile", Bytes(Played.substr(0, 20) + '\0' + Played.substr(20)),
     RecordOutcome::FileSetAside, "is unreadable", NewRecord},
    {"InvalidUtf8", Bytes("{\"Setting.Language\": \"Engl\xff\xfeish\"}"),
     RecordOutcome::FileSetAside, "is unreadable", NewRecord},
    {"Utf16", Bytes(Utf16(Played)), RecordOutcome::FileSetAside, "is unreadable", NewRecord},
    {"FileNotAnObject", Bytes("[\"Setting.User\"]"), RecordOutcome::FileSetAside,
     "not a JSON object", NewRecord},
    {"RecordNotAString", Bytes("{\"Setting.User\": {\"LevelIndex\": 4}}"),
     RecordOutcome::FileSetAside, "setting Setting.User is not a string", NewRecord},
    {"TenMegabyteValue", Made([] {
         return DumpJson(Json{{"Setting.Language", std::string(10 << 20, 'a')}});
     }),
     RecordOutcome::FileSetAside, "larger than 4194304 bytes", NewRecord},
    {"DeepNestingInTheFile", Made([] { return Nested(100000); }), RecordOutcome::FileSetAside,
     "nest deeper than", NewRecord},
    {"Directory", [](const fs::path& file) { fs::create_directories(file / "inside"); },
     RecordOutcome::FileSetAside, "not a regular file", NewRecord},
    {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
     RecordOutcome::FileSetAside, "not a regular file", NewRecord},
    {"SymlinkLoop",
     [](const fs::path& file) {
         fs::create_symlink("loop", file);
         fs::create_symlink(file.filename(), file.parent_path() / "loop");
     },
     RecordOutcome::FileSetAside, "Too many levels of symbolic links", NewRecord},
    {"DevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     RecordOutcome::FileSetAside, "not a regular file", NewRecord},
    {"TruncatedRecord", Record("{\"LevelIndex\":4,\"Diamo"), RecordOutcome::RecordKeptAside,
     "Setting.User is unreadable", NewRecord},
    {"NulInTheRecord", Record(std::string("{\"LevelIndex\":4,") + '\0' + "\"Diamond\":9}"),
     RecordOutcome::RecordKeptAside, "Setting.User is unreadable", NewRecord},
    {"RecordNotAnObject", Record("[4, 120]"), RecordOutcome::RecordKeptAside,
     "Setting.User is unreadable (not a JSON object)", NewRecord},
    {"DeepNestingInTheRecord", Record("{\"LevelIndex\":" + Nested(300) + "}"),
     RecordOutcome::RecordKeptAside, "nest deeper than", NewRecord},
    {"WrongTypes",
     RecordWith({{"LevelIndex", "abc"}, {"IsNewPlayer", "no"}, {"HatSkinInfo", {{"Id", 5001}}}}),
     RecordOutcome::ValuesReset,
     R"(cannot be read (LevelIndex "abc", IsNewPlayer "no", HatSkinInfo)",
     {{"LevelIndex", 1}, {"UILevelIndex", 4}, {"IsNewPlayer", true}, {"Diamond", 120}}},
    {"NumbersBeyondAnyInt",
     RecordWith({{"LevelIndex", 4294967299}, {"Diamond", 1e300}}),
     RecordOutcome::ValuesReset,
     "cannot be read (LevelIndex 4294967299, Diamond 1e+300)",
     {{"LevelIndex", 1}, {"UILevelIndex", 4}, {"Diamond", 0}}},
    {"MillionItems", Made([] {
         return SettingsText(R"({"LevelIndex":4,"UILevelIndex":4,"Diamond":120,"HatSkinInfo":)" +
                             Items(1000000) + "}");
     }),
     RecordOutcome::ValuesReset, "cannot be read (HatSkinInfo [{", PlayedOn},
    {"LevelPastTheTable",
     RecordWith({{"LevelIndex", 99}, {"UILevelIndex", 99}}),
     RecordOutcome::ValueReplaced,
     "level 99 is not in the Level table",
     {{"UILevelIndex", 99}}},
    {"LevelBelowTheFirst",
     RecordWith({{"LevelIndex", -5}}),
     RecordOutcome::ValueReplaced,
     "level -5 is not in the Level table",
     {{"LevelIndex", 1}, {"UILevelIndex", 4}}},
    {"ShownLevelBelowThePlayedOne", RecordWith({{"UILevelIndex", -5}}),
     RecordOutcome::ValueReplaced, "shown level -5 is below level 4", PlayedOn},
    {"CharacterOfNoRow",
     RecordWith({{"PlayerIdSelected", 12345}}),
     RecordOutcome::ValueReplaced,
     "character 12345 is not in the Player table",
     {{"PlayerIdSelected", 0}, {"Diamond", 120}}},
    {"HatOfNoRow",
     RecordWith({{"ShoppingHatIdSelected", 99999}}),
     RecordOutcome::ValueReplaced,
     "hat 99999 is not in the ShopHat table",
     {{"ShoppingHatIdSelected", 0}, {"Diamond", 120}}},
    {"WeaponOfNoRow",
     RecordWith({{"ShoppingWeaponIdSelected", -3}}),
     RecordOutcome::ValueReplaced,
     "weapon -3 is not in the ShopWeapon table",
     {{"ShoppingWeaponIdSelected", 6001}, {"Diamond", 120}}},
    {"NegativeGold",
     RecordWith({{"Diamond", -50}}),
     RecordOutcome::ValueReplaced,
     nullptr,
     {{"LevelIndex", 4}, {"Diamond", 0}}},
};

// What a thing in the file system is, and for a file or link what it holds or points to.
std::string Fingerprint(const fs::path& path) {
    switch (fs::symlink_status(path).type()) {
        case fs::file_type::regular:
            return "file " + ReadBytes(path);
        case fs::file_type::symlink:
            return "link " + fs::read_symlink(path).string();
        case fs::file_type::directory:
            return "folder";
        case fs::file_type::fifo:
            return "fifo";
        default:
            return "other";
    }
}

class HostileSavedGameTest : public TestSupport::GameDataFixture,
                             public ::testing::WithParamInterface<SavedGameCase> {
protected:
    fs::path DataDir() const { return AssetsDir().parent_path() / "data"; }
    fs::path SettingsFile() const { return DataDir() / "settings.json"; }

    // The entries of the data folder whose names start with prefix.
    std::vector<fs::path> Entries(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    Json StoredRecord() const {
        std::optional<Json> settings = ParseJson(ReadFile(SettingsFile()));
        std::string record;
        EXPECT_TRUE(settings && ReadString(*settings, "Setting.User", record));
        return ParseJson(record).value_or(Json());
    }
};

TEST_P(HostileSavedGameTest, PlaysOnFromAUsableRecordAndKeepsWhatWasThere) {
    const SavedGameCase& c = GetParam();
    fs::create_directories(DataDir());
    c.make(SettingsFile());
    const std::string before = Fingerprint(SettingsFile());

    TestSupport::RunResult run = TestSupport::RunZandrelWithin(
        120, "--headless --frames 30 --data-dir " + DataDir().string());

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 30 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(IsValidUtf8(run.output)) << "the messages quote the broken bytes as they are";
    EXPECT_NE(run.output.find("Saved game in " + SettingsFile().string()), std::string::npos);
    EXPECT_EQ(Occurrences(run.output, "[error]"), 0u) << run.output;
    const size_t warnings = Occurrences(run.output, "[warning]");
    if (c.warning) {
        EXPECT_EQ(warnings, 1u) << run.output;
        EXPECT_NE(run.output.find(c.warning), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(warnings, 0u) << run.output;
    }

    const std::vector<fs::path> setAside = Entries("settings.json.corrupt-");
    const std::vector<fs::path> copies = Entries("Setting.User.unreadable-");
    switch (c.outcome) {
        case RecordOutcome::FileSetAside:
            ASSERT_EQ(setAside.size(), 1u);
            EXPECT_TRUE(Fingerprint(setAside[0]) == before) << "not the file that was there";
            EXPECT_TRUE(copies.empty());
            break;
        case RecordOutcome::RecordKeptAside:
        case RecordOutcome::ValuesReset: {
            EXPECT_TRUE(setAside.empty());
            ASSERT_EQ(copies.size(), 1u);
            std::optional<Json> settings = ParseJson(before.substr(std::string("file ").size()));
            ASSERT_TRUE(settings);
            EXPECT_TRUE(ReadFile(copies[0]) == (*settings)["Setting.User"].get<std::string>())
                << "not the record that was there";
            break;
        }
        case RecordOutcome::ValueReplaced:
            EXPECT_TRUE(setAside.empty());
            EXPECT_TRUE(copies.empty());
            break;
    }

    // The game wrote a record it can read back whole, small as the game's own are.
    EXPECT_LT(fs::file_size(SettingsFile()), 16u * 1024);
    Json stored = StoredRecord();
    for (const auto& [member, value] : c.stored.items()) {
        EXPECT_EQ(stored[member], value) << member;
    }
    int level = stored["LevelIndex"].get<int>();
    EXPECT_GE(level, 1);
    EXPECT_LE(level, stored["UILevelIndex"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(SavedGames, HostileSavedGameTest, ::testing::ValuesIn(SavedGameCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
