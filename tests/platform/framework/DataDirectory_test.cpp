/*
 * Checks how the data folder is chosen: an absolute XDG_DATA_HOME wins, then .local/share under
 * the home folder, then ./zandrel-data with a warning. DataDirectoryFrom takes both values as
 * arguments, so its cases need no change to the environment, while DefaultDataDirectory reads the
 * real one.
 */
#include "platform/framework/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/LogCapture.h"

namespace Zandrel {
namespace {

TEST(DataDirectoryTest, ChoosesFromEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
        bool warns;
    };
    // A null pointer means the variable is unset. An empty or relative xdg value is passed over in
    // the same way and without a warning, as long as home is usable.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/zandrel", false},
        {"/data/", nullptr, "/data/zandrel", false},
        {nullptr, "/home/ann", "/home/ann/.local/share/zandrel", false},
        {"", "/home/ann", "/home/ann/.local/share/zandrel", false},
        {"relative/data", "/home/ann", "/home/ann/.local/share/zandrel", false},
        {nullptr, nullptr, "./zandrel-data", true},
        {"", "", "./zandrel-data", true},
        {"relative", nullptr, "./zandrel-data", true},
    };
    for (const Case& c : cases) {
        Zandrel::TestSupport::LogCapture log;
        std::string label = std::string("xdg=") + (c.xdg ? c.xdg : "(unset)") +
                            " home=" + (c.home ? c.home : "(unset)");
        EXPECT_EQ(DataDirectoryFrom(c.xdg, c.home), std::filesystem::path(c.expected)) << label;
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), c.warns ? 1u : 0u) << label;
    }
}

TEST(DataDirectoryTest, DefaultReadsTheProcessEnvironment) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv call below may invalidate the pointer that getenv returned.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/tmp/zandrel-xdg-probe", 1);
    std::filesystem::path chosen = DefaultDataDirectory();
    // The environment is shared by the whole process, so it is put back before the check. A
    // variable that was unset is removed again, not left empty.
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(chosen, std::filesystem::path("/tmp/zandrel-xdg-probe/zandrel"));
}

}  // namespace
}  // namespace Zandrel
