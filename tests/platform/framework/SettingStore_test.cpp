/*
 * Runs SettingStore against real files in a temporary folder. Values are set in memory, written by
 * Save or SaveIfChanged, and mostly read back through a second store on the same path, so that
 * nothing can pass by still being in memory. Other tests plant broken, odd or leftover files and
 * check what Load does with them, or make writes fail and check that neither the values nor the
 * old file suffer. Log captures show which situations must stay quiet and which must warn, and
 * folder listings show which extra files remain.
 */
#include "platform/framework/SettingStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/LogCapture.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and the path of a settings file that does not exist
// yet. The byte helpers go around the store, so tests can plant contents the store would not write
// and compare what it wrote exactly.
class SettingStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("zandrel-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = m_dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before a store looks at it. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        // An empty or missing file gives an empty string, so callers that care about the
        // difference check for existence themselves.
        text << in.rdbuf();
        return text.str();
    }
    // Everything in the folder but the settings file itself, such as temporary files.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            if (entry.path() != m_file) {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }
    // Finds the files Load moved out of the way, by the prefix it gives them. Directory order is
    // unspecified, so callers count the results or compare them with an earlier listing and do not
    // rely on positions.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path m_dir;
    fs::path m_file;
};

TEST_F(SettingStoreTest, ValuesSurviveSaveAndLoadInOrder) {
    SettingStore store(m_file);
    // Quotes, a line break and a letter outside ASCII make the value depend on correct escaping
    // both when writing and when reading.
    store.SetString("player.name", "Zoë \"the\" runner\nline two");
    store.SetInt("level", 12);
    store.SetBool("music", false);
    store.SetFloat("volume", 0.75f);
    ASSERT_TRUE(store.Save());

    SettingStore loaded(m_file);
    // Started after the save, so it covers the load alone, which must log nothing when the file is
    // good.
    Zandrel::TestSupport::LogCapture log;
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loaded.Count(), 4u);
    // The names come back in the order they were first set, not sorted.
    EXPECT_EQ(loaded.GetAllSettingNames(),
              (std::vector<std::string>{"player.name", "level", "music", "volume"}));
    EXPECT_EQ(loaded.GetString("player.name", ""), "Zoë \"the\" runner\nline two");
    EXPECT_EQ(loaded.GetInt("level", 0), 12);
    EXPECT_EQ(loaded.GetBool("music", true), false);
    EXPECT_EQ(loaded.GetFloat("volume", 0), 0.75f);
}

TEST_F(SettingStoreTest, FileIsAnObjectOfStringsOneMemberPerLine) {
    SettingStore store(m_file);
    store.SetInt("b", -5);
    store.SetBool("a", true);
    store.SetFloat("c", 0.3f);
    ASSERT_TRUE(store.Save());

    std::string text = ReadBytes(m_file);
    // Numbers and booleans are stored as JSON strings too, and the members keep the order b, a, c.
    // The float 0.3f is written as 0.3, not with the extra digits 0.300000012 that its exact value
    // would show.
    EXPECT_EQ(text, "{\n  \"b\": \"-5\",\n  \"a\": \"true\",\n  \"c\": \"0.3\"\n}\n");
    // No other file may remain, so whatever a save creates on the way must be gone when it
    // returns.
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{});
}

TEST_F(SettingStoreTest, FloatsAndIntsRoundTripExactly) {
    // One third has no short decimal form, and FLT_MAX and FLT_TRUE_MIN are the largest and
    // smallest positive floats. They are compared below without tolerance, so the text must carry
    // enough digits to give back the same value.
    const float floats[] = {0.3f, 0.1f, -2.5f, 1.0f / 3.0f, 1e-7f, FLT_MAX, FLT_TRUE_MIN, 0.0f};
    const int ints[] = {0, -1, INT_MAX, INT_MIN};
    SettingStore store(m_file);
    for (size_t i = 0; i < std::size(floats); ++i) {
        store.SetFloat("f" + std::to_string(i), floats[i]);
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        store.SetInt("i" + std::to_string(i), ints[i]);
    }
    ASSERT_TRUE(store.Save());

    SettingStore loaded(m_file);
    ASSERT_TRUE(loaded.Load());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default is not among the stored values, so a failed read cannot pass for a stored
        // one, not even for 0.
        EXPECT_EQ(loaded.GetFloat("f" + std::to_string(i), -99.0f), floats[i]) << i;
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(loaded.GetInt("i" + std::to_string(i), 42), ints[i]) << i;
    }
    EXPECT_EQ(loaded.GetString("f0", ""), "0.3");
}

