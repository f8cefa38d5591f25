// A data folder that refuses the game's writes, with a saved game in it: a full disk, a file
// size limit, a read-only folder. The real program plays on from the saved game, says once that
// it cannot save, ends with exit code 1 saying why, and leaves the saved game as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "support/RunZandrel.h"
#include "support/TestScratchDir.h"
#include "support/TextFiles.h"

namespace Zandrel {
namespace {

using TestSupport::Occurrences;
using TestSupport::ReadBytes;

namespace fs = std::filesystem;

// Runs a shell script in a user and mount namespace of its own, where it may mount file
// systems that vanish with it; "$0" is the data folder.
std::string InOwnMounts(const std::string& script, const fs::path& dataDir) {
    return "unshare --user --map-root-user --mount sh -c '" + script + "' " + dataDir.string();
}

bool CanMount(const fs::path& dataDir) {
    return std::system(InOwnMounts("mount -t tmpfs tmpfs \"$0\"", dataDir).c_str()) == 0;
}

// How the data folder refuses writes: a command prefix under which the program runs, given the
// data folder and where to copy what the folder holds once the run is over. Empty when this
// machine cannot set it up.
struct RefusalCase {
    const char* name;
    std::function<std::string(const fs::path& dataDir, const fs::path& out)> prefix;
    // The system's words for the refusal.
    const char* reason;
    // A folder that takes no files is found out at the start; a full one at the first write.
    bool toldAtTheStart;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// After the run, in the same namespace: the saved game and the names in the folder, copied out.
std::string CopyOut(const fs::path& out) {
    return "; status=$?; cp \"$0/settings.json\" " + (out / "settings.json").string() +
           "; ls -A \"$0\" > " + (out / "names").string() + "; exit $status";
}

// A run under a namespace's shell: the program and its arguments follow as "$@".
std::string Wrapped(const std::string& setUp, const fs::path& dataDir, const fs::path& out) {
    return InOwnMounts(setUp + " && \"$@\"" + CopyOut(out), dataDir) + " ";
}

const RefusalCase RefusalCases[] = {
    {"FullDisk",
     [](const fs::path& dir, const fs::path& out) -> std::string {
         if (!CanMount(dir)) {
             return "";
         }
         // A small file system holding the saved game, the rest of it filled.
         return Wrapped(
             "cp \"$0/settings.json\" \"$0/../saved\" && mount -t tmpfs -o size=64k "
             "tmpfs \"$0\" && cp \"$0/../saved\" \"$0/settings.json\" && { dd "
             "if=/dev/zero of=\"$0/filler\" bs=4k 2>/dev/null; true; }",
             dir, out);
     },
     "No space left on device", false},
    {"FileSizeLimit",
     [](const fs::path& dir, const fs::path& out) -> std::string {
         // A file may not grow past 512 bytes, and the signal that would kill the writer is
         // ignored, so the write fails as on a full disk. Names copied by the test itself.
         (void)dir;
         (void)out;
         return "trap '' XFSZ; ulimit -f 1; ";
     },
     "File too large", false},
    {"ReadOnlyFolder",
     [](const fs::path& dir, const fs::path& out) -> std::string {
         if (!CanMount(dir)) {
             return "";
         }
         return Wrapped("mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" \"$0\"", dir,
                        out);
     },
     "Read-only file system", true},
};

class SaveRefusedTest : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override {
        m_dir = TestSupport::TestScratchDir("zandrel-refused");
        fs::remove_all(m_dir);
        fs::create_directories(DataDir());
        fs::create_directories(Out());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path DataDir() const { return m_dir / "data"; }
    fs::path Out() const { return m_dir / "out"; }

    fs::path m_dir;
};

TEST_P(SaveRefusedTest, PlaysOnSaysOnceAndLeavesTheSavedGameWhole) {
    const RefusalCase& c = GetParam();
    const fs::path file = DataDir() / "settings.json";
    // A player at level 4, which the autoplay finger wins, so the game has progress to save.
    const Json record = {{"LevelIndex", 4}, {"UILevelIndex", 4}, {"Diamond", 120}};
    const std::string saved = DumpJsonPretty(Json{{"Setting.User", DumpJson(record)}}) + "\n";
    std::ofstream(file, std::ios::binary) << saved;
    const std::string prefix = c.prefix(DataDir(), Out());
    if (prefix.empty()) {
        GTEST_SKIP() << "this machine lets the test mount no file system";
    }

    TestSupport::RunResult run = TestSupport::RunZandrel(
        "play --headless --levels 2 --level-timeout 60 --data-dir " + DataDir().string(), true,
        prefix + "timeout -s KILL 120 ");

    ASSERT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("level 4: won"), std::string::npos) << "played the saved game";
    EXPECT_NE(run.output.find("played 2 levels"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("zandrel: the game could not be saved to " + file.string() + ": " +
                              c.reason),
              std::string::npos)
        << run.output;
    const size_t atTheStart = Occurrences(run.output, "Progress cannot be saved to");
    const size_t atAWrite = Occurrences(run.output, "Could not save settings to");
    EXPECT_EQ(atTheStart + atAWrite, 1u) << "told once\n" << run.output;
    EXPECT_EQ(atTheStart, c.toldAtTheStart ? 1u : 0u) << run.output;
    EXPECT_NE(run.output.find(std::string(c.reason) + "; what was saved there before is kept"),
              std::string::npos)
        << run.output;

    const bool copiedOut = fs::exists(Out() / "names");
    const fs::path after = copiedOut ? Out() / "settings.json" : file;
    EXPECT_TRUE(ReadBytes(after) == saved) << "the saved game changed";
    std::vector<std::string> names;
    if (copiedOut) {
        std::istringstream list(ReadBytes(Out() / "names"));
        for (std::string name; std::getline(list, name);) {
            names.push_back(name);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            names.push_back(entry.path().filename().string());
        }
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(name == "settings.json" || name == "filler") << name << " was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveRefusedTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