TEST_F(SettingStoreTest, ValueOfAnotherTypeGivesDefaultAndWarning) {
    enum class Type { Int, Float, Bool };
    struct Case {
        const char* text;
        Type asked;
    };
    // A lenient parser would accept many of these: 12abc as 12, " 4" as 4, 0x10 as 16. The store
    // must take the whole text or none of it. 99999999999 is a number but exceeds the largest int,
    // 2147483647. For booleans, other spellings than the lower-case words the store writes are
    // refused.
    const Case cases[] = {
        {"loud", Type::Int},        {"", Type::Int},       {"3.5", Type::Int},
        {"12abc", Type::Int},       {" 4", Type::Int},     {"0x10", Type::Int},
        {"99999999999", Type::Int}, {"loud", Type::Float}, {"", Type::Float},
        {"1.5f", Type::Float},      {"1,5", Type::Float},  {" 2", Type::Float},
        {"True", Type::Bool},       {"1", Type::Bool},     {"yes", Type::Bool},
        {"", Type::Bool},
    };
    SettingStore store(m_file);
    for (const Case& c : cases) {
        store.SetString("odd", c.text);
        // A new capture per case, so that a warning from an earlier text cannot satisfy the check
        // for this one.
        Zandrel::TestSupport::LogCapture log;
        switch (c.asked) {
            case Type::Int:
                EXPECT_EQ(store.GetInt("odd", 9), 9) << c.text;
                break;
            case Type::Float:
                EXPECT_EQ(store.GetFloat("odd", 0.5f), 0.5f) << c.text;
                break;
            case Type::Bool:
                // Asked with both defaults, because with one of them a wrongly parsed value could
                // match by chance.
                EXPECT_TRUE(store.GetBool("odd", true)) << c.text;
                EXPECT_FALSE(store.GetBool("odd", false)) << c.text;
                break;
        }
        ASSERT_FALSE(log.Messages(LogLevel::Warning).empty()) << c.text;
        for (const std::string& message : log.Messages(LogLevel::Warning)) {
            EXPECT_NE(message.find("odd"), std::string::npos) << message;
        }
        EXPECT_EQ(store.GetString("odd", "x"), c.text) << "the stored text stays";
    }
}

TEST_F(SettingStoreTest, MissingSettingGivesDefaultQuietly) {
    SettingStore store(m_file);
    // A name that was never set is an ordinary situation, unlike a text of the wrong type, so
    // asking for it must not log.
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(store.GetInt("none", 3), 3);
    EXPECT_EQ(store.GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store.GetBool("none", true), true);
    EXPECT_EQ(store.GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(store.HasSetting("none"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingStoreTest, RemoveSettings) {
    SettingStore store(m_file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    EXPECT_TRUE(store.RemoveSetting("b"));
    // The result tells whether something was removed, so the second call on the same name gives
    // false.
    EXPECT_FALSE(store.RemoveSetting("b"));
    EXPECT_FALSE(store.HasSetting("b"));
    EXPECT_EQ(store.GetAllSettingNames(), (std::vector<std::string>{"a", "c"}));
    store.RemoveAllSettings();
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(SettingStoreTest, SaveIfChangedWritesOnlyAfterAChange) {
    SettingStore store(m_file);
    // True means that nothing is left unsaved, not that a file was written.
    EXPECT_TRUE(store.SaveIfChanged());
    EXPECT_FALSE(fs::exists(m_file)) << "nothing changed yet";

    store.SetInt("level", 1);
    EXPECT_TRUE(store.SaveIfChanged());
    EXPECT_TRUE(fs::exists(m_file));

    // Each step: what the frame did, and whether that frame must write.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool writes;
    };
    // The steps share one store and build on each other, so their order matters. Level starts as 1
    // and the third step makes it 2. Setting the float 2.0f then gives the same text, "2", and is
    // no change, since the stored text is what counts and not the type it was set with.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"same int", [&] { store.SetInt("level", 1); }, false},
        {"other int", [&] { store.SetInt("level", 2); }, true},
        {"same text of a float", [&] { store.SetFloat("level", 2.0f); }, false},
        {"new string", [&] { store.SetString("name", "ann"); }, true},
        {"remove missing", [&] { store.RemoveSetting("absent"); }, false},
        {"remove present", [&] { store.RemoveSetting("name"); }, true},
        {"remove all", [&] { store.RemoveAllSettings(); }, true},
        {"remove all of none", [&] { store.RemoveAllSettings(); }, false},
    };
    for (const Step& step : steps) {
        // With the file gone beforehand, its existence afterwards shows whether this step wrote.
        fs::remove(m_file);
        uint64_t writes = store.Writes();
        step.change();
        EXPECT_TRUE(store.SaveIfChanged()) << step.what;
        EXPECT_EQ(fs::exists(m_file), step.writes) << step.what;
        EXPECT_EQ(store.Writes(), writes + (step.writes ? 1 : 0)) << step.what;
        // The second round makes no change. A successful write must have cleared the changed
        // state, or the store would write again on every frame.
        fs::remove(m_file);
        EXPECT_TRUE(store.SaveIfChanged()) << step.what;
        EXPECT_FALSE(fs::exists(m_file)) << step.what << ": written twice";
    }
}

TEST_F(SettingStoreTest, LoadIsNotAChange) {
    {
        SettingStore store(m_file);
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Save());
    }
    SettingStore store(m_file);
    // Leaves the store with an unsaved change. Load must drop the value and also the changed
    // state, or the SaveIfChanged below would write.
    store.SetInt("unsaved", 1);
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.HasSetting("unsaved")) << "Load replaces the values";
    fs::remove(m_file);
    EXPECT_TRUE(store.SaveIfChanged());
    EXPECT_FALSE(fs::exists(m_file));
}

TEST_F(SettingStoreTest, MissingFileIsAFirstStart) {
    // Neither the folder nor the file exists. Load treats that as success with no settings: it
    // drops the stale value, logs nothing and returns true.
    SettingStore store(m_dir / "not-yet" / "settings.json");
    store.SetInt("stale", 1);
    Zandrel::TestSupport::LogCapture log;
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.Lines().empty());

    store.SetInt("level", 1);
    EXPECT_TRUE(store.Save()) << "creates the missing directory";
    EXPECT_TRUE(fs::exists(m_dir / "not-yet" / "settings.json"));
}

TEST_F(SettingStoreTest, UnreadableFileIsSetAsideWithItsBytes) {
    // Broken JSON, roots that are not objects, values that are not strings, an empty file and a
    // byte that is not valid UTF-8. In the third one the good member "a" does not save the file: a
    // single bad value rejects it as a whole.
    const std::string contents[] = {
        "garbage {",
        "[\"a\", \"b\"]",
        "{\"a\": \"1\", \"b\": 2}",
        "{\"a\": {\"nested\": \"x\"}}",
        "",
        "{\"a\": \"\xff\"}",
        "\"just a string\"",
    };
    for (size_t i = 0; i < std::size(contents); ++i) {
        const std::string& bytes = contents[i];
        WriteBytes(m_file, bytes);
        // Passes can follow each other within one second, when a time stamp alone would repeat.
        // Comparing the listing before and after proves that a new name was found each time, and
        // tells which file this pass produced.
        std::vector<fs::path> before = AsideFiles();

        SettingStore store(m_file);
        store.SetInt("stale", 1);
        Zandrel::TestSupport::LogCapture log;
        EXPECT_FALSE(store.Load()) << i;
        // The value set before the load must not survive it, even though the load failed.
        EXPECT_EQ(store.Count(), 0u) << i;
        EXPECT_FALSE(fs::exists(m_file)) << i;

        std::vector<fs::path> after = AsideFiles();
        ASSERT_EQ(after.size(), before.size() + 1) << i << ": an earlier one was overwritten";
        fs::path aside;
        for (const fs::path& path : after) {
            if (std::find(before.begin(), before.end(), path) == before.end()) {
                aside = path;
            }
        }
        EXPECT_EQ(ReadBytes(aside), bytes) << i;
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << i;
        std::string warning = log.Messages(LogLevel::Warning)[0];
        // The one warning names both the original path and the new one, so that the old contents
        // can be found again.
        EXPECT_NE(warning.find(m_file.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(aside.string()), std::string::npos) << warning;
    }
}

TEST_F(SettingStoreTest, AnythingButASmallRegularFileIsSetAsideAtOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Opening a fifo without a writer can block, and /dev/zero never ends, so plain reading could
    // hang. Load has to look at the type and size first.
    const Case cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
        {"link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"too large",
         [](const fs::path& p) {
             WriteBytes(p, "{}");
             // The file starts with a valid empty object and is stretched to one byte over the
             // limit.
             fs::resize_file(p, SettingStore::MaxFileBytes + 1);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        c.make(m_file);
        SettingStore store(m_file);
        Zandrel::TestSupport::LogCapture log;
        EXPECT_FALSE(store.Load()) << c.name;
        // Unlike exists, symlink_status does not follow links, so this checks that the link itself
        // was moved away, whatever it points to.
        EXPECT_EQ(fs::symlink_status(m_file).type(), fs::file_type::not_found) << c.name;
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << c.name;
        std::string warning = log.Messages(LogLevel::Warning)[0];
        EXPECT_NE(warning.find(m_file.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    }
    EXPECT_EQ(AsideFiles().size(), std::size(cases)) << "each kept aside, none deleted";
}

TEST_F(SettingStoreTest, DeeplyNestedFileIsSetAsideSayingWhy) {
    std::string deep;
    // The file takes about 600,000 bytes for 100,000 levels. A parser that calls itself for each
    // level could run out of stack, so the depth must be limited, and the warning has to name the
    // nesting as the reason.
    for (int i = 0; i < 100000; ++i) {
        deep += "{\"a\":";
    }
    WriteBytes(m_file, deep + "\"x\"" + std::string(100000, '}'));

    SettingStore store(m_file);
    Zandrel::TestSupport::LogCapture log;
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nest deeper than"));
}

TEST_F(SettingStoreTest, AsideNameCarriesUtcTimestamp) {
    WriteBytes(m_file, "nope");
    SettingStore store(m_file);
    EXPECT_FALSE(store.Load());
    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::string stamp =
        aside[0].filename().string().substr(std::string("settings.json.corrupt-").size());
    // Eight digits, a dash at index 8 and six digits make fifteen characters. The shape is
    // checked, not the time it stands for.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    for (size_t i = 0; i < stamp.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // may hold.
        EXPECT_TRUE(i == 8 ? stamp[i] == '-' : std::isdigit(static_cast<unsigned char>(stamp[i])))
            << stamp;
    }
    EXPECT_TRUE(stamp.starts_with("20")) << stamp;
}

TEST_F(SettingStoreTest, LeftoverTemporaryFileOfAKilledWriteIsIgnored) {
    {
        SettingStore store(m_file);
        store.SetString("name", "ann");
        ASSERT_TRUE(store.Save());
    }
    // Has the name pattern of a temporary file and half a JSON text, as if a write had stopped
    // midway. Load must read only the settings file itself.
    const fs::path leftover = m_dir / "settings.json.tmp-1-0";
    WriteBytes(leftover, "{\"name\": \"half wri");

    SettingStore store(m_file);
    Zandrel::TestSupport::LogCapture log;
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetString("name", ""), "ann");
    EXPECT_TRUE(log.Lines().empty());

    store.SetString("name", "bo");
    ASSERT_TRUE(store.Save());
    SettingStore reloaded(m_file);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("name", ""), "bo");
    // The leftover outlives both the load and the save, because a file this recent could belong to
    // a write still under way.
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{leftover.filename().string()});
}

TEST_F(SettingStoreTest, TemporaryFilesOfWritesKilledLongAgoAreRemovedAtLoad) {
    struct Case {
        const char* name;
        std::chrono::minutes age;
        bool kept;
    };
    // The cases put the limit between 50 and 70 minutes. Staying well off either side of it keeps
    // a slow test run from changing the outcome.
    const Case cases[] = {
        {"just written, maybe by another game", std::chrono::minutes(0), true},
        {"a little short of the limit", std::chrono::minutes(50), true},
        {"past the limit", std::chrono::minutes(70), false},
        {"a day old", std::chrono::minutes(24 * 60), false},
    };
    WriteBytes(m_file, "{\"name\": \"ann\"}");
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Builds the names from 100-0 to 103-0; the loop after the load rebuilds the same names to
        // look them up.
        const fs::path leftover = m_dir / ("settings.json.tmp-" + std::to_string(100 + i) + "-0");
        WriteBytes(leftover, "{\"name\": \"half");
        // File times have their own clock, which need not match the system clock, so the age is
        // subtracted from that clock's present time.
        fs::last_write_time(leftover, fs::file_time_type::clock::now() - cases[i].age);
    }
    // Has the prefix of a temporary file and is far past the limit, so only its being a folder
    // protects it.
    const fs::path folder = m_dir / "settings.json.tmp-folder";
    fs::create_directory(folder);
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(48));

    SettingStore store(m_file);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetString("name", ""), "ann");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const fs::path leftover = m_dir / ("settings.json.tmp-" + std::to_string(100 + i) + "-0");
        EXPECT_EQ(fs::exists(leftover), cases[i].kept) << cases[i].name;
    }
    EXPECT_TRUE(fs::exists(folder)) << "only files are a write's";
}

// Several game processes may share one data folder; each write must stand on its own.
TEST_F(SettingStoreTest, ProcessesSharingTheFileNeverSpoilEachOthersWrites) {
    constexpr int Writers = 4;
    constexpr int WritesEach = 100;
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit: returning would run the fixture's TearDown and
        // delete the folder the other processes are using. An exit status keeps only its low eight
        // bits, so 256 failures would read as 0; the count is capped at 100 for that reason.
        if (pid == 0) {
            Log::SetSink([](LogLevel, std::string_view) {});
            SettingStore store(m_file);
            int failures = 0;
            for (int i = 0; i < WritesEach; ++i) {
                // The store never loads, so it holds just this process's one setting, and each
                // save replaces the whole file with it.
                store.SetInt("writer" + std::to_string(writer), i);
                failures += store.Save() ? 0 : 1;
            }
            ::_exit(std::min(failures, 100));
        }
        children.push_back(pid);
    }
    for (pid_t child : children) {
        int status = 0;
        // All writers must have ended before the file is judged, since a running one could still
        // replace it or have a temporary file open.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes of process " << child;
    }
    SettingStore store(m_file);
    EXPECT_TRUE(store.Load()) << "the last write is whole";
    // Which process wrote last is open, so the name is taken from the file. The file's final write
    // is also the last write of some process, so its value is 99 in any case.
    EXPECT_EQ(store.GetInt(store.GetAllSettingNames().at(0), -1), WritesEach - 1);
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{}) << "no temporary file is left";
}

// Root may write anywhere, so only folders no one can write in are used.
TEST_F(SettingStoreTest, AFileThatCannotBeWrittenIsToldOnceAtTheStart) {
    // No folder can be made below a regular file, whoever runs the test.
    const fs::path blocker = m_dir / "blocker";
    WriteBytes(blocker, "a regular file where a folder should be");
    struct Case {
        const char* name;
        fs::path file;
        const char* reason;
    };
    // In /proc the folder exists but takes no new files, so that case fails at a later step than
    // the other two and gives another reason.
    const Case cases[] = {
        {"folder is a file", blocker / "settings.json", "cannot make the folder"},
        {"folder under a file", blocker / "zandrel" / "settings.json", "cannot make the folder"},
        {"folder takes no files", "/proc/settings.json", "cannot create a file in /proc"},
    };
    for (const Case& c : cases) {
        SettingStore store(c.file);
        store.SetInt("level", 3);
        Zandrel::TestSupport::LogCapture log;
        // The check comes first and gives the only warning. The two failing saves after it return
        // false but add nothing to the log.
        EXPECT_FALSE(store.CheckCanSave()) << c.name;
        EXPECT_FALSE(store.Save()) << c.name;
        EXPECT_FALSE(store.SaveIfChanged()) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name << ": told once, at the start";
        const std::string& warning = log.Lines()[0].message;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.name;
        EXPECT_TRUE(warning.starts_with("Progress cannot be saved to " + c.file.string()))
            << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
        EXPECT_TRUE(store.SaveError()) << c.name;
    }
}

TEST_F(SettingStoreTest, AWritableFolderPassesTheCheckAndKeepsNoTrace) {
    // The folder does not exist yet. The check creates it and may leave it there, but any file it
    // used for trying must be gone again.
    const fs::path file = m_dir / "new" / "settings.json";
    SettingStore store(file);
    Zandrel::TestSupport::LogCapture log;
    EXPECT_TRUE(store.CheckCanSave());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(store.SaveError());
    EXPECT_TRUE(fs::is_empty(m_dir / "new"));
}

TEST_F(SettingStoreTest, FailedWriteKeepsValuesAndRetriesNextFrame) {
    fs::path blocker = m_dir / "blocker";
    WriteBytes(blocker, "a regular file where a directory should be");
    // The parent of this path is a regular file, so saving fails until that file is removed
    // further down.
    fs::path file = blocker / "settings.json";
    SettingStore store(file);
    store.SetInt("level", 3);

    Zandrel::TestSupport::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SaveIfChanged()) << "still changed, so the next frame tries again";
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u) << "one error per failing streak";
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find(file.string()), std::string::npos);
    EXPECT_EQ(store.GetInt("level", 0), 3);

    EXPECT_TRUE(store.SaveError());
    EXPECT_EQ(store.Writes(), 0u) << "a failed write is not counted";

    // Nothing is set between here and the next save, so the save can succeed only if the change
    // stayed pending through both failures. The store also makes the folder itself, in the place
    // of the removed file.
    fs::remove(blocker);
    EXPECT_TRUE(store.SaveIfChanged());
    EXPECT_FALSE(store.SaveError()) << "on disk again";
    EXPECT_EQ(store.Writes(), 1u);
    SettingStore loaded(file);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetInt("level", 0), 3);
}

// While it lives, a file written by this process cannot grow past a few bytes, which makes a
// write fail half way even for root.
class SmallFileSizeLimit {
public:
    SmallFileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write call returns an error instead. This must be in place before
        // the limit is lowered.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_previous;
        // Only the soft limit drops. The hard limit stays as it was, so the destructor may raise
        // the soft one again without special rights.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes back up before the signal handler is restored, so the default handling never
    // meets the low limit. Both settings apply to the whole process, so an object of this class
    // should live no longer than the write it is meant to break.
    ~SmallFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would put the old limit back as soon as it was destroyed, while the first object was
    // still in use.
    SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
    SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(SettingStoreTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    {
        SettingStore store(m_file);
        store.SetString("name", "ann");
        ASSERT_TRUE(store.Save());
    }
    // The saved file has 20 bytes, already more than the limit of 16, so it has to be written
    // before the limit applies.
    std::string before = ReadBytes(m_file);

    SettingStore store(m_file);
    ASSERT_TRUE(store.Load());
    const std::string longName = "a name far longer than the sixteen bytes a file may hold";
    store.SetString("name", longName);
    Zandrel::TestSupport::LogCapture log;
    {
        // The inner scope lifts the limit right after the failing save, because the last check has
        // to write the long name in full.
        SmallFileSizeLimit limit;
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, m_file.string()));
    // Writing straight into the settings file would have left a cut-off text here. Equal bytes
    // show that the old file is replaced only once the new text is complete.
    EXPECT_EQ(ReadBytes(m_file), before);
    EXPECT_EQ(OtherFiles(), std::vector<std::string>{});
    // The failed save must not undo the change in memory; the save that follows writes this value.
    EXPECT_EQ(store.GetString("name", ""), longName);
    EXPECT_TRUE(store.Save()) << "the next write, within the limits again, succeeds";
}

}  // namespace
}  // namespace Zandrel
